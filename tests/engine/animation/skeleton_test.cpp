/*
 * Poses one small robot through its animations, skins and scripts, and checks bone positions or
 * the pixels drawn. SetUp writes the page and the skeleton file, Robot builds a component that
 * loads them, and each Advance applies the animations to the bones' local poses, from which their
 * world places follow. Most expected numbers come from one chain: the root at the centre, the arm
 * 100 to its right and scaled by 2, the hand 25 along the arm.
 */
#include "engine/animation/animated_skeleton.h"
#include "engine/animation/canvas_skeleton.h"
#include "engine/animation/state_machine.h"
#include "engine/asset/resources.h"
#include "engine/io/json.h"
#include "support/engine_test.h"
#include "support/lua.h"
#include "support/pixels.h"

namespace engine {
namespace {

using test::AreaOfColor;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Near;
using test::NearRect;
using testing::HasSubstr;

// The page is 40 pixels square: blue and white above, red and green below.
constexpr const char* kRobot = R"({
  "pages": [{"texture": "Assets/Resources/Page.png", "regions": {
      "red": {"rect": [0, 20, 20, 20]}, "green": {"rect": [20, 20, 20, 20]},
      "packed": {"rect": [0, 0, 20, 40], "rotated": true, "size": [100, 100], "trim": [10, 0]}}}],
  "bones": [{"name": "root"},
            {"name": "arm", "parent": "root", "position": [100, 0], "scale": [2, 2]},
            {"name": "hand", "parent": "arm", "position": [25, 0]}],
  "slots": [{"name": "body", "bone": "root"}, {"name": "hand", "bone": "hand", "attachment": "red"}],
  "skins": {"default": {"hand": {"red": {}}, "body": {"packed": {},
                "band": {"region": "green", "uvs": [[0, 0], [1, 0], [1, 1]], "triangles": [0, 1, 2],
                         "weights": [[["root", 0, 0, 1]], [["root", 0, 0, 1], ["hand", 0, 0, 3]], [["arm", 0, 10, 1]]]}}},
            "gloved": {"hand": {"red": {"region": "green"}}}},
  "mixes": [{"from": "raise", "to": "reach", "seconds": 1}],
  "animations": {
    "raise": {"bones": {"arm": {"rotation": [[0, 0], [1, 90]]}}},
    "reach": {"length": 2, "bones": {"hand": {"position": [[0, [10, 0]]]}}},
    "blink": {"slots": {"hand": {"attachment": [[0, "green"], [0.5, null]], "color": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]}}}}})";

class Skeletons : public test::EngineTest {
 protected:
  Skeletons() { options.screenWidth = options.screenHeight = 400; }

  void SetUp() override {
    // The 400-pixel screen must be in force before the camera is made. The root bone is then drawn
    // at its centre, (200, 200).
    Restart();
    AddResource("Page.png", test::QuarteredTexture(40)->EncodeToPNG());
    AddResource("Page.png.meta", R"({"filterMode": "Point"})");
    AddResource("Robot.skeleton", kRobot);
    test::SpawnPixelCamera();
  }

  // The fields continue the component's JSON after skeletonAsset, so they must start with a comma.
  // T chooses the component by its described class name.
  template <class T = AnimatedSkeleton>
  Ref<T> Robot(const std::string& fields = "", const Ref<Transform>& parent = nullptr) {
    const auto object = InstantiateJson(fmt::format(
        R"({{"components": [{{"type": "{}", "skeletonAsset": "Assets/Resources/Robot.skeleton" {}}}]}})",
        ClassOf<T>().name(), fields));
    if (parent) object->transform()->SetParent(parent, false);
    return object->template GetComponent<T>();
  }

  static Vector2 HandOf(const SkeletonPlayer& player) {
    return player.skeleton()->FindBone("hand")->world.origin;
  }
};

TEST_F(Skeletons, ArePosedThroughTheirBonesAndDrawn) {
  const auto robot = Robot(R"(, "AnimationName": "raise")");
  EXPECT_THAT(HandOf(*robot), Near(Vector2(150, 0)));
  // The hand is 25 * 2 = 50 away from the arm at (100, 0). Half of the 90 degree turn puts it at
  // 100 + 35.355 across and 35.355 up.
  Advance(0.5);
  EXPECT_THAT(HandOf(*robot), Near(Vector2(135.355, 35.355)));
  // Without "loop" the animation holds its last pose, the hand at (100, 50). The 20-pixel region
  // doubles with the arm's scale and so covers 280 to 320 by 230 to 270.
  Advance(1);
  EXPECT_THAT(AreaOfColor(kRed), NearRect({280, 230, 40, 40}));

  const Ref<Material> page = robot->sharedMaterial();
  robot->SetMaterialOverride(page, page->Copy());
  robot->GetMaterialOverride(page)->SetMainTexture(test::PlainTexture(kBlue));
  Step();
  EXPECT_THAT(AreaOfColor(kBlue), NearRect({280, 230, 40, 40}));
}

