/*
 * Paints brush stamps onto a board, tracks how much of it has been covered, and bakes the composed
 * picture into a texture. A hit from `DrawPoint` is first offered to `OnDrawRendererBefore`, then
 * stamped and marked in `m_coverage`, which `IsFinishDraw` reads. The canvas material gets the
 * board as `_DrawTex` and also holds the main and target pictures, so saves take their textures
 * from it. `Bake` draws them through a separate material from `GetMaterial`, and sets nothing on
 * the canvas material.
 */
#include "toolkit/scene/paint/canvas_util.h"

#include <algorithm>

#include "content/loading/resources_manager.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace playpen {
namespace {

using engine::Material;
using engine::Texture;
using engine::Texture2D;
using Use = CanvasUtil::SaveMaterialUseTexture;

constexpr char kDrawTex[] = "_DrawTex";
constexpr char kBeginDraw[] = "_BeginDraw";
constexpr char kIsBlendToTarget[] = "_IsBlendToTarget";

struct GameFile {
  std::string_view shader;
  const char* path;
};

constexpr GameFile kShaderFiles[] = {
    {"KXShader/CoverDest", "Shader/KXCoverDest.shader"},
    {"KXShader/Draw Color", "Shader/DrawColor.shader"},
    {"KXShader/Draw Texture", "Shader/QVDrawTexture.shader"},
    {"Custom/CanvasCleanEffectSave", "Shader/CanvasCleanEffectSave.shader"},
    {"Custom/CanvasCleanEffect", "Shader/CanvasCleanEffect.shader"},
    {"Custom/CanvasDrawColorEffect", "Shader/CanvasDrawColorEffect.shader"},
    {"Custom/CanvasDrawColorEffectInBlack", "Shader/CanvasDrawColorEffectInBlack.shader"},
    {"Custom/CanvasDrawColorEffectInEyelash", "Shader/CanvasDrawColorEffectInEyelash.shader"},
    {"Custom/CanvasDrawColorWithAlphaAddEffect", "Shader/CanvasDrawColorWithAlphaAddEffect.shader"},
    {"Custom/CanvasDrawColorWithAlphaAddEffectSave", "Shader/CanvasDrawColorWithAlphaAddEffectSave.shader"},
    {"Custom/CanvasDrawColorWithAlphaAddEffectSave1", "Shader/CanvasDrawColorWithAlphaAddEffectSave1.shader"},
};

// The clean and the colour effect name each other's file, and games are made to match.
constexpr GameFile kReadyMaterials[] = {
    {"KXShader/CoverDest", "Material/CoverDest.mat"},
    {"KXShader/Draw Texture", "Material/DrawTexture.mat"},
    {"Custom/CanvasCleanEffectSave", "Material/CanvasCleanEffectSave.mat"},
    {"Custom/CanvasCleanEffect", "Material/CanvasDrawColorEffect.mat"},
    {"Custom/CanvasDrawColorEffect", "Material/CanvasCleanEffect.mat"},
    {"Custom/CanvasDrawColorEffectInBlack", "Material/CanvasDrawColorEffectInBlack.mat"},
    {"CanvasDrawColorEffectInEyelash", "Material/CanvasDrawColorEffectInEyelash.mat"},
};

const char* FileFor(std::span<const GameFile> table, std::string_view shader) {
  const auto found = std::ranges::find(table, shader, &GameFile::shader);
  return found == table.end() ? nullptr : found->path;
}

template <class T>
Ref<T> LoadFromGame(const std::string& path) {
  return ResourcesManager::LoadByRelativePath(engine::ClassOf<T>(), path).template As<T>();
}

/// Blending into a transparent target multiplies each colour by its alpha, which would darken soft edges.
void DivideByAlpha(engine::Picture& picture) {
  for (engine::Color32& pixel : picture.pixels) {
    // An alpha of 0 would divide by zero, and one of 255 would change nothing.
    if (pixel.a == 0 || pixel.a == 255) continue;
    // At an alpha of 128 a stored 64 becomes 127. The product is an `int`, so it cannot wrap, and
    // the cap holds results such as 200 at an alpha of 100, which would be 510.
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
      *channel = std::min(*channel * 255 / pixel.a, 255);
  }
  picture.BleedEdges();
}

}  // namespace

void CanvasUtil::Awake() {
  m_noneTexture = LoadFromGame<Texture>("Textures/none_texture.png");
  if (!PaintBrush) PaintBrush = LoadFromGame<Texture>("UI/Paint/Brush.png");
  // A board 1024 wide with a spacing of 50 gets 20 columns. The test keeps a spacing of 0 out of
  // the division.
  if (FillTileSpace > 0)
    m_coverage = CoverageGrid(TextureWith / FillTileSpace, TextureHeigth / FillTileSpace);
  PaintSurface::Awake();
  // Repeated after the base class has woken, because a material set before then was given
  // `mRenderTexture` as it stood at that time.
  if (m_canvasMaterial) m_canvasMaterial->SetTexture(kDrawTex, mRenderTexture);
}

