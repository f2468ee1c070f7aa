#pragma once

#include "engine/tween/ease.h"
#include "toolkit/scene/paint/canvas_util.h"

namespace playpen {

class DragObject;

/// Paints on the `CanvasUtil` of its object, which must come before it, as a script forwards the phases of a
/// tool's drag. It measures how far the activity has come, and keeps a saved copy of the composed picture.
class RendererUtil : public Component {
 public:
  enum class DrawType {
    CleanEffect1,  ///< The tool's collision point wipes.
    DrawColor1,    ///< The tool's collision point colours.
    DrawColor2,    ///< The finger colours.
  };
  enum class DrawMomentType { Begin, Moving, End, BeginAndMoving, BeginAndEnd, MovingAndEnd, All };
  /// What progress is measured by: the first two by the wiped pixels of that picture, the others by the
  /// canvas.
  enum class SettlementType { MainTextureColor, TargetTextureColor, DrawTextureColor, Canvas };
  /// The phases that `IsNeedDraw` is asked about.
  enum Phase { kBegin = -1, kMoving = 0, kEnd = 1 };

  using SaveUse = CanvasUtil::SaveMaterialUseTexture;
  using EventInitFinish = Delegate<bool(Ref<RendererUtil>)>;
  using TouchNormalCall = Action;

  DrawType m_drawType = DrawType::CleanEffect1;
  DrawMomentType m_drawMoment = DrawMomentType::Moving;
  SettlementType m_settlement = SettlementType::Canvas;
  Vector2 m_pixelDrawFix{1, 1};  ///< Scales the wiped rectangle, for a picture that is not the board's size.

  Color DrawColor{1, 0, 0, 1};
  Vector2 DrawScale{2, 2};
  Ref<CanvasUtil> Canvas;
  Ref<engine::Texture2D> SavedTexture;
  bool Saved = false;  ///< The saved copy has painting on it.
  bool DrawFinish = false;
  bool FristUse = true;  ///< No tool has stamped yet.

  EventInitFinish OnAwakeFinish;
  EventInitFinish OnStartFinish;

  DrawType Type() const { return m_drawType; }
  /// The two colouring types also whiten the board.
  void SetType(DrawType type);

  bool IsNeedDraw(int phase) const;
  /// With `useSaved`, cleaning goes on from the saved copy.
  void OnBegin(const Ref<DragObject>& sender, bool useSaved, const TouchNormalCall& callback);
  /// Calls back only when it stamped. Without `collisionPos`, the sender's child "collision..." is the point.
  void OnMoving(const Ref<DragObject>& sender, const TouchNormalCall& callback,
                const Ref<GameObject>& collisionPos);
  void OnEnd(const Ref<DragObject>& sender, SaveUse saveTexture, const TouchNormalCall& callback);
  void OnGoBack(const Ref<DragObject>& sender, const TouchNormalCall& callback) const;

  /// With `sign`, the canvas's coverage is forgotten too.
  virtual void ClearRender(bool sign);

  void LoadTexturePixelColor();
  void LoadTexture2DPixelArray(const engine::Texture2D& texture) { m_wipeGrid = WipeGrid(texture.picture()); }
  Vector2 LoadPaintBrushSize();
  /// The share of the reference picture's pixels that are visible and not wiped.
  float GetFillPercentage() const { return m_wipeGrid.remainingShare(); }
  /// Wipes under the brush, and answers `GetFillPercentage`.
  float PixelSettle(Vector3 worldPosition);
  /// From 0 to 1. For a pixel settlement, `isAll` asks for `GetFillPercentage` instead.
  float GetDrawPercentage(bool isAll) const;

  void SetMainTextureFile(const std::string& path, bool loadPixel);
  void SetTargetTextureFile(const std::string& path, bool loadPixel);
  void SetTragetTexture2Clean() { SetTargetTextureFile(m_cleanFile, false); }
  /// The name of the target picture in use.
  std::string GetTargetTextureFile() const;

  const Ref<engine::Material>& CanvasMaterial() const { return m_canvasMaterial; }
  void SetCanvasMaterialShader(const std::string& shader, int renderQueue);
  /// Answers the previous one.
  int SetCanvasMaterialRenderQueue(int renderQueue);
  void SetCanvasMaterialRenderQueue2Init() { SetCanvasMaterialRenderQueue(m_canvasMaterialInitRenderQueue); }

  /// The brush is a built-in resource.
  void SetPainBrush(const std::string& path, const std::string& shader);
  void SetClearColor(const Color& color);
  /// With `considerScale` one axis is corrected, so that the brush stays round on a stretched object.
  void SetDrawScale(Vector2 scale, bool considerScale, bool baseOnX);

  /// Writes the saved copy as a PNG file, baking it anew first with `saveResultOnce`.
  void SaveTexture2File(const std::string& path, SaveUse use, bool saveResultOnce, bool endOfFrame);
  Routine IESaveTexture2File(std::string path, SaveUse use, bool saveResultOnce);

  /// With `onlyNotDo` it does nothing while another fade runs.
  void DoMaterialAlpha(float seconds, float end, engine::Ease ease, bool onlyNotDo);
  float GetMaterialAlpha() const { return m_canvasMaterial ? m_canvasMaterial->color().a : 0; }
  bool SetMaterialAlpha(float alpha);

  static void Describe(ClassBuilder<RendererUtil>& type);

 protected:
  virtual void SuperAwake();
  virtual void SuperStart();
  virtual void SuperDestroy() {}

 private:
  void Awake() override { SuperAwake(); }
  void Start() override { SuperStart(); }
  void OnDestroy() override;

  bool IsClosed() const { return !Canvas || (DrawFinish && !m_whenDrawFinishCanContinueDraw); }
  bool PaintAt(Vector2 screenPoint);
  void PaintUnderFinger(const DragObject& sender, const TouchNormalCall& callback);
  void PaintAtTool(const Ref<GameObject>& point, const TouchNormalCall& callback);

  std::string m_cleanFile = "UI/SceneTexture/Clean";
  std::string m_mainFile;
  std::string m_targetFile;
  Ref<engine::Material> m_canvasMaterial;
  Ref<engine::Material> m_paintMaterial;
  int m_canvasMaterialInitRenderQueue = 0;
  bool m_whenDrawFinishCanContinueDraw = true;
  bool m_isDoMaterialAlpha = false;
  bool m_contact = false;  ///< This drag has stamped.
  Vector2 m_paintBrushSize;
  WipeGrid m_wipeGrid;
};

/// Decides when a painting is finished: sooner once the tool is let go than while it moves.
struct PaintFinishSettle {
  enum class SettleType { Type1st };

  static constexpr int s_beforeFinish = -1;  ///< Finished earlier, or no verdict.
  static constexpr int s_notFinish = 0;
  static constexpr int s_finish = 1;

  float m_max = 1;
  float m_mid = 0.85f;  ///< Enough while the tool moves.
  float m_min = 0.7f;   ///< Enough once it is released.
  SettleType Type = SettleType::Type1st;
  bool AllPixel = false;

  int GetFinishUtil(const Ref<RendererUtil>& renderer, bool isMoving) const;
  int GetFinish1nd(const Ref<RendererUtil>& renderer, bool isMoving) const;
};

}  // namespace playpen