TEST_F(Skeletons, ShowARotatedAndTrimmedRegionUprightInItsPlace) {
  const auto robot = Robot();
  // The untrimmed picture, 100 by 100, is centred on the root, so its left edge is at 150 and its
  // top at 250. The trim moves the packed part 10 in, to 160, and it reaches 20 down from the top,
  // to 230.
  robot->skeleton()->ShowAttachment(0, "packed");
  robot->skeleton()->ShowAttachment(1, "");
  Step();
  // Turned back clockwise, the page's upper half comes to the right.
  EXPECT_THAT(AreaOfColor(kRed), NearRect({160, 230, 20, 20}));
  EXPECT_THAT(AreaOfColor(kBlue), NearRect({180, 230, 20, 20}));
}

TEST_F(Skeletons, WeightedVerticesFollowSeveralBones) {
  const auto robot = Robot(R"(, "AnimationName": "raise")");
  robot->skeleton()->ShowAttachment(0, "band");
  // Weights are shares of their sum: vertex 1 hangs 1 to 3 between the root and the hand at (100,
  // 50), giving (75, 37.5). Vertex 2 is 10 up in the arm's space, which scaling and the quarter
  // turn make 20 to the left of (100, 0).
  robot->Advance(1);
  const std::vector<Vertex>& vertices = robot->skeleton()->BuildParts().front().geometry.vertices;
  EXPECT_THAT(vertices[1].position, Near(Vector3(75, 37.5, 0)));
  EXPECT_THAT(vertices[2].position, Near(Vector3(80, 0, 0)));
  // The mesh's uvs run over its region from the top left, while vertex uvs span the whole page
  // with v upward. The green region starts at pixel (20, 20) of 40, hence (0.5, 0.5), and its far
  // corner is (1, 0).
  EXPECT_THAT(vertices[0].uv, Near(Vector2(0.5, 0.5)));
  EXPECT_THAT(vertices[2].uv, Near(Vector2(1, 0)));

  const auto band = robot->skeleton()->FindSlot("body")->attachment.As<MeshAttachment>();
  EXPECT_EQ(band->Clone(true).As<MeshAttachment>()->shape, band->shape);
  EXPECT_NE(band->Clone(false).As<MeshAttachment>()->shape, band->shape);
}

TEST_F(Skeletons, OneAnimationFadesIntoTheNextAndLeavesNothingBehind) {
  const auto robot = Robot(R"(, "AnimationName": "raise")");
  robot->Advance(1);
  robot->SetAnimationName("reach");
  // The mix lasts 1 s, so a quarter of it has passed. Reach does not move the arm, which therefore
  // falls back from 90 towards its rest at 0, to 67.5. Position keys add to the rest position: the
  // hand heads from 25 to 35 and is at 27.5.
  robot->Advance(0.25f);
  EXPECT_FLOAT_EQ(robot->skeleton()->FindBone("arm")->pose.rotation, 67.5f);
  EXPECT_THAT(robot->skeleton()->FindBone("hand")->pose.position, Near(Vector2(27.5, 0)));
  robot->Advance(1);
  EXPECT_THAT(HandOf(*robot), Near(Vector2(170, 0)));
}

TEST_F(Skeletons, TracksPlayTogetherAndSlotsFollowTheirKeysAndSkins) {
  const auto robot = Robot(R"(, "AnimationName": "raise", "loop": true)");
  const Ref<SkeletonSlot> hand = robot->skeleton()->FindSlot("hand");
  robot->animationState()->SetAnimation(1, "blink", false);
  robot->Advance(0.25f);
  EXPECT_EQ(hand->attachment->name(), "green");
  EXPECT_FLOAT_EQ(hand->color.a, 0.75f);
  // At 1.25 s the looped raise is 0.25 into its second round, 22.5 degrees, while blink, played
  // once, keeps the empty attachment set at 0.5.
  robot->Advance(1);
  EXPECT_FALSE(hand->attachment);
  EXPECT_FLOAT_EQ(robot->skeleton()->FindBone("arm")->pose.rotation, 22.5f);

  robot->animationState()->SetAnimation(1, "reach", false);
  // Advancing by nothing still applies the pose. With blink gone from track 1, the slot returns to
  // its own colour and attachment. The gloved skin then answers the same attachment name, "red",
  // with the green region.
  robot->Advance(0);
  EXPECT_EQ(hand->color, kWhite);
  EXPECT_EQ(hand->attachment->region->name(), "red");
  robot->skeleton()->SetSkinByName("gloved");
  EXPECT_EQ(hand->attachment->region->name(), "green");
}

