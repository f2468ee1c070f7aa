#pragma once

#include "engine/render/mesh_renderer.h"
#include "toolkit/scene/paint/paint_surface.h"

namespace playpen {

/// The paint canvas of the mini-games. Its canvas material composes the board with a main and a target
/// picture, and the result can be baked into a texture. Every file that it names comes from the running
/// game's folder.
class CanvasUtil : public PaintSurface {
 public:
  /// Which of the canvas material's textures a save hands to its own material.
  enum class SaveMaterialUseTexture { Traget, Draw, TragetAndDraw, MainAndDraw, ALL };
  using EventOnDrawRendererBefore = Delegate<bool(Ref<CanvasUtil>)>;

  static constexpr char mCanvasCleanEffectSaveShader[] = "Custom/CanvasCleanEffectSave";
  static constexpr char mCanvasDrawColorShader[] = "Custom/CanvasDrawColorEffect";
  static constexpr char kMainTex[] = "_MainTex";
  static constexpr char kTargetTex[] = "_TargetTex";

  int FillTileSpace = 50;  ///< About how many board pixels a cell of the coverage grid spans.
  float FillRate = 1;      ///< The share of cells that `IsFinishDraw` asks for by default.
  Ref<engine::Texture2D> mSaveTexture;
  std::string SaveTextureShader = mCanvasCleanEffectSaveShader;
  Color SaveTextureCoverDestColor = engine::kClear;  ///< What lies behind a save.
  /// Raised for each hit; true skips the stamp.
  EventOnDrawRendererBefore OnDrawRendererBefore;

  const Ref<engine::Material>& CanvasMaterial() const { return m_canvasMaterial; }
  /// Makes the material show the board.
  void SetCanvasMaterial(Ref<engine::Material> material);
  /// The same with the object's own material.
  void SetDefaultCanvasMaterial();
  Ref<engine::MeshRenderer> Renderer() const { return GetComponent<engine::MeshRenderer>(); }
  /// A texture of the canvas material; nothing without either.
  Ref<engine::Texture> CanvasTexture(const char* property) const;

  /// Both are true when they stamped. A world position is aimed at from the main camera.
  bool DrawPoint(const engine::Ray& ray, const Color& color, Vector2 scale);
  bool DrawPoint(Vector3 worldPosition, const Color& color, Vector2 scale);

  int FillCount() const { return m_coverage.markedCount(); }
  float GetDrawPercentage() const { return m_coverage.share(); }
  bool IsFinishDraw(std::optional<float> passingRate = {}) const;

  // These do nothing without a canvas material, or for a picture that does not load.
  void BlendToTarget();
  void SetMainTexture(const std::string& path) { LoadCanvasTexture(kMainTex, path); }
  void SetTargetTexture(const std::string& path) { LoadCanvasTexture(kTargetTex, path); }

  /// An empty texture as large as one of the canvas material's; nothing without that.
  Ref<engine::Texture2D> NewTextureLike(const char* property) const;
  void CreateSaveTexture(bool isMain);
  /// Both bake the composed picture at the size of the main picture.
  void SaveResultToTexture(const Ref<engine::Texture2D>& texture) const;
  void Save2Texture(const Ref<engine::Texture2D>& texture, SaveMaterialUseTexture use) const;

  /// Prefers the game's own shader files, and falls back on its ready materials, which are shared.
  Ref<engine::Material> GetMaterial(const std::string& shader) const override;

  static void Describe(ClassBuilder<CanvasUtil>& type);

 private:
  void Awake() override;
  void ReportMissingInputs() const;
  void LoadCanvasTexture(const char* property, const std::string& path);
  /// `handEmpty` also hands over the textures that the canvas material lacks, as nothing.
  void Bake(const Ref<engine::Texture2D>& texture, SaveMaterialUseTexture use, bool beginDraw,
            bool handEmpty) const;

  Ref<engine::Material> m_canvasMaterial;
};

}  // namespace playpen
