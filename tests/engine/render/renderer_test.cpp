/*
 * Checks sprite, mesh, skinned and overlay rendering by stepping a frame and reading pixels back.
 * The fixture's camera maps one world unit to one pixel on a screen of 100 by 100, so the world's
 * origin falls on kCenter. Its helpers add squares and quads around that point, and Next draws a
 * frame before it samples one pixel. Since draw order, blending and masking change the colour
 * there, many tests alter one setting at a time and compare that pixel again.
 */
#include "engine/asset/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "support/lua.h"
#include "support/pixels.h"
#include "support/touches.h"

namespace engine {
namespace {

using namespace test;

constexpr Vector2 kCenter(50, 50);

/// Draws a red square in the overlay, within two clips.
class Clipped : public Component, public Drawable {
  void OnEnable() override { StartDrawing(); }
  void DrawOverlay(DrawList& list) override {
    // The geometry outlives the call, so without this each frame would add another quad.
    m_square.Clear();
    m_square.AddQuad({0, 0, 100, 100}, kWholeTexture, ToColor32(kRed));
    list.PushClip({10, 10, 50, 50}, {});
    // The second clip is given in its own space: doubled and moved by 20, it spans x from 20 to 60
    // and y from 0 to 80. Inside the first clip, which spans 10 to 60 both ways, that leaves 40 by
    // 50 pixels at (20, 10).
    list.PushClip({0, 0, 20, 40}, ComposeMatrix({20, 0, 0}, {}, Vector3(2)));
    list.Add({.geometry = &m_square});
  }

  // A member rather than a local, because the list is handed a pointer to it.
  Geometry m_square;
};

class Renderers : public EngineTest {
 protected:
  Renderers() {
    SetScreenSize(100, 100);
    SpawnPixelCamera();
  }

  Ref<SpriteRenderer> Square(const Color& color, int side = 20) {
    const auto renderer = Spawn<SpriteRenderer>();
    renderer->SetSprite(PlainSprite(color, side, side));
    return renderer;
  }

  Ref<MeshRenderer> Quad(const char* shader, const Color& color) {
    const auto renderer = Spawn<MeshRenderer>();
    renderer->gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::quad());
    // The quad mesh is one unit wide, so this covers 30 to 70 on the screen both ways.
    renderer->transform()->SetLocalScale({40, 40, 1});
    renderer->SetMaterial(New<Material>(Shader::Find(shader)));
    renderer->material()->SetColor(color);
    return renderer;
  }

