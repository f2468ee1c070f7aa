#include "engine/physics/classes.h"

#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void RegisterPhysicsClasses() {
  RegisterEnum<RigidbodyType>({{"Dynamic", RigidbodyType::Dynamic},
                               {"Kinematic", RigidbodyType::Kinematic},
                               {"Static", RigidbodyType::Static}});
  RegisterEnum<ForceMode>({{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}});
  Register<ColliderBase, RigidbodyBase>();
  Register<Collider, BoxCollider, SphereCollider, MeshCollider, Rigidbody, Collision, RaycastHit>();
  Register<Collider2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D, EdgeCollider2D, PhysicsMaterial2D,
           Rigidbody2D, Collision2D, RaycastHit2D>();
  RegisterStatic("Physics", Physics::Describe);
  RegisterStatic("Physics2D", Physics2D::Describe);
}

}  // namespace engine
