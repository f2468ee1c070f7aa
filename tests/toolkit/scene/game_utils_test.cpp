#include "toolkit/scene/game_utils/game_utils.h"

#include "engine/animation/animated_skeleton.h"
#include "engine/animation/particle_emitter.h"
#include "engine/core/random.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/widgets/touch_camera.h"
#include "shell/bridge/native_actions.h"
#include "support/app_test.h"
#include "support/lua.h"
#include "support/widget_ui.h"
#include "toolkit/scene/android_adapter.h"
#include "toolkit/scene/game_shared.h"
#include "toolkit/scene/game_utils/hits.h"

namespace playpen {
namespace {

using test::Near;
using testing::HasSubstr;

class Utilities : public test::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    root = InstantiateResource("Prefabs/UIRoot");
    lua.Set("root", root);
    lua.Run("U = GameUtils");
  }

  /// A block that scripts know by `name`.
  Ref<GameObject> Block(const char* name, Vector2 at, Vector2 size = {100, 100}) {
    const auto object = test::AddBlock(root, engine::kWhite, at, size)->gameObject();
    object->SetName(name);
    lua.Set(name, object);
    return object;
  }

  /// Each expression must be true.
  void Check(std::initializer_list<const char*> expressions) {
    for (const char* expression : expressions) EXPECT_TRUE(lua.Eval<bool>(expression)) << expression;
  }

  Ref<GameObject> root;
  test::Lua lua;
};

TEST_F(Utilities, FindObjectsByPathAndGatherTheirAncestors) {
  const auto top = InstantiateJson(R"({"name": "Top", "scale": [2, 2, 2], "children": [
      {"name": "A", "scale": [3, 1, 1], "rotation": [0, 0, 10], "children": [
          {"name": "Item2", "active": false, "components": [{"type": "BoxCollider"}]},
          {"name": "Item", "scale": [1, 5, 1], "rotation": [0, 0, 20]}]},
      {"name": "B", "components": [{"type": "BoxCollider"}]}]})");
  lua.Set("top", top);
  lua.Run("item = U.FindGameObjectByName(top, 'A/Item', '/')");
  Check({
      "item.name == 'Item'",
      "U.FindGameObjectByName(top, 'A，Item', '/，') == item",
      "U.FindGameObjectByName(top, 'Item', '/') == nil",
      "U.FindGameObjectByName(top, 'A//Item', '/') == nil",
      "U.FindGameObjectByName(nil, 'A', '/') == nil",
      "U.FindGameObjectStartWith(top, 'A/Item', 0, '/').name == 'Item2'",
      "U.FindGameObjectStartWith(top, 'A/tem', 0, '/') == nil",
      "U.FindGameObjectStartWith(top, 'A/tem', 1, '/').name == 'Item2'",
      "U.FindGameObjectStartWith(top, 'A/Item', 7, '/') == nil",
      "U.GetParentTreeScale(item, nil) == Vector3(6, 10, 2)",
      "U.GetParentTreeScale(item, item.transform.parent.gameObject) == Vector3(3, 5, 1)",
      "U.GetParentTreeScale(item, root) == Vector3(1, 5, 1)",
      "math.abs(U.GetParentTreeEulerAngles(item, top).z - 30) < 0.01",
  });
  EXPECT_FALSE(GameUtils::FindComponent<engine::BoxCollider>(top, false));
  EXPECT_EQ(GameUtils::FindComponent<engine::BoxCollider>(top, true)->name(), "Item2");

  const auto copy = Block("copy", {7, 7});
  lua.Run(
      "U.CopyTransform(copy, item, false); U.ActiveGameObject(top, 'B', false); U.ActiveGameObject(top, nil, "
      "false)");
  EXPECT_NEAR(copy->transform()->eulerAngles().z, 30, 0.01);
  EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 5, 1));
  EXPECT_FALSE(top->transform()->Find("B")->gameObject()->activeSelf());
}