  Color Next(Vector2 at = kCenter) {
    Step();
    return PixelAt(at);
  }
};

TEST_F(Renderers, PlaceFlipAndTintSprites) {
  const auto renderer = Spawn<SpriteRenderer>();
  // At 0.5 pixels per unit the 20 by 10 pixels become 40 by 20 units, starting at the pivot in the
  // screen's centre.
  renderer->SetSprite(New<Sprite>(QuarteredTexture(20), Rect{0, 0, 20, 10}, Vector2(0, 0), 0.5f));
  Step();
  EXPECT_EQ(AreaOfColor(kRed), (Rect{50, 50, 20, 20}));
  EXPECT_EQ(AreaOfColor(kGreen), (Rect{70, 50, 20, 20}));
  // The flip goes around the pivot, not the middle, so the sprite now spans 10 to 50 with its
  // green half outermost.
  renderer->SetFlipX(true);
  renderer->SetColor({0, 1, 0, 0.5f});
  EXPECT_THAT(Next({15, 55}), Near(Color{0, 0.5f, 0}));
  EXPECT_THAT(renderer->bounds().min(), Near(Vector3(-40, 0, 0)));

  // A sprite whose texture is gone must draw nothing instead of failing.
  Destroy(renderer->sprite()->texture());
  EXPECT_EQ(Next({15, 55}), kBlack);
}

TEST_F(Renderers, ShowWhatAScriptPainted) {
  Lua lua;
  lua.Run(R"(
    local dot = Texture2D(1, 1)
    dot:SetPixel(0, 0, Color(1, 1, 0, 1))
    dot:Apply()
    RenderTexture.active = RenderTexture(40, 20)
    Graphics.DrawTexture(RenderTexture.active, Rect(0, 0, 20, 20), dot)
    local texture = Texture2D(40, 20)
    texture:ReadPixels(Rect(0, 0, 40, 20))
    texture:Apply()
    local renderer = GameObject("Painting"):AddComponent(SpriteRenderer)
    renderer.sprite = Sprite.Create(texture)
    renderer.material = Material(Shader.Find("Sprites/Default"))
    renderer.material:SetColor("_Color", Color(1, 0, 0, 1))
    Camera.main.orthographicSize = 0.5)");
  Step();
  // Only the left half was painted yellow, and the red tint takes out its green. The view is one
  // unit high, so the 40 pixels of the sprite cover 40 on the screen, which fits a default of 100
  // pixels per unit.
  EXPECT_EQ(AreaOfColor(kRed), (Rect{30, 40, 20, 20}));
}

TEST_F(Renderers, KeepBordersWhenStretchedAndShrinkThemWhenTheyMust) {
  const auto renderer = Spawn<SpriteRenderer>();
  renderer->SetSprite(
      New<Sprite>(QuarteredTexture(20), std::nullopt, Vector2(0.5f), 1, Vector4(10, 10, 5, 5)));
  renderer->SetSize(Vector2(80, 60));
  Step();
  // The left and lower borders of 10 keep their size while the middle stretches. White fills the
  // rest: 65 of middle and 5 of right border make 70.
  EXPECT_EQ(AreaOfColor(kRed), (Rect{10, 20, 10, 10}));
  EXPECT_EQ(AreaOfColor(kWhite), (Rect{20, 30, 70, 50}));
  // Borders of 10 and 5 do not fit into a width of 6, so both shrink by 6 / 15, to 4 and 2. The
  // height still has room and keeps its border of 10.
  renderer->SetSize(Vector2(6, 60));
  Step();
  EXPECT_EQ(AreaOfColor(kRed), (Rect{47, 20, 4, 10}));
}

TEST_F(Renderers, SortByLayerThenOrderThenQueueThenDistance) {
  const auto red = Square(kRed);
  const auto green = Square(kGreen);
  // With all keys equal, the later sprite lies on top. Each step below sets a stronger key against
  // the result of the weaker ones.
  EXPECT_EQ(Next(), kGreen);
  red->transform()->SetPosition({0, 0, -1});
  EXPECT_EQ(Next(), kRed);
  green->material()->SetRenderQueue(3001);
  EXPECT_EQ(Next(), kGreen);
  red->SetSortingOrder(1);
  EXPECT_EQ(Next(), kRed);
  red->SetSortingLayerName("Background");
  EXPECT_EQ(Next(), kGreen);
  // An unknown name falls back to the default layer.
  red->SetSortingLayerName("Unheard of");
  EXPECT_EQ(red->sortingLayerName(), "Default");
  red->SetEnabled(false);
  EXPECT_EQ(Next(), kGreen);
}

TEST_F(Renderers, AreHiddenByOpaqueMeshesInFront) {
  const auto wall = Quad("Unlit/Texture", kBlue);
  // The wall's higher order must not lift it above a square that is nearer: an opaque mesh hides
  // by depth.
  wall->SetSortingOrder(5);
  const auto square = Square(kRed);
  for (const auto& [z, seen] : {std::pair(1.f, kBlue), std::pair(-1.f, kRed), std::pair(1.f, kBlue)}) {
    square->transform()->SetPosition({0, 0, z});
    EXPECT_EQ(Next(), seen);
  }
  Destroy(wall);
  EXPECT_EQ(Next(), kRed);
}

TEST_F(Renderers, AreBatchedWhileNeighboursShareMaterialAndTexture) {
  const auto first = Square(kWhite);
  std::vector<Ref<SpriteRenderer>> copies;
  for (int i = 0; i < 20; ++i) copies.push_back(Instantiate(first));
  copies.back()->SetColor(kGreen);
  EXPECT_EQ(Next(), kGreen);
  // The green copy shares the batch, so a tint alone must not split it.
  EXPECT_EQ(Graphics::drawCalls(), 1);
  // Merely asking for the material gives this copy one of its own. It sits amid the others, which
  // leaves a batch before it, itself and a batch after it.
  copies[10]->material();
  Step();
  EXPECT_EQ(Graphics::drawCalls(), 3);
}

TEST_F(Renderers, CopyASharedMaterialBeforeChangingIt) {
  const auto first = Quad(kDefaultShaderName, kRed);
  const auto second = Instantiate(first);
  second->transform()->SetPosition({40, 0, 0});
  EXPECT_EQ(second->sharedMaterial(), first->sharedMaterial());
  // material() replaces the shared material with a private copy, so the first quad stays red.
  // sharedMaterial() then returns that same copy.
  second->material()->SetColor(kGreen);
  EXPECT_EQ(second->material(), second->sharedMaterial());
  EXPECT_EQ(Next(), kRed);
  EXPECT_EQ(PixelAt({90, 50}), kGreen);
}

TEST_F(Renderers, BlendAsTheirMaterialSays) {
  Square(kRed);
  const auto material = Quad(kDefaultShaderName, {0, 1, 0, 0.5f})->material();
  EXPECT_THAT(Next(), Near(Color{0.5f, 0.5f, 0}));
  // Factor 1 takes the colour in full. Green then counts whole while the red below is still
  // halved, and with the next change red counts whole too.
  material->SetInt("_SrcBlend", 1);
  EXPECT_THAT(Next(), Near(Color{0.5f, 1, 0}));
  material->SetInt("_DstBlend", 1);
  EXPECT_THAT(Next(), Near(Color{1, 1, 0}));
  // No blend factor has this value. The result must be as if the colour below counted for nothing.
  material->SetFloat("_DstBlend", 1e20f);
  EXPECT_THAT(Next(), Near(kGreen));
}

TEST_F(Renderers, BlendAgainOnceAnOpaqueSpriteGetsTransparent) {
  Square(kRed);
  const auto upper = Square(kGreen, 1);
  // A single pixel stretched to 20 units, so one SetPixel later changes the whole sprite.
  upper->transform()->SetLocalScale(Vector3(20));
  EXPECT_EQ(Next(), kGreen);
  upper->SetColor(kWhite.WithAlpha(0.5f));
  EXPECT_THAT(Next(), Near(Color{0.5f, 0.5f, 0}));
  upper->SetColor(kWhite);
  // Transparency now comes from the texture and not from the tint. A cached finding that the
  // sprite is opaque would leave it covering the red.
  upper->sprite()->texture()->SetPixel(0, 0, kClear);
  upper->sprite()->texture()->Apply();
  EXPECT_EQ(Next(), kRed);
  // The second frame must not fall back to the earlier result.
  EXPECT_EQ(Next(), kRed);
}

TEST_F(Renderers, AreMaskedThroughTheStencil) {
  const auto mask = Square(kWhite);
  mask->SetMaterial(New<Material>(Shader::Find("Sprites/Mask")));
  const auto material = Quad("Sprel/Sprite/Unlit", kRed)->material();
  // The quad covers 40 * 40 = 1600 pixels and the mask 20 * 20 = 400 of them, so 1200 remain
  // outside.
  const std::pair<CompareFunction, int> cases[] = {{CompareFunction::Equal, 400},
                                                   {CompareFunction::NotEqual, 1200},
                                                   {CompareFunction::Always, 1600},
                                                   {CompareFunction::Never, 0}};
  for (const auto& [comparison, pixels] : cases) {
    // The mask moves before each case, by 8 in all, and stays within the quad. Stencil marks left
    // from the previous frame would add a strip of 2 by 20 pixels to the count.
    mask->transform()->Translate({2, 0, 0});
    material->SetInt("_StencilComp", static_cast<int>(comparison));
    Step();
    EXPECT_EQ(CountPixels(kRed), pixels);
    EXPECT_EQ(CountPixels(kWhite), 0);
  }
}

TEST_F(Renderers, FeedPropertiesAndKeywordsToAShaderAsset) {
  AddResource("Effects/Mix.shader", R"(
      #pragma name Zoo/Mix Up  // Names may hold blanks.
      uniform sampler2D _Other = black;
      uniform vec3 _Base = vec3(1, 0, 0);
      uniform float _Share = 0.5;
      void main() {
        fragColor = vec4(mix(_Base, texture(_Other, uv).rgb, _Share), 1.0);
      #ifdef SWAP
        fragColor = fragColor.bgra;
      #endif
      })");
  AddResource("Mix.mat", R"({"shader": "Assets/Resources/Effects/Mix.shader", "floats": {"_Share": 0.25}})");
  const auto material = Resources::Load<Material>("Mix");
  EXPECT_EQ(Shader::Find("Zoo/Mix Up"), material->shader());
  EXPECT_TRUE(material->HasProperty("_Other"));
  EXPECT_FALSE(material->HasProperty("_Missing"));

  Square(kWhite)->SetSharedMaterial(material);
  // The asset's share of 0.25 overrides the shader's 0.5, so three quarters of the red base mix
  // with black.
  EXPECT_THAT(Next(), Near(Color{0.75f, 0, 0}));
  material->SetTexture("_Other", PlainTexture(kGreen));
  material->EnableKeyword("SWAP");
  // A keyword that could not stand in a #define must not break the shader.
  material->EnableKeyword("no keyword\n");
  // The mix is (0.75, 0.25, 0), and the keyword swaps red with blue.
  EXPECT_THAT(Next(), Near(Color{0, 0.25f, 0.75f}));
}

TEST_F(Renderers, SkipAShaderThatDoesNotCompileAndSaySoOnce) {
  Square(kGreen);
  // The source starts with a line break, so the error is expected on its second line, as 0:2.
  Square(kRed)->SetMaterial(New<Material>(New<Shader>("\nvoid main() { fragColor = oops; }", "Broken")));
  EXPECT_EQ(Next(), kGreen);
  // The second frame shows that the failure is remembered: the error must appear in the log only
  // once.
  EXPECT_EQ(Next(), kGreen);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::ContainsRegex("\"Broken\".*0:2.*oops")));
}

