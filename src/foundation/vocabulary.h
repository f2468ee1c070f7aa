#pragma once

#include "engine/core/promise.h"
#include "engine/scene/component.h"

// The engine's names that nearly every file of the container uses. All others are written with `engine::`.

namespace engine::text {}

namespace playpen {

using engine::Action;
using engine::Any;
using engine::Delegate;
using engine::Destroy;
using engine::New;
using engine::Object;
using engine::Promise;
using engine::Record;
using engine::Ref;
using engine::Slot;
using engine::WeakRef;

using engine::ClassBuilder;
using engine::kInternal;
using engine::kSaved;
using engine::kScript;
using engine::Register;
using engine::RegisterEnum;
using engine::RegisterStatic;
using engine::StaticBuilder;

using engine::Color;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

using engine::Component;
using engine::GameObject;
using engine::Instantiate;
using engine::Transform;

using engine::NextFrame;
using engine::Routine;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;

namespace Log = engine::Log;
namespace Time = engine::Time;
namespace text = engine::text;

}  // namespace playpen