void CanvasUtil::SetCanvasMaterial(Ref<Material> material) {
  m_canvasMaterial = std::move(material);
  if (!m_canvasMaterial) return;
  m_canvasMaterial->SetTexture(kDrawTex, mRenderTexture);
  m_canvasMaterial->SetFloat(kBeginDraw, 1);
}

void CanvasUtil::SetDefaultCanvasMaterial() {
  if (const auto renderer = GetComponent<engine::Renderer>()) SetCanvasMaterial(renderer->material());
}

Ref<Texture> CanvasUtil::CanvasTexture(const char* property) const {
  return m_canvasMaterial ? m_canvasMaterial->GetTexture(property) : nullptr;
}

bool CanvasUtil::DrawPoint(const engine::Ray& ray, const Color& color, Vector2 scale) {
  bool stamped = false;
  for (const Vector2& uv : TextureCoordsHitBy(ray)) {
    // A refused hit is neither stamped nor marked, and the remaining hits still get their turn.
    if (OnDrawRendererBefore(this)) continue;
    ReportMissingInputs();
    Stamp(ToBoard(uv), color, scale);
    m_coverage.Mark(uv);
    stamped = true;
  }
  return stamped;
}

bool CanvasUtil::DrawPoint(Vector3 worldPosition, const Color& color, Vector2 scale) {
  const Vector3 eye = engine::Camera::main()->transform()->position();
  // Normalizing drops the distance, so the position gives only a direction, and the hit need not
  // lie at the position itself.
  return DrawPoint(engine::Ray{eye, engine::Normalized(worldPosition - eye)}, color, scale);
}

void CanvasUtil::ReportMissingInputs() const {
  if (!mRenderTexture) Log::Info("QZ--------> no dest");
  if (!PaintBrush) Log::Info("QZ--------> no src");
  if (!PaintMaterial()) Log::Info("QZ--------> no mPaintMat");
}

bool CanvasUtil::IsFinishDraw(std::optional<float> passingRate) const {
  Log::Info("Draw Rate:{}", GetDrawPercentage());
  // With 400 cells, a rate of 0.75 is reached at 300 marked ones. An empty grid reaches no rate,
  // not even 0.
  return m_coverage.Reaches(passingRate.value_or(FillRate));
}

void CanvasUtil::BlendToTarget() {
  if (m_canvasMaterial) m_canvasMaterial->SetFloat(kIsBlendToTarget, 1);
}

void CanvasUtil::LoadCanvasTexture(const char* property, const std::string& path) {
  if (!m_canvasMaterial) return;
  if (const auto texture = LoadFromGame<Texture>(path)) m_canvasMaterial->SetTexture(property, texture);
}

Ref<Texture2D> CanvasUtil::NewTextureLike(const char* property) const {
  const auto model = CanvasTexture(property);
  return model ? New<Texture2D>(model->width(), model->height(), engine::TextureFormat::ARGB32) : nullptr;
}

void CanvasUtil::CreateSaveTexture(bool isMain) {
  // Without a model texture, the earlier `mSaveTexture` stays.
  if (const auto texture = NewTextureLike(isMain ? kMainTex : kTargetTex)) mSaveTexture = texture;
}

void CanvasUtil::SaveResultToTexture(const Ref<Texture2D>& texture) const {
  Bake(texture, Use::ALL, true, true);
}

void CanvasUtil::Save2Texture(const Ref<Texture2D>& texture, Use use) const {
  // Only the clean effect gets its begin flag raised here; with another shader the save material
  // keeps its own value.
  Bake(texture, use, SaveTextureShader == mCanvasCleanEffectSaveShader, false);
}