TEST_F(Renderers, FindEveryBuiltInShader) {
  for (const char* name : {"Sprites/Default", "Sprites/Additive", "Sprites/Premultiplied", "KXShader/Color",
                           "KXShader/CoverDest", "KXShader/Draw Color", "KXShader/Draw Texture",
                           "Sprel/SprelClothRender", "UI/CrossFade", "Custom/CanvasCleanEffect",
                           "Custom/CanvasCleanEffectSave", "Custom/CanvasDrawColorEffect"}) {
    EXPECT_EQ(Shader::Find(name)->name(), name);
    EXPECT_TRUE(Shader::Find(name)->isSupported());
  }
  EXPECT_FALSE(Shader::Find("No/Such"));
}

TEST_F(Renderers, DrawEachSubMeshWithItsMaterialAndNothingOfABrokenMesh) {
  const auto renderer = Quad(kDefaultShaderName, kRed);
  const auto green = New<Material>();
  green->SetColor(kGreen);
  renderer->SetSharedMaterials({renderer->material(), green});
  const auto mesh = renderer->GetComponent<MeshFilter>()->mesh();
  // The quad's six indices split at the third. The upper left triangle keeps the first material
  // and the lower right one gets the second.
  mesh->SetSubMeshStarts({3});
  EXPECT_EQ(Next({35, 65}), kRed);
  EXPECT_EQ(PixelAt({65, 35}), kGreen);

  // The triangles now point past the only vertex left, so neither sub-mesh may be drawn.
  mesh->SetVertices({{0, 0, 0}});
  EXPECT_EQ(Next({35, 65}), kBlack);
  EXPECT_EQ(log.Count("missing vertices"), 1);
  // mesh() gave the filter a copy of its own, so the built-in quad must be unchanged.
  EXPECT_EQ(Mesh::quad()->vertexCount(), 4);
}