TEST_F(Utilities, SwitchParticlesAndStartOnlyAnotherAnimation) {
  AddResource("Cook.skeleton", R"({"bones": [{"name": "root"}], "animations": {
      "wave": {"bones": {"root": {"rotation": [[0, 0], [1, 40]]}}},
      "hop": {"bones": {"root": {"rotation": [[0, 0], [1, 5]]}}}}})");
  const auto cook = InstantiateJson(R"({
      "components": [{"type": "AnimatedSkeleton", "skeletonAsset": "Assets/Resources/Cook.skeleton"}],
      "children": [{"name": "Steam", "components": [{"type": "ParticleEmitter"}]}]})");
  lua.Set("cook", cook);
  for (const bool on : {false, true, true, false}) {
    lua.Run(
        fmt::format("U.VisibleParticleSystem(cook, 'Steam', {0}); U.VisibleParticleSystem(cook, {0})", on));
    EXPECT_EQ(cook->GetComponentInChildren<engine::ParticleEmitter>()->isPlaying(), on);
  }

  const auto mixer = cook->GetComponent<engine::AnimatedSkeleton>()->animationState();
  lua.Run("U.PlayAnimation(cook, 'hop', true, 1, false); U.PlayAnimation(cook, 'wave', true, 0, false)");
  lua.Run("U.PlayAnimation(cook, 'wave', false, 0, true); U.PlayAnimation(nil, 'wave', false, 0, true)");
  EXPECT_TRUE(mixer->GetCurrent(1));
  lua.Run("U.PlayAnimation(cook, 'hop', false, 0, true)");
  EXPECT_FALSE(mixer->GetCurrent(1));
  EXPECT_EQ(cook->GetComponent<engine::AnimatedSkeleton>()->animationName(), "hop");
}

TEST_F(Utilities, ComputeWithVectorsAndTexts) {
  lua.Run(R"(function pieces(text, separator)
               local list = {"kept"}
               U.DisassembleString(text, list, separator)
               return table.concat(list, "|")
             end
             numbers = {"old"}
             U.GetStringNumber("a12b-3.45c１２", numbers))");
  Check({
      "U.VectorDivVector1st(Vector4(4, 6, 8, 1), Vector4(2, 0, 4, 0)) == Vector4(2, 6, 2, 1)",
      "U.VectorTrim1(Vector4(2, -2, 5, 0), true, true, false, false) == Vector4(2, -2, 5, 0)",
      "U.VectorTrim1(Vector4(2, -2, 6, 0), true, false, true, false).y == -0.25",
      "U.VectorTrim2(Vector4(-4, 2, 8, 0), true, false, true, false).z == 2",
      "U.VectorTrim3(Vector4(-4, 2, 8, 0), true, false, true, false).z == 1",
      "U.OnlySetVectorOne(9, Vector4(1, 2, 3, 4), 3).w == 9",
      "U.OnlySetVectorOne(9, Vector4(1, 2, 3, 4), 4) == Vector4(1, 2, 3, 4)",
      "U.ColorTrim(Color(255, 127.5, 0.5, 300)) == Color(1, 0.5, 0.5, 1)",
      "U.CompareAbs(3, 0) and U.CompareAbs(-2, -1) and not U.CompareAbs(0.5, 1)",
      "U.FloatEquals(1, 1.009) and not U.FloatEquals(1, 1.011)",
      "table.concat(numbers, ' ') == '12 3 45 １２'",
      "U.GetStringNumber('a12b-3.45c', 1, false) == '3' and U.GetStringNumber('a12', 1, true) == ''",
      "U.GetStringFristNumber('a1b2') == '1' and U.GetStringLastNumber('a1b2') == '2'",
      "pieces('a,,b', ',') == 'kept|a||b'",
      "pieces(',a,', ',') == 'kept|a'",
      "pieces(',,a', ',') == 'kept||a'",
      "pieces(',', ',') == 'kept' and pieces(nil, ',') == 'kept'",
      "pieces('a::b', '::') == 'kept|a::b'",
      "pieces('甲，乙', '，') == 'kept|甲|乙'",
      "U.String2Vector3('（1, 2.5,-3）') == Vector3(1, 2.5, -3)",
  });
  for (const char* call : {"U.String2Vector3('1,2')", "U.String2Vector2('1,x')", "U.RandomInt(-1)"}) {
    EXPECT_NE(lua.ErrorOf(call), "") << call;
  }
}

