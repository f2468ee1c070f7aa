/*
 * Drives the paint surfaces as a player would and judges them by screen pixels, saved textures and
 * coverage counts. The fixture packs a small game, launches it and adds a UI root on a blue
 * background. Tests then put up a surface of 256 units and paint it either with a dragged tool,
 * whose touches Lua handlers pass to the painter, or by sending rays to DrawPoint. Coverage grids
 * are also tested without an app, as is the judging that retires a tool.
 */
#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "engine/io/files.h"
#include "engine/physics/collider.h"
#include "support/app_test.h"
#include "support/lua.h"
#include "support/packed_project.h"
#include "support/pixels.h"
#include "support/widget_ui.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/paint/drawing_board.h"
#include "toolkit/scene/paint/paint_finish.h"
#include "toolkit/scene/timing/schedule.h"

namespace playpen {
namespace {

using engine::Picture;
using engine::Ray;
using test::kBlue;
using test::kRed;
using test::Near;
using test::OnScreen;
using test::PixelAt;

constexpr Color kMud{0.4f, 0.2f, 0, 1};

/// A game that carries the sample's paint files, and a picture whose left quarter is transparent.
class Painting : public test::AppTest {
 protected:
  // The order matters: the project is packed before AppTest::SetUp, the load pattern and game
  // folder name are set before the launches, and the sub game follows once the main bundles are
  // up. Launching may span frames, hence the stepping until each manager reports ready.
  void SetUp() override {
    test::Project project;
    for (std::string kit : {"Shader", "Material", "UI", "Textures"}) {
      engine::io::CopyFolder(test::SourcePath("sample/Assets/MainApp/" + kit),
                             project.path() + "/Assets/MainApp/" + kit);
    }
    project.Write("Assets/Game/Wash/Art/mud.png", Patch({102, 51, 0, 255}))
        .Write("Assets/Game/Wash/Art/white.png", Patch({255, 255, 255, 255}))
        .Write("Assets/Game/Wash/Art/glass.png", Patch({255, 255, 255, 128}))
        .Pack(folder.path());
    AppTest::SetUp();

    ResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
    ResourcesManager::SetGameFolderName("Wash");
    ASSERT_TRUE(StepUntil([] { return AssetBundleManager::Instance()->WaitForLaunch(); }));
    AssetBundleSubGameManager::Instance()->Launch("Wash", false);
    ASSERT_TRUE(StepUntil([] { return AssetBundleSubGameManager::Instance()->WaitForLaunch(); }));

    root = InstantiateJson(R"({"extends": "Assets/Resources/Prefabs/UIRoot.prefab"})");
    const auto camera = root->GetComponentInChildren<engine::Camera>();
    // The solid blue makes transparency checkable: where the surface shows kBlue, its pixel is
    // see-through.
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBlue);
  }

  // Pastes 192 columns of the colour from x = 64 on, so columns 0 to 63 stay transparent and 192 /
  // 256 = 0.75 of the picture is left to paint.
  static std::string Patch(engine::Color32 color) {
    Picture picture(256, 256);
    picture.Paste(Picture(192, 256, color), 64, 0);
    return EncodePng(picture);
  }