TEST_F(Skeletons, ScriptsQueueAnimationsAndSteerBones) {
  const auto robot = Robot();
  test::Lua lua;
  lua.Set("robot", robot);
  lua.Run(R"(
    ended = ""
    robot.AnimationState.OnComplete:Add(function(track) ended = ended .. track.animationName .. " " end)
    robot.AnimationState:SetAnimation(0, "raise", false)
    robot.AnimationState:AddAnimation(0, "blink", true)
    robot.UpdateWorld:Add(function(sender) sender.Skeleton:FindBone("root").position = Vector2(0, 7) end))");
  // Raise completes at 1 s and the queued, looping blink at 2 s and 3 s. The root moved in
  // UpdateWorld must still carry the hand along, hence the 7 in its height.
  Advance(3.1);
  EXPECT_EQ(lua.Text("ended, robot.AnimationName"), "raise blink blink , blink");
  EXPECT_THAT(HandOf(*robot), Near(Vector2(150, 7)));
  EXPECT_THAT(lua.ErrorOf("robot.AnimationState:SetAnimation(0, 'fly', true)"),
              HasSubstr("no animation \"fly\""));
  EXPECT_THAT(lua.ErrorOf("robot.AnimationState:SetAnimation(-1, 'raise', true)"), HasSubstr("no track -1"));

  robot->UpdateWorld.Clear();
  // The handler takes the skeleton away in the middle of the component's own update. The second
  // frame then runs with none at all.
  lua.Run("robot.UpdateLocal:Add(function() robot.skeletonAsset = nil; robot:Initialize(true) end)");
  Step(2);
  EXPECT_FALSE(robot->valid());
}

TEST_F(Skeletons, FollowAStateMachine) {
  AddResource("Robot.machine", R"({"layers": [{"states": [
      {"name": "raise", "clip": {"length": 2}, "next": "reach"}, {"name": "reach", "clip": {"length": 1}}]}]})");
  const auto robot = Robot<StateDrivenSkeleton>();
  robot->gameObject()->AddComponent<StateMachinePlayer>()->SetMachine(Resources::Load<StateMachine>("Robot"));
  // One second is half of the state's 2 s clip, so the animation stands at half of its own length,
  // not at its end. The later change to reach shows no fade, although the file lists a 1 s mix for
  // that pair.
  Advance(1);
  EXPECT_THAT(HandOf(*robot), Near(Vector2(135.355, 35.355)));
  Advance(1.1);
  EXPECT_THAT(HandOf(*robot), Near(Vector2(170, 0)));
}

TEST_F(Skeletons, PlayOnACanvas) {
  const auto canvas = InstantiateJson(R"({"components": [{"type": "Canvas"}]})");
  const auto robot =
      Robot<CanvasSkeleton>(R"(, "AnimationName": "raise", "unscaledTime": true)", canvas->transform());
  // The clock stands still, so the pose can only advance through unscaledTime.
  Time::SetTimeScale(0);
  Advance(1);
  EXPECT_THAT(AreaOfColor(kRed), NearRect({280, 230, 40, 40}));
  robot->overrideTexture = test::PlainTexture(kWhite);
  robot->SetColor(kGreen);
  Step();
  EXPECT_THAT(AreaOfColor(kGreen), NearRect({280, 230, 40, 40}));
}

TEST_F(Skeletons, BadFilesAreRefusedWithTheirPlace) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"bones", R"([{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}])",
       "bones[0]: there is no earlier bone \"b\""},
      {"slots", R"([{"name": "hand", "bone": "foot"}])", "slots[0]: there is no bone \"foot\""},
      {"pages", R"([{}])", "pages[0]: a page needs a texture"},
      {"pages", R"([{"texture": "Assets/Resources/Page.png", "regions": {"r": {"rect": [30, 0, 20, 5]}}}])",
       "on the page"},
      {"skins",
       R"({"s": {"hand": {"red": {"uvs": [[0, 0]], "vertices": [[0, 0]], "triangles": [0, 0, 1]}}}})",
       "skins.s.hand.red"},
      {"skins", R"({"s": {"hand": {"red": {"uvs": [[0, 0]]}}}})", "as many as it has uvs"},
      {"animations", R"({"a": {"slots": {"hand": {"attachment": [[0, "hook"]]}}}})", "no region \"hook\""},
      {"animations", R"({"a": {"bones": {"arm": {"twist": []}}}})", "animations.a.bones.arm.twist"},
  };
  int number = 0;
  for (const auto& [key, value, message] : cases) {
    const std::string name = fmt::format("Bad{}", ++number);
    // Each case swaps one top-level part of the valid robot for a bad one. The new part may leave
    // others dangling, as when the bones no longer include the root that a slot names, but just
    // the first problem is to be reported. A parent must come earlier in the list, which also
    // rules out circles.
    AddResource(name + ".skeleton", Json::Parse(kRobot).Set(key, Json::Parse(value)).Dump());
    EXPECT_FALSE(Resources::Load<SkeletonAsset>(name)) << value;
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(AllOf(HasSubstr(name), HasSubstr(message))));
  }
}

}  // namespace
}  // namespace engine