TEST_F(Utilities, DrawInHundredthsWithBothEndsIncluded) {
  GameUtils::NumberRange range(5, -1);
  for (const auto& [die, drawn] : {std::pair(0.0, 0.0f), {0.5, 0.5f}, {0.9999, 1.0f}}) {
    engine::Random::SetSource([die] { return die; });
    EXPECT_FLOAT_EQ(GameUtils::Random0_1(), drawn);
    EXPECT_FLOAT_EQ(range.Get(), drawn * 5);
    EXPECT_EQ(GameUtils::RandomInt(0), 0);
  }
}

TEST_F(Utilities, CountWholeDays) {
  engine::Calendar::Set({2024, 3, 1, 9, 5, 0});
  Check({
      "U.LuaGetCurDate() == '2024,3,1,9,5,0'",
      "U.LuaGetNowDateSubtract(2024, 3, 2) == 0",
      "U.LuaGetNowDateSubtract(2024, 2, 29) == 1",
      "U.LuaGetDateSubtract(2023, 12, 31, 2024, 3, 1) == -61",
  });
  EXPECT_TRUE(log.Has("QZ------->03/01/2024"));
  EXPECT_THAT(lua.ErrorOf("U.LuaGetNowDateSubtract(2023, 2, 29)"), HasSubstr("not a date"));
}

TEST_F(Utilities, PlaceObjectsBeyondTheScreenInTheirParentsSpace) {
  test::SetScreenSize(2048, 1536);
  const auto holder = Block("holder", {12, -16});
  holder->transform()->SetLocalScale({2, 2, 1});
  const auto toy = Block("toy", {});
  toy->transform()->SetParent(holder->transform(), false);
  const float left = -262 - 50, right = 250 + 50, bottom = -184 - 50, top = 200 + 50;
  const std::pair<const char*, Vector2> anchors[] = {{"BottomLeft", {left, bottom}},
                                                     {"BottomRight", {right, bottom}},
                                                     {"TopRight", {right, top}},
                                                     {"Left", {left, 0}},
                                                     {"Top", {0, top}},
                                                     {"Bottom", {0, bottom}},
                                                     {"Right", {right, 0}},
                                                     {"TopLeft", {left, top}}};
  for (const auto& [anchor, point] : anchors) {
    lua.Run(
        fmt::format("U.SetTransformOutScreen2D(toy, 30, 40, AnchorType.{}, Vector3(1, 2, 3), true)", anchor));
    EXPECT_THAT(toy->transform()->localPosition(), Near(Vector3(point, 0) + Vector3(1, 2, 3))) << anchor;
  }
  toy->transform()->SetLocalPosition({10, 0, 0});
  lua.Run("points = {}; U.Get9Position2D(Vector3(1, 1, 0), 5, 0, points)");
  Check({
      "U.SetTransformOutScreen2D(toy.transform, 1, 1, AnchorType.Center, Vector3.zero, true) == U.ErrVector3",
      "U.Location2World(toy) == Vector3(32, -16, 0) and U.Location2World(nil) == U.ErrVector3",
      "U.World2Location(toy, Vector3(32, -16, 0), true) == Vector3.zero",
      "U.Location2World(toy.transform, Vector3(1, 0, 0), false) == Vector3(14, -16, 0)",
      "U.OnlySetOneTransform(toy, 4, 2) == Vector3(10, 0, 4) and U.OnlySetOneTransform(toy, 4, 3) == "
      "U.ErrVector3",
      "U.GetScreenPoint2D(0.75, 0) == Vector2(256, -384)",
      "U.GetNEXOScreenPoint(Vector3(-1, 0, 0)).x == -512",
      "U.GetRad2D(holder, toy) == Vector2(-1, 0) and U.GetRad2D(toy, toy) == Vector2(1, 0)",
      "#points == 3 and points[2] == Vector3(-4, 1, 0)",
  });
  lua.Run(
      "U.SetTransformOutScreenByParent2D(toy, holder.transform, 30, 40, AnchorType.Right, Vector3(1, 2, 0))");
  EXPECT_THAT(holder->transform()->localPosition(), Near(Vector3(12 + right + 2 - 10, -16 + 4, 0)));
}