  /// A surface of 256 x 256 units at the centre.
  template <class T>
  Ref<T> AddSurface(const std::string& shader) {
    // One unit is one pixel of a 256 pixel picture, with pixel 128 at the centre. The scene point
    // (50, 60) is thus pixel (178, 188), a pairing that the tests below rely on.
    const auto object = GameObject::Create("Surface", root->transform());
    object->transform()->SetLocalPosition({0, 0, 10});
    object->transform()->SetLocalScale({256, 256, 1});
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::quad());
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        New<engine::Material>(engine::Shader::Find(shader)));
    object->AddComponent(*engine::Class::Named("MeshCollider"));
    return object->AddComponent<T>();
  }

  Ref<RendererUtil> AddPainter(const std::string& shader, const std::string& picture) {
    const auto painter = AddSurface<CanvasUtil>(shader)->gameObject()->AddComponent<RendererUtil>();
    painter->SetMainTextureFile(picture, false);
    return painter;
  }

  /// A tool at (-300, 0) whose drags a script forwards to the painter.
  void AddTool(const Ref<RendererUtil>& painter) {
    const auto tool = test::AddBlock(root, engine::kBlack, {-300, 0}, {20, 20})->gameObject();
    GameObject::Create("collisionTip", tool->transform());
    const auto drag = tool->AddComponent<DragObject>();
    drag->NoTouchEffect = true;
    lua.Set("tool", drag);
    lua.Set("painter", painter);
    lua.Run(R"(
      stamps = 0
      tool.OnTouchBegin:Add(function(sender) painter:OnBegin(sender, true, nil) end)
      tool.OnMoving:Add(function(sender) painter:OnMoving(sender, function() stamps = stamps + 1 end) end)
      tool.OnTouchEnd:Add(function(sender) painter:OnEnd(sender, CanvasUtil.SaveMaterialUseTexture.ALL, nil) end))");
    Step();
  }

  // Makes 60 moves of 10 units through the middle of the surface, whose edges are at x = -128 and
  // 128. A repeated sweep presses at (-300, 0) again, so the tool has to be back by then.
  void Sweep() {
    test::Drag(OnScreen({-300, 0}), OnScreen({300, 0}), 60);
    Advance(1);
  }

  // The ray starts in front of the surface, which lies at z = 10. A uv of {0.5, 0.9} gives x = 0
  // and y = 0.4 * 256 = 102.4.
  static Ray RayAt(Vector2 uv) { return {{(uv - 0.5f) * 256.f, -100}}; }

  Ref<GameObject> root;
  test::Lua lua;
};

TEST_F(Painting, ASpongeWipesTheDirtAwayAndTheNextDragGoesOnFromTheSave) {
  const auto painter = AddPainter("Custom/CanvasCleanEffect", "Art/mud.png");
  painter->m_settlement = RendererUtil::SettlementType::MainTextureColor;
  AddTool(painter);
  EXPECT_FLOAT_EQ(painter->GetFillPercentage(), 0.75f);

  // The second sweep finds its band already wiped, and the draw percentage stays at 65 / 256,
  // because pixels wiped twice count once. The band reaches about 32 units up and down, which
  // leaves the mud at y = 60.
  for (int drag = 0; drag < 2; ++drag) {
    Sweep();
    EXPECT_THAT(PixelAt(OnScreen({50, 0})), Near(kBlue));
    EXPECT_THAT(PixelAt(OnScreen({50, 60})), Near(kMud));
    EXPECT_NEAR(painter->GetDrawPercentage(false), 65.f / 256, 0.01f);
  }
  test::SaveScreenshot("sponge");
  // The counter runs on over both drags. At one stamp a move, crossing 256 units gives about 25,
  // so more than 40 takes both sweeps.
  EXPECT_GT(lua.Eval<int>("stamps"), 40);
  EXPECT_EQ(painter->CanvasMaterial()->mainTexture(), painter->SavedTexture);

  lua.Set("file", folder / "save.png");
  lua.Run("painter:SaveTexture2File(file, CanvasUtil.SaveMaterialUseTexture.ALL, true, true)");
  Step();
  const auto saved = engine::Texture2D::Decode(engine::io::ReadFile(folder / "save.png"));
  EXPECT_EQ(saved->GetPixel(178, 128).a, 0);
  EXPECT_THAT(saved->GetPixel(178, 188), Near(kMud));
}

