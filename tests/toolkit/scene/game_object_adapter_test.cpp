#include "toolkit/scene/game_object_adapter.h"

#include "engine/widgets/widget.h"
#include "support/engine_test.h"
#include "support/lua.h"

namespace playpen {
namespace {

using test::Near;

class ObjectStore : public test::EngineTest {
 protected:
  ObjectStore() { lua.Set("store", store); }

  Ref<GameObjectAdapter> store = Spawn<GameObjectAdapter>();
  Ref<Transform> transform = store->transform();
  test::Lua lua;
};

TEST_F(ObjectStore, TellsKeysApartByTypeAndValue) {
  EXPECT_NE(lua.ErrorOf("store:AddNewObject(nil, 1)"), "");
  lua.Run(R"(key = {}
             store:AddNewObject(1, 5)
             store:AddNewObject(1, 6)
             store:AddNewObject("1", "text")
             store:AddNewObject(key, 2.5)
             store:AddNewObject(store, true)
             store:AddNewObject(Vector2(1, 2), key))");
  EXPECT_EQ(lua.Text("store:GetIntObject(1), store:GetStringTag('1'), store:GetFloatObject(key), "
                     "store:GetBoolTag(store)"),
            "6, text, 2.5, true");
  EXPECT_EQ(lua.Text("store:GetIntObject({}), store:GetStringTag(2), store:GetBoolTag('x')"),
            "0, nil, false");
  EXPECT_TRUE(lua.Eval<bool>("store:GetObjectDictionary()[Vector2(1, 2)] == key"));
  for (const char* call : {"store:GetIntObject('1')", "store:GetIntObject(key)", "store:GetIntObject(nil)",
                           "store:GetTFStruct(nil)", "store:RemoveOneUserObject(nil)"}) {
    EXPECT_NE(lua.ErrorOf(call), "") << call;
  }
}

TEST_F(ObjectStore, TakesItsDefaultSnapshotOnFirstUse) {
  transform->SetLocalPosition({7, 0, 0});
  transform->SetLocalScale({2, 2, 2});
  lua.Run("store:SaveLocalPostion(Vector3(1, 2, 3), 'aside'); store:SaveCurrentTransform('')");
  lua.Run("store:RestoreSaveTransform(nil, 'aside'); store:RestoreSaveTransform(nil, 'unknown')");
  EXPECT_EQ(transform->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(transform->localScale(), Vector3(1));
  EXPECT_FALSE(store->GetTFStruct(""));

  lua.Run(
      "store.DefaultLocalRotation = Vector3(0, 0, 45); store:GetTFStruct('DefaultTransform').m_localScale = "
      "Vector3(3, 3, 3)");
  const auto other = GameObject::Create()->transform();
  store->RestoreSaveTransform(other, GameObjectAdapter::s_defaultTransformKey);
  EXPECT_EQ(other->localPosition(), Vector3(7, 0, 0));
  EXPECT_EQ(other->localScale(), Vector3(3));
  EXPECT_THAT(other->localEulerAngles(), Near(Vector3(0, 0, 45)));
}

TEST_F(ObjectStore, RestoresDepthsAndColours) {
  const auto bare = Spawn<GameObjectAdapter>();
  bare->RestoreColorGroup("DefaultColorGroup");
  EXPECT_EQ(bare->DefaultColorGroup(), engine::kWhite);
  EXPECT_EQ(bare->DefaultUWDepth(), 0);

  const auto widget = store->gameObject()->AddComponent<engine::Widget>();
  widget->SetDepth(4);
  widget->SetColor({1, 0, 0, 1});
  lua.Run(
      "store:SaveDepth(9, 'up'); store:SaveColorGroup(Color(0, 1, 0, 1), 'green'); "
      "store:SaveColorGroup('red')");
  lua.Run("store:RestoreSaveDepth('up'); store:RestoreColorGroup('green')");
  EXPECT_EQ(widget->depth(), 9);
  EXPECT_EQ(widget->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(lua.Text("store.DefaultUWDepth, store.DefaultUWSize.x, store.DefaultColorGroup.r"),
            "4, 100.0, 1.0");
  store->RestoreColorGroup("red");
  EXPECT_EQ(widget->color(), (Color{1, 0, 0, 1}));
}

TEST_F(ObjectStore, FollowsTheObjectOfTheCurrentKey) {
  const auto leader = GameObject::Create();
  lua.Set("leader", leader);
  float x = 0;
  const auto followsAfter = [&](const char* chunk) {
    lua.Run(chunk);
    leader->transform()->SetPosition({++x, 0, 0});
    Step();
    return transform->position().x == x;
  };
  EXPECT_FALSE(followsAfter("store:FollowUserObject(leader, 'boss', nil, true, false)"));
  EXPECT_TRUE(followsAfter("store.m_followUserObject = true"));
  EXPECT_FALSE(followsAfter("store:PauseUserObject()"));
  EXPECT_TRUE(followsAfter("store:ContinueUserObject()"));
  EXPECT_FALSE(followsAfter("store:SetFollowDefaultKey()"));
  EXPECT_TRUE(followsAfter("store.DefaultUserObject = leader"));
  EXPECT_FALSE(
      followsAfter("store:RemoveOneUserObject('DefaultUserObject'); store.DefaultUserObject = leader"));
  EXPECT_FALSE(followsAfter("store:StopUserObject(true); store:ContinueUserObject()"));
  EXPECT_FALSE(store->GetUserObjectStruct("boss"));
  EXPECT_TRUE(followsAfter("store.DefaultUserObject = leader; store:SetFollowDefaultKey()"));
  engine::DestroyImmediate(leader);
  Step();
}

}  // namespace
}  // namespace playpen