TEST_F(Utilities, NarrowCamerasOnlyOnWideScreens) {
  const auto camera = [&](const char* name) {
    return GameObject::Create(name)->AddComponent<engine::Camera>();
  };
  const auto main = camera("Main"), background = camera("CameraBg"), loading = camera("CameraLoading");
  main->gameObject()->SetTag("MainCamera");
  test::SetScreenSize(1920, 1080);
  AndroidAdapter::SetCameraRect();
  EXPECT_EQ(main->backgroundColor(), engine::kClear);
  EXPECT_EQ(GameShared::GetStandardWidgetOffset(true), -169.5f);

  test::SetScreenSize(2340, 1080);
  lua.Run("AndroidAdapter.SetCameraRect()");
  EXPECT_EQ(main->pixelRect(), (Rect{210, 0, 1920, 1080}));
  EXPECT_EQ(background->rect().width, 1);
  EXPECT_EQ(background->backgroundColor(), engine::kBlack);
  EXPECT_EQ(loading->backgroundColor(), engine::kClear);
  AndroidAdapter::ResetMainCameraRect();
  loading->gameObject()->AddComponent<AndroidAdapter>();
  EXPECT_NEAR(main->rect().x, 0.0904, 1e-4);
  EXPECT_NEAR(loading->rect().width, 0.8191, 1e-4);
}