TEST_F(Painting, ColouringUnderTheFingerStaysInsideThePicture) {
  const auto painter = AddPainter("Custom/CanvasDrawColorEffect", "Art/white.png");
  painter->SetType(RendererUtil::DrawType::DrawColor2);
  AddTool(painter);
  Sweep();
  test::SaveScreenshot("colouring");
  // The red begins at x = -64, where the transparent quarter ends, although the tool crossed the
  // whole surface. Its 58 rows lie evenly around 384, half the screen's height.
  EXPECT_THAT(test::AreaOfColor(kRed), test::NearRect({OnScreen({-64, 0}).x, 384 - 29, 192, 58}, 3));
  EXPECT_THAT(PixelAt(OnScreen({50, 60})), Near(engine::kWhite));
  EXPECT_THAT(painter->SavedTexture->GetPixel(178, 128), Near(kRed));
  // Cells count by position, not by picture: with five across, each is 51.2 wide, so the first
  // lies wholly within the 64 transparent columns and is counted all the same.
  EXPECT_EQ(painter->Canvas->FillCount(), 5);
}

TEST_F(Painting, ASaveKeepsTheColourOfHalfTransparentPixelsAndTheWayUp) {
  const auto painter = AddPainter("Custom/CanvasDrawColorEffect", "Art/glass.png");
  painter->SetType(RendererUtil::DrawType::DrawColor1);
  Step();
  // 0.9 * 256 is row 230, and row 26 is its mirror image. Red above and plain white below show
  // that saving does not flip the picture, and the alpha of 128 / 255 stays near 0.5.
  painter->Canvas->DrawPoint(RayAt({0.5f, 0.9f}), kRed, {1, 1});
  painter->Canvas->SaveResultToTexture(painter->SavedTexture);
  EXPECT_THAT(painter->SavedTexture->GetPixel(128, 230), Near(kRed.WithAlpha(0.5f)));
  EXPECT_THAT(painter->SavedTexture->GetPixel(128, 26), Near(engine::kWhite.WithAlpha(0.5f)));
}

/// A canvas whose save material brings a white target picture of its own.
class CanvasWithItsOwnTarget : public CanvasUtil {
 public:
  Ref<engine::Material> GetMaterial(const std::string& shader) const override {
    const auto material = CanvasUtil::GetMaterial(shader);
    // An unknown shader name yields a null material, hence the check. Materials other than the one
    // for saving pass through unchanged.
    if (material && shader == SaveTextureShader)
      material->SetTexture(kTargetTex, test::PlainTexture(engine::kWhite));
    return material;
  }
  static void Describe(ClassBuilder<CanvasWithItsOwnTarget>& /*type*/) {}
};

TEST_F(Painting, ASaveHandsOverOnlyTheTexturesThatTheCanvasHas) {
  const auto canvas = AddSurface<CanvasWithItsOwnTarget>("Custom/CanvasCleanEffect");
  canvas->SetDefaultCanvasMaterial();
  canvas->SetMainTexture("Art/mud.png");
  Step();
  canvas->DrawPoint(RayAt({0.5f, 0.5f}), kRed, {1, 1});
  const auto save = New<engine::Texture2D>(256, 256, engine::TextureFormat::ARGB32);
  // The canvas has a main texture but was given no target, so the material's own white target must
  // survive and show at the stamped centre. Row 20 lies outside the stamp and keeps the mud.
  canvas->Save2Texture(save, CanvasUtil::SaveMaterialUseTexture::TragetAndDraw);
  EXPECT_THAT(save->GetPixel(128, 128), Near(engine::kWhite));
  EXPECT_THAT(save->GetPixel(128, 20), Near(kMud));
  // Here the missing target is handed over too and displaces the white one, so the same pixel
  // turns transparent.
  canvas->SaveResultToTexture(save);
  EXPECT_EQ(save->GetPixel(128, 128).a, 0) << "This one hands over all three, had or not";
}