TEST_F(Renderers, MoveSkinnedVerticesWithTheirBones) {
  AddResource("Arm.mesh",
              R"({"vertices": [[0, 0], [0, 10], [20, 10], [20, 0]], "triangles": [0, 1, 2, 0, 2, 3],
      "boneWeights": [{}, {}, {"bones": [0, 1], "weights": [1, 1]}, {"bones": [0, 1], "weights": [1, 1]}]})");
  const auto arm =
      InstantiateJson(R"({"position": [-10, 0], "children": [{"name": "Hand", "position": [20, 0]}],
      "components": [{"type": "SkinnedMeshRenderer", "sharedMesh": "Assets/Resources/Arm.mesh", "bones": ["#", "#Hand"]}]})");
  Step();
  EXPECT_EQ(AreaOfColor(kWhite), (Rect{40, 50, 20, 10}));
  // Both bones have weight 1, which counts as a half each. Moving the hand by 20 therefore moves
  // the right edge by 10, and the width grows from 20 to 30.
  arm->transform()->Find("Hand")->Translate({20, 0, 0});
  Step();
  EXPECT_EQ(AreaOfColor(kWhite), (Rect{40, 50, 30, 10}));
  EXPECT_THAT(arm->GetComponent<Renderer>()->bounds().max(), Near(Vector3(20, 10, 0)));
}

TEST_F(Renderers, LieBelowOverlaysWhoseClipsNest) {
  const auto overlay = Spawn<Clipped>();
  // Even a very high sorting order must not lift a sprite above the overlay.
  Square(kGreen, 100)->SetSortingOrder(1000);
  Step();
  EXPECT_EQ(AreaOfColor(kRed), (Rect{20, 10, 40, 50}));
  Destroy(overlay);
  Step();
  EXPECT_EQ(CountPixels(kRed), 0);
}

TEST_F(Renderers, CombineMeshesInOneSpace) {
  const auto mesh = New<Mesh>();
  mesh->CombineMeshes({{Mesh::quad(), {}}, {Mesh::quad(), ComposeMatrix({4, 0, 0}, {}, Vector3(2))}});
  mesh->RecalculateNormals();
  // The second quad reaches from 3 to 5 in x and from -1 to 1 in y. Its indices must be shifted by
  // the four vertices of the first.
  EXPECT_THAT(mesh->bounds().max(), Near(Vector3(5, 1, 0)));
  EXPECT_THAT(mesh->triangles(), testing::ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
  EXPECT_THAT(mesh->normals(), testing::Each(Near(Vector3(0, 0, -1))));
}

}  // namespace
}  // namespace engine