TEST_F(Utilities, KeepTexturesAcrossRunsInsideTheDataFolder) {
  const auto texture = New<engine::Texture2D>(3, 2);
  texture->SetPixel(2, 1, {1, 0, 0, 1});
  EXPECT_TRUE(GameUtils::SaveTextureToPersistent(texture, "paint/pic1"));
  EXPECT_ANY_THROW(GameUtils::SaveTextureToPersistent(texture, "../pic1"));
  Restart();
  const auto sprite = GameUtils::GetSprite("paint/pic1");
  EXPECT_EQ(sprite->texture()->GetPixel(2, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(sprite->pivot(), Vector2(1.5f, 1));

  const std::string path = engine::Application::persistentDataPath() + "/paint/pic1.png";
  const auto widget = Spawn<engine::TextureWidget>();
  EXPECT_TRUE(GameUtils::SetTexture2UITexture(widget->transform(), path));
  EXPECT_EQ(widget->mainTexture()->width(), 3);
  AddResource("dot.png", New<engine::Texture2D>(1, 1)->EncodeToPNG());
  EXPECT_TRUE(GameUtils::SetTexture2UITexture(widget->gameObject(), "dot"));
  EXPECT_FALSE(GameUtils::SetTexture2UITexture(widget, "nothing"));
  EXPECT_EQ(widget->mainTexture()->width(), 1);

  engine::io::WriteFile(path, "no picture");
  EXPECT_EQ(GameUtils::GetTexture(path)->width(), 2);
  log.TakeErrors();
  EXPECT_TRUE(GameUtils::RemoveTextureToPersistent("paint/pic1"));
  EXPECT_FALSE(GameUtils::RemoveTexture(path));
  log.Clear();
  EXPECT_FALSE(GameUtils::GetSprite("paint/pic1"));
  EXPECT_TRUE(log.Has("GetTextureFrom   =========== " + path));
}

TEST_F(Utilities, ChooseWhatLiesBestUnderAnObject) {
  Block("held", {0, 0});
  Block("half", {-60, 0});
  Block("twin", {60, 0});
  Block("under", {5, 0})->SetLayer(31);
  Block("wide", {20, 0}, {150, 150});
  Block("far", {100, 100}, {20, 20});
  Check({
      "U.UtilRaycastHitBest2D({half, wide, under, held}, held, 40, 40, true) == under",
      "U.UtilRaycastHitBest2D({half, wide, under, held}, held, 40, 40, false) == held",
      "U.UtilRaycastHitBest2D({far}, held, 40, 40, true) == nil",
      "U.UtilRaycastHitBest2D({far}, held, 0, -1, true) == far",
      "U.UtilRaycastHitBest2D(nil, held, 0, 0, true) == nil",
      "U.RayCastHit2D(under, held) and not U.RayCastHit2D(half, held, nil)",
      "U.RayCastHit2D(half, Vector3(-100, 0, 50), nil)",
      "U.RayCastHit2D(wide, held, 'UI', 2000, nil) and not U.RayCastHit2D(wide, held, 'UI', 500, nil)",
      "U.RayCastHit2D(under, held, 'Nothing', 2000, nil) and not U.RayCastHit2D(wide, held, 'Nothing', 2000, "
      "nil)",
  });
  for (const auto& [die, winner] : {std::pair(0.2, "twin"), {0.7, "half"}}) {
    engine::Random::SetSource([die] { return die; });
    EXPECT_EQ(lua.Text("U.UtilRaycastHitBest2D({half, twin}, held, 40, 40, true).name"), winner);
  }
}

TEST_F(Utilities, HitFlatCollidersInFrontOrBehind) {
  const auto back = Spawn<engine::BoxCollider2D>();
  const auto front = Spawn<engine::CircleCollider2D>();
  back->SetSize({100, 100});
  front->SetRadius(20);
  front->transform()->SetPosition({0, 0, -1});
  const auto hits = [&](Vector2 at, bool all) {
    engine::RaycastHit2D hit{front};
    const bool found = GameUtils::IsScreenPointHitGameObject2D({test::OnScreen(at), 0}, back->gameObject(),
                                                               engine::TouchCamera::mainCamera(), hit, all);
    return std::pair(found, hit.collider ? hit.collider->name() : "");
  };
  EXPECT_THAT(hits({0, 0}, false), testing::Pair(false, "CircleCollider2D"));
  EXPECT_THAT(hits({0, 0}, true), testing::Pair(true, "BoxCollider2D"));
  EXPECT_THAT(hits({40, 0}, false), testing::Pair(true, "BoxCollider2D"));
  EXPECT_THAT(hits({60, 0}, true), testing::Pair(false, ""));
}

TEST_F(Utilities, TurnDynamicBodiesToTheirMotion) {
  using engine::RigidbodyType;
  for (const auto& [type, scale, angle] : {std::tuple(RigidbodyType::Dynamic, 1, 45),
                                           {RigidbodyType::Dynamic, -1, 225},
                                           {RigidbodyType::Kinematic, 1, 0}}) {
    const auto body = Spawn<engine::Rigidbody2D>();
    body->bodyType = type;
    body->transform()->SetLocalScale({scale, 1, 1});
    body->SetVelocity({3, 3});
    GameUtils::UpdateRigidbody2DRotation(body->gameObject());
    Advance(0.1);
    EXPECT_NEAR(body->transform()->eulerAngles().z, angle, 0.01);
  }
}

TEST_F(Utilities, CallBackOnceForTheLatestVideoAfterARewardedClose) {
  const auto reward = [&] { phone().CallBack(1, "ads", QVUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD); };
  const auto close = [&] { phone().CallBack(1, "ads", QVUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP); };
  lua.Run(R"(got = ""
             function play(name, after)
               U.PlayGetFreeRewardVideo("key", function() got = got .. name; if after then play(after) end end)
             end
             play("a"))");
  close();
  reward();
  close();
  lua.Run("play('b'); play('c', 'd')");
  reward();
  EXPECT_EQ(lua.Text("got, U.isReward"), ", true");
  close();
  EXPECT_EQ(lua.Text("got, U.isReward"), "c, false");
  for (int i = 0; i < 2; ++i) {
    reward();
    close();
  }
  EXPECT_EQ(lua.Text("got, U.isReward"), "cd, false");
}

}  // namespace
}  // namespace playpen