TEST_F(Painting, CoverageCountsEachCellOnceAndDecidesTheFinish) {
  const auto painter = AddPainter("Custom/CanvasCleanEffect", "Art/mud.png");
  const auto canvas = painter->Canvas;
  Step();
  // A handler that returns true vetoes the stamp. The refusal after it has another cause: u = 1.5
  // is x = 256, past the edge at 128, so the ray misses.
  canvas->OnDrawRendererBefore = [](Ref<CanvasUtil>) { return true; };
  EXPECT_FALSE(canvas->DrawPoint(RayAt({0.5f, 0.5f}), kRed, {1, 1}));
  canvas->OnDrawRendererBefore = nullptr;
  EXPECT_FALSE(canvas->DrawPoint(RayAt({1.5f, 0.5f}), kRed, {1, 1}));

  // stamp / 10 is an integer division, so the stamps go to ten u values in rows at v = 0.1, 0.3,
  // 0.5 and 0.7. Neighbours such as u = 0.05 and 0.15 share a cell, which makes 4 rows of 5 cells,
  // or 20, with the row at 0.9 still empty.
  for (int stamp = 0; stamp < 40; ++stamp) {
    EXPECT_TRUE(
        canvas->DrawPoint(RayAt({stamp % 10 * 0.1f + 0.05f, stamp / 10 * 0.2f + 0.1f}), kRed, {1, 1}));
  }
  EXPECT_EQ(canvas->FillCount(), 20);
  EXPECT_FALSE(canvas->IsFinishDraw());
  EXPECT_EQ(PaintFinishSettle().GetFinishUtil(painter, true), PaintFinishSettle::s_notFinish);
  EXPECT_EQ(PaintFinishSettle().GetFinishUtil(painter, false), PaintFinishSettle::s_finish);

  painter->ClearRender(false);
  EXPECT_EQ(canvas->FillCount(), 20);
  painter->ClearRender(true);
  EXPECT_EQ(canvas->FillCount(), 0);
}

TEST_F(Painting, EveryShaderOfTheKitCompiles) {
  const auto canvas = AddSurface<CanvasUtil>("Sprites/Default");
  for (std::string name : {"CleanEffect", "CleanEffectSave", "DrawColorEffect", "DrawColorEffectInBlack",
                           "DrawColorEffectInEyelash", "DrawColorWithAlphaAddEffect",
                           "DrawColorWithAlphaAddEffectSave", "DrawColorWithAlphaAddEffectSave1"}) {
    const auto shader = canvas->GetMaterial("Custom/Canvas" + name)->shader();
    EXPECT_EQ(shader->name(), "Custom/Canvas" + name);
    EXPECT_TRUE(shader->isSupported());
  }
  EXPECT_TRUE(canvas->GetMaterial("CanvasDrawColorEffectInEyelash")) << "A ready material";
  EXPECT_FALSE(canvas->GetMaterial("Nobody/Knows"));

  // The shader names itself as its source, so the lookup has to give up with a null material and a
  // log entry instead of following it forever.
  AddResource("Shaders/Loop.shader", "#pragma from Loop");
  EXPECT_FALSE(canvas->GetMaterial("Loop"));
  EXPECT_TRUE(log.Has("Loop"));
}

TEST_F(Painting, ABoardLimitsItsStampsAndCanTile) {
  const auto board = AddSurface<KXDrawingboard>("Sprites/Default");
  board->PaintBrush = test::PlainTexture(engine::kWhite, 40, 40);
  Step();
  const auto paintedArea = [&](Vector2 uv) {
    board->Clear();
    board->DrawPoint(RayAt(uv), kRed, {1, 1});
    Step();
    return test::AreaOfColor(kRed);
  };
  // The stamp is asked for at u = 0.99 but held at 0.5 + 0.44. Its centre is then 0.44 * 256 =
  // 112.6 from the middle, and the brush, 40 wide, begins 20 before that.
  EXPECT_NEAR(paintedArea({0.99f, 0.5f}).x, OnScreen({0.44f * 256 - 20, 0}).x, 1.5f);
  board->IsSeamless = true;
  // When tiled, the part of the stamp beyond the right edge comes in at the left, so the red area
  // spans the full width.
  EXPECT_NEAR(paintedArea({0.99f, 0.5f}).width, 256, 1.5f);
  board->IsCircleLimit = true;
  board->CircleLimitRadius = 0.3f;
  // The offset of 0.49 exceeds the radius, so the stamp is pulled in to 0.3 * 256 = 76.8 above the
  // middle.
  EXPECT_THAT(paintedArea({0.5f, 0.99f}).center(), Near(OnScreen({0, 0.3f * 256}), 1.5f));
}