// Works on a copy of the save material, because `GetMaterial` may return a shared ready one and
// the settings made here must not stick to it. The result passes from the render target into a
// `Picture`, and from there into `texture`.
void CanvasUtil::Bake(const Ref<Texture2D>& texture, Use use, bool beginDraw, bool handEmpty) const {
  const auto picture = CanvasTexture(kMainTex);
  // A null `m_canvasMaterial` also ends here, because it makes `picture` null; the code below
  // relies on that and uses it untested.
  const auto shared = texture && picture ? GetMaterial(SaveTextureShader) : nullptr;
  if (!shared) return;

  // The main picture needs no handing over: it is what gets drawn.
  const auto material = shared->Copy();
  // Without `handEmpty`, a texture that the canvas lacks leaves the save material's own in place.
  const auto hand = [&](const char* property) {
    if (const auto own = CanvasTexture(property); own || handEmpty) material->SetTexture(property, own);
  };
  // `MainAndDraw` is absent from this test, so the target picture is then left to the save
  // material's own.
  if (use == Use::Traget || use == Use::TragetAndDraw || use == Use::ALL) hand(kTargetTex);
  if (use == Use::Draw || use == Use::TragetAndDraw || use == Use::MainAndDraw || use == Use::ALL) {
    hand(kDrawTex);
  }
  if (beginDraw) material->SetFloat(kBeginDraw, 1);
  // Carries over what `BlendToTarget` set, so that the save follows the canvas in this.
  material->SetFloat(kIsBlendToTarget, m_canvasMaterial->GetFloat(kIsBlendToTarget));

  const auto target = New<engine::RenderTexture>(picture->width(), picture->height(), kDepthBits);
  const Rect whole = engine::Graphics::AreaOf(target);
  const Color& behind = SaveTextureCoverDestColor;
  // Multiplied by its alpha to match what alpha blending leaves behind, which `DivideByAlpha`
  // turns back later: (1, 0.5, 0) at an alpha of 0.5 is laid down as (0.5, 0.25, 0).
  Cover(target, (behind * behind.a).WithAlpha(behind.a));
  engine::Graphics::DrawTexture(target, whole, picture, material);

  engine::Picture baked = engine::Graphics::Read(target, whole);
  // The blend multiplies the drawn colours by their own alpha only with this source factor;
  // dividing without that would brighten translucent pixels.
  if (material->renderState().source == engine::BlendFactor::SrcAlpha) DivideByAlpha(baked);
  // Starts from the texture's present pixels, so those outside the pasted area survive when the
  // texture is larger than the main picture.
  engine::Picture result = texture->picture();
  result.Paste(baked, 0, 0);
  texture->SetPicture(std::move(result));
}

Ref<Material> CanvasUtil::GetMaterial(const std::string& shader) const {
  const char* shaderFile = FileFor(kShaderFiles, shader);
  // A listed shader is sought only in its file: if that fails to load, `Shader::Find` is not tried
  // and the ready materials come next. `KXShader/Draw Color` has no ready material, so it then
  // gives null.
  const auto found = shaderFile ? LoadFromGame<engine::Shader>(shaderFile) : engine::Shader::Find(shader);
  if (found) return New<Material>(found);
  const char* readyFile = FileFor(kReadyMaterials, shader);
  return readyFile ? LoadFromGame<Material>(readyFile) : nullptr;
}

void CanvasUtil::Describe(ClassBuilder<CanvasUtil>& type) {
  // The two `DrawPoint` overloads need lambdas, since their shared name has no single address.
  type.Constant("mCanvasCleanEffectSaveShader", mCanvasCleanEffectSaveShader)
      .Constant("mCanvasDrawColorShader", mCanvasDrawColorShader)
      .Field("FillTileSpace", &CanvasUtil::FillTileSpace)
      .Field("FillRate", &CanvasUtil::FillRate)
      .Field("mSaveTexture", &CanvasUtil::mSaveTexture, kScript)
      .Field("SaveTextureShader", &CanvasUtil::SaveTextureShader)
      .Field("SaveTextureCoverDestColor", &CanvasUtil::SaveTextureCoverDestColor)
      .Event("OnDrawRendererBefore", &CanvasUtil::OnDrawRendererBefore)
      .Property("CanvasMaterial", &CanvasUtil::CanvasMaterial, &CanvasUtil::SetCanvasMaterial)
      .Property("Renderer", &CanvasUtil::Renderer)
      .Property("FillCount", &CanvasUtil::FillCount)
      .Method("SetDefaultCanvasMaterial", &CanvasUtil::SetDefaultCanvasMaterial)
      .Method("DrawPoint", [](CanvasUtil& self, Vector3 position, Color color,
                              Vector2 scale) { return self.DrawPoint(position, color, scale); })
      .Method("DrawPoint", [](CanvasUtil& self, engine::Ray ray, Color color,
                              Vector2 scale) { return self.DrawPoint(ray, color, scale); })
      .Method("IsFinishDraw", &CanvasUtil::IsFinishDraw)
      .Method("GetDrawPercentage", &CanvasUtil::GetDrawPercentage)
      .Method("BlendToTarget", &CanvasUtil::BlendToTarget)
      .Method("SetMainTexture", &CanvasUtil::SetMainTexture)
      .Method("SetTargetTexture", &CanvasUtil::SetTargetTexture)
      .Method("CreateSaveTexture", &CanvasUtil::CreateSaveTexture)
      .Method("SaveResultToTexture", &CanvasUtil::SaveResultToTexture)
      .Method("Save2Texture", &CanvasUtil::Save2Texture);
}

}  // namespace playpen