TEST(Coverage, CoordinatesOutsideTheSurfaceStayInsideTheGrids) {
  CoverageGrid cells(2, 2);
  WipeGrid pixels(Picture(4, 4, {0, 0, 0, 255}));
  // NaN and infinity have no valid index to be cast to. Marking keeps these points within the 2 x
  // 2 cells, where the four fill two, while wiping with them touches no pixel.
  for (const Vector2& uv : {Vector2(-7, -7), Vector2(1e30f, 9), Vector2(NAN, NAN), Vector2(INFINITY, 3)}) {
    cells.Mark(uv);
    pixels.Wipe(uv, {1, 1});
  }
  EXPECT_EQ(cells.markedCount(), 2);
  EXPECT_EQ(pixels.wipedShare(), 0);
  // A width of 99 covers the whole row, and a height of 0.2 around 0.6 spans 2.0 to 2.8 in pixels.
  // That is one row of four: 4 / 16 = 0.25.
  pixels.Wipe({0.5f, 0.6f}, {99, 0.2f});
  EXPECT_EQ(pixels.wipedShare(), 0.25f);
  EXPECT_FALSE(CoverageGrid(0, 5).Reaches(0));
}

TEST_F(Painting, TheToolIsRetiredOnceEveryAreaIsFinished) {
  Spawn<Scheduler>();
  const auto area = [&] { return Spawn<RendererUtil>(); };
  const std::vector<Ref<RendererUtil>> areas{area(), nullptr, area()};
  const auto tool = test::AddBlock(root, engine::kBlack)->gameObject();
  const auto drag = tool->AddComponent<DragObject>();
  const auto collider = tool->GetComponent<engine::BoxCollider>();
  std::string calls;
  const auto judge = [&](float enough, bool isMoving) {
    GameShared::UtilPaintFinish(
        areas, {.m_mid = enough, .m_min = enough}, tool, isMoving, [&](auto, int) { calls += "one "; },
        [&](auto, int) { calls += "all"; });
  };
  // An area that is finished beforehand is not reported again, and the null one is passed over, so
  // a single "one" is expected later. At a threshold of 0.5 the unpainted last area still keeps
  // the tool in use.
  areas[0]->DrawFinish = true;
  judge(0.5f, false);
  EXPECT_TRUE(collider->enabled());

  test::Press(OnScreen({0, 0}));
  // Judging repeats in every frame of the held drag, yet it must not call back twice or add a
  // second Schedule. The touch outlasts these 170 frames and ends within the 0.3 seconds after
  // them.
  for (int frame = 0; frame < 170; ++frame) {
    judge(0, true);
    Step();
  }
  EXPECT_EQ(calls, "one all");
  EXPECT_TRUE(areas[2]->DrawFinish && drag->IsTouched());
  EXPECT_EQ(tool->GetComponents<Schedule>().size(), 1u);
  Advance(0.3);
  EXPECT_FALSE(drag->IsTouched() || collider->enabled());

  collider->SetEnabled(true);
  // The first call starts the delayed retirement; the second, no longer moving, completes it at
  // once and removes the waiting Schedule.
  judge(0, true);
  judge(0, false);
  Step();
  EXPECT_FALSE(collider->enabled() || tool->GetComponent<Schedule>());
}

}  // namespace
}  // namespace playpen
