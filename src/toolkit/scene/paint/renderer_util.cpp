/*
 * Turns the begin, move and end of a drag into stamps on the canvas, measures progress and keeps a
 * baked copy of the picture. A stamp goes from the finger or the tool's collision point through
 * PaintAt to the canvas; for a tool it also wipes the pixel grid that two of the settlements
 * measure by. At the end of a drag the result is baked into SavedTexture, from which a later
 * cleaning drag can go on. PaintFinishSettle reads the progress and gives the verdict. The canvas,
 * its materials and the copy are fetched in SuperAwake, so the rest relies on that having run.
 */
#include "toolkit/scene/paint/renderer_util.h"

#include "engine/asset/resources.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/touch_camera.h"
#include "shell/utils/album.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/game_utils/objects.h"

namespace playpen {

using engine::Texture2D;
using engine::TouchCamera;

void RendererUtil::SuperAwake() {
  Canvas = GetComponent<CanvasUtil>();
  if (Canvas) {
    // The default material has to be in place before the copy is modelled on its main texture and
    // before the material is cached below.
    Canvas->SetDefaultCanvasMaterial();
    SavedTexture = Canvas->NewTextureLike(CanvasUtil::kMainTex);
    m_canvasMaterial = Canvas->CanvasMaterial();
    m_paintMaterial = Canvas->PaintMaterial();
  }
  if (m_canvasMaterial) m_canvasMaterialInitRenderQueue = m_canvasMaterial->renderQueue();
  // Comes last, so that subscribers find the canvas, the materials and the saved copy ready.
  OnAwakeFinish(this);
}

void RendererUtil::SuperStart() {
  LoadPaintBrushSize();
  LoadTexturePixelColor();
  OnStartFinish(this);
}

void RendererUtil::OnDestroy() {
  // Dropped before the hook runs, so an override of SuperDestroy can no longer use the saved copy.
  SavedTexture = nullptr;
  SuperDestroy();
}

void RendererUtil::SetType(DrawType type) {
  m_drawType = type;
  if (!Canvas || type == DrawType::CleanEffect1) return;
  // The colour must be set before the clear, which fills the board with it. The coverage is kept.
  SetClearColor(engine::kWhite);
  ClearRender(false);
  Canvas->SaveTextureShader = CanvasUtil::mCanvasDrawColorShader;
}

// `All` answers true whatever the phase number; for the other moments an unknown phase gives
// false. Of the drag handlers here only OnBegin asks this itself.
bool RendererUtil::IsNeedDraw(int phase) const {
  using enum DrawMomentType;
  const DrawMomentType moment = m_drawMoment;
  if (moment == All) return true;
  if (phase == kBegin) return moment == Begin || moment == BeginAndMoving || moment == BeginAndEnd;
  if (phase == kMoving) return moment == Moving || moment == BeginAndMoving || moment == MovingAndEnd;
  return phase == kEnd && (moment == End || moment == BeginAndEnd || moment == MovingAndEnd);
}

// Starts a drag. When the finger colours and this first touch stamps, the callback runs twice:
// once for the stamp and once at the end, which is reached whether or not anything was painted.
void RendererUtil::OnBegin(const Ref<DragObject>& sender, bool useSaved, const TouchNormalCall& callback) {
  if (IsClosed()) return;
  m_contact = false;
  if (m_drawType == DrawType::DrawColor2 && IsNeedDraw(kBegin)) PaintUnderFinger(*sender, callback);
  if (m_drawType == DrawType::CleanEffect1 && Saved && useSaved && m_canvasMaterial) {
    // The saved copy already holds the earlier wiping, so it becomes the main picture and the
    // board starts empty. Clearing with false keeps the canvas's coverage, and with it the
    // progress made so far.
    m_canvasMaterial->SetMainTexture(SavedTexture);
    ClearRender(false);
  }
  callback();
}

void RendererUtil::OnMoving(const Ref<DragObject>& sender, const TouchNormalCall& callback,
                            const Ref<GameObject>& collisionPos) {
  if (IsClosed()) return;
  // The finger needs no collision point, so `collisionPos` is ignored here. The tool types paint
  // nothing when no point is found.
  if (m_drawType == DrawType::DrawColor2) return PaintUnderFinger(*sender, callback);

  const auto point = collisionPos
                         ? collisionPos
                         : GameUtils::FindGameObjectStartWith(sender->gameObject(), "collision",
                                                              GameUtils::StringSearchType::StartWith, "/");
  if (point) PaintAtTool(point, callback);
}

void RendererUtil::OnEnd(const Ref<DragObject>&, SaveUse saveTexture, const TouchNormalCall& callback) {
  if (IsClosed()) return;
  // Adds up over drags: one that never touched the picture does not undo a true from an earlier
  // one. It is set before the callback, which can therefore rely on it.
  Saved |= m_contact;
  Canvas->Save2Texture(SavedTexture, saveTexture);
  callback();
  m_contact = false;
}

void RendererUtil::OnGoBack(const Ref<DragObject>&, const TouchNormalCall& callback) const {
  if (!DrawFinish) callback();
}

// Needs a canvas; OnBegin and OnMoving see to that with IsClosed. False means that nothing was
// stamped or that the canvas is gone, and in both cases the callers must stop.
bool RendererUtil::PaintAt(Vector2 screenPoint) {
  const bool stamped =
      Canvas->DrawPoint(TouchCamera::mainCamera()->ScreenPointToRay(screenPoint), DrawColor, DrawScale);
  return stamped && Canvas;  // A subscriber of the canvas may have destroyed it.
}

void RendererUtil::PaintUnderFinger(const DragObject& sender, const TouchNormalCall& callback) {
  const auto touch = TouchCamera::currentTouch();
  // Only the touch that holds the sender may paint, so a second finger leaves no marks. The order
  // of the tests matters, as PaintAt already stamps.
  if (!touch || touch->id != sender.TouchID() || !PaintAt(touch->position)) return;
  callback();
  m_contact = true;
}

void RendererUtil::PaintAtTool(const Ref<GameObject>& point, const TouchNormalCall& callback) {
  const Vector3 position = point->transform()->position();
  if (!PaintAt(TouchCamera::mainCamera()->WorldToScreenPoint(position))) return;
  m_contact = true;
  // Wipes before the callback, so that progress read there includes this stamp.
  PixelSettle(position);
  callback();
  // Cleared after the callback, which still sees true on the very first stamp.
  FristUse = false;
}

void RendererUtil::ClearRender(bool sign) {
  if (Canvas) sign ? Canvas->Clear() : Canvas->ClearDrawRender();
}

// Builds a new wipe grid from the reference picture, which forgets the pixels wiped so far. The
// canvas settlements need no grid, and a picture that is not a Texture2D leaves the old one in
// place.
void RendererUtil::LoadTexturePixelColor() {
  const bool byMain = m_settlement == SettlementType::MainTextureColor;
  if (!m_canvasMaterial || (!byMain && m_settlement != SettlementType::TargetTextureColor)) return;
  const auto picture = m_canvasMaterial->GetTexture(byMain ? CanvasUtil::kMainTex : CanvasUtil::kTargetTex);
  if (const auto readable = picture.As<Texture2D>()) LoadTexture2DPixelArray(*readable);
}

// Keeps the former size when the brush is missing or is not a Texture2D.
Vector2 RendererUtil::LoadPaintBrushSize() {
  if (Canvas && Canvas->PaintBrush.As<Texture2D>()) m_paintBrushSize = Canvas->PaintBrush->size();
  return m_paintBrushSize;
}

float RendererUtil::PixelSettle(Vector3 worldPosition) {
  // The surface is a unit square around the object's origin.
  const Vector2 uv = Vector2(transform()->InverseTransformPoint(worldPosition)) + 0.5f;
  // Uses the same half size as a stamp, corrected by `m_pixelDrawFix`: a 32 pixel brush at scale 2
  // with a fix of 1 reaches 32 each way. A local point of (0.25, -0.5) has become (0.75, 0) above.
  m_wipeGrid.Wipe(uv, m_paintBrushSize * DrawScale * m_pixelDrawFix / 2.f);
  return GetFillPercentage();
}

// A finished renderer reports 1 even if some of the picture is left. `isAll` makes no difference
// when the canvas does the measuring.
float RendererUtil::GetDrawPercentage(bool isAll) const {
  if (DrawFinish) return 1;
  if (m_settlement == SettlementType::DrawTextureColor || m_settlement == SettlementType::Canvas) {
    return Canvas ? Canvas->GetDrawPercentage() : 0;
  }
  return isAll ? m_wipeGrid.remainingShare() : m_wipeGrid.wipedShare();
}

void RendererUtil::SetMainTextureFile(const std::string& path, bool loadPixel) {
  m_mainFile = path;
  if (!Canvas) return;
  // Must come first: the new copy is modelled on this texture, and the pixel grid is read from it
  // through the material.
  Canvas->SetMainTexture(path);
  if (const auto copy = Canvas->NewTextureLike(CanvasUtil::kMainTex)) {
    SavedTexture = copy;
    Saved = false;  // Or the next drag would go on from the empty copy, and the picture would vanish.
  }
  if (loadPixel && m_settlement == SettlementType::MainTextureColor) LoadTexturePixelColor();
}

void RendererUtil::SetTargetTextureFile(const std::string& path, bool loadPixel) {
  m_targetFile = path;
  if (Canvas) Canvas->SetTargetTexture(path);
  if (loadPixel && m_settlement == SettlementType::TargetTextureColor) LoadTexturePixelColor();
}

// Asks the canvas for the texture in use and not for the path last set, so the two can differ.
std::string RendererUtil::GetTargetTextureFile() const {
  const auto target = Canvas ? Canvas->CanvasTexture(CanvasUtil::kTargetTex) : nullptr;
  return target ? target->name() : "";
}

void RendererUtil::SetCanvasMaterialShader(const std::string& shader, int renderQueue) {
  if (m_canvasMaterial) m_canvasMaterial->SetShader(engine::Shader::Find(shader));
  // The queue is set after the shader, so the given value is the one that stays.
  SetCanvasMaterialRenderQueue(renderQueue);
}

// Without a material it answers 0, which a caller cannot tell from a real previous queue of 0.
int RendererUtil::SetCanvasMaterialRenderQueue(int renderQueue) {
  if (!m_canvasMaterial) return 0;
  const int previous = m_canvasMaterial->renderQueue();
  m_canvasMaterial->SetRenderQueue(renderQueue);
  return previous;
}

void RendererUtil::SetPainBrush(const std::string& path, const std::string& shader) {
  if (!Canvas) return;
  Canvas->PaintBrush = engine::Resources::Load<engine::Texture>(path);
  // The wiped rectangle is derived from the brush size, so it has to follow the new brush.
  LoadPaintBrushSize();
  if (!m_paintMaterial) return;
  Canvas->PaintShader = shader;
  Canvas->SetPaintBrushShader(shader);
}

void RendererUtil::SetClearColor(const Color& color) {
  if (Canvas) Canvas->ClearColor = color;
}

void RendererUtil::SetDrawScale(Vector2 scale, bool considerScale, bool baseOnX) {
  DrawScale = scale;
  const Vector3 stretch = transform()->localScale();
  if (!considerScale || stretch.x == 0 || stretch.y == 0) return;
  // On an object stretched to (4, 2) the ratio is 2, so a scale of (2, 2) becomes (2, 4) based on
  // x, or (1, 2) based on y. The absolute value keeps a mirrored object from giving a negative
  // scale; an axis of zero has left the scale uncorrected above.
  const float ratio = std::abs(stretch.x / stretch.y);
  DrawScale = baseOnX ? Vector2(scale.x, scale.y * ratio) : Vector2(scale.x / ratio, scale.y);
}

void RendererUtil::SaveTexture2File(const std::string& path, SaveUse use, bool saveResultOnce,
                                    bool endOfFrame) {
  if (endOfFrame) {
    StartRoutine(IESaveTexture2File(path, use, saveResultOnce));
  } else if (SavedTexture) {
    if (saveResultOnce && Canvas) Canvas->Save2Texture(SavedTexture, use);
    QVUtils::SaveTextureToDisk(*SavedTexture, path);
  }
}

// Takes the path by value because the routine goes on after its caller has returned. It then calls
// SaveTexture2File with `endOfFrame` false, or it would start itself again without end.
Routine RendererUtil::IESaveTexture2File(std::string path, SaveUse use, bool saveResultOnce) {
  co_await WaitForEndOfFrame();
  SaveTexture2File(path, use, saveResultOnce, false);
}

void RendererUtil::DoMaterialAlpha(float seconds, float end, engine::Ease ease, bool onlyNotDo) {
  if (!m_canvasMaterial || (onlyNotDo && m_isDoMaterialAlpha)) return;
  m_isDoMaterialAlpha = true;
  // Starts from the present alpha, so the picture does not jump when the fade begins.
  engine::tween::Value(GetMaterialAlpha(), end, seconds,
                       {this, [this](float alpha) { SetMaterialAlpha(alpha); }})
      ->SetEase(ease)
      ->OnComplete({this, [this] { m_isDoMaterialAlpha = false; }});
}

bool RendererUtil::SetMaterialAlpha(float alpha) {
  if (m_canvasMaterial) m_canvasMaterial->SetColor(m_canvasMaterial->color().WithAlpha(alpha));
  return static_cast<bool>(m_canvasMaterial);
}

// `m_drawMoment` is bound under two names, and both reach the same field.
void RendererUtil::Describe(ClassBuilder<RendererUtil>& type) {
  type.Field("m_drawType", &RendererUtil::m_drawType)
      .Field("m_drawMoment", &RendererUtil::m_drawMoment)
      .Field("m_settlement", &RendererUtil::m_settlement)
      .Field("m_pixelDrawFix", &RendererUtil::m_pixelDrawFix)
      .Field("m_cleanFile", &RendererUtil::m_cleanFile, kSaved)
      .Field("m_whenDrawFinishCanContinueDraw", &RendererUtil::m_whenDrawFinishCanContinueDraw, kSaved)
      .Field("DrawColor", &RendererUtil::DrawColor)
      .Field("DrawScale", &RendererUtil::DrawScale)
      .Field("DrawMoment", &RendererUtil::m_drawMoment, kScript)
      .Field("Canvas", &RendererUtil::Canvas, kScript)
      .Field("SavedTexture", &RendererUtil::SavedTexture, kScript)
      .Field("Saved", &RendererUtil::Saved, kScript)
      .Field("DrawFinish", &RendererUtil::DrawFinish, kScript)
      .Field("FristUse", &RendererUtil::FristUse, kScript)
      .Event("OnAwakeFinish", &RendererUtil::OnAwakeFinish)
      .Event("OnStartFinish", &RendererUtil::OnStartFinish)
      .Property("Type", &RendererUtil::Type, &RendererUtil::SetType)
      .Property("CanvasMaterial", &RendererUtil::CanvasMaterial)
      .Property("PaintMaterial", &RendererUtil::m_paintMaterial)
      .Property("MainTextureFile", &RendererUtil::m_mainFile)
      .Property("TargetTextureFile", &RendererUtil::m_targetFile)
      .Property("CanvasMaterialInitRenderQueue", &RendererUtil::m_canvasMaterialInitRenderQueue)
      .Method("IsNeedDraw", &RendererUtil::IsNeedDraw)
      .Method("OnBegin", &RendererUtil::OnBegin)
      .Method("OnMoving", &RendererUtil::OnMoving)
      .Defaults({nullptr})
      .Method("OnEnd", &RendererUtil::OnEnd)
      .Method("OnGoBack", &RendererUtil::OnGoBack)
      .Method("ClearRender", &RendererUtil::ClearRender)
      .Method("LoadTexturePixelColor", &RendererUtil::LoadTexturePixelColor)
      .Method("LoadTexture2DPixelArray", &RendererUtil::LoadTexture2DPixelArray)
      .Method("LoadPaintBrushSize", &RendererUtil::LoadPaintBrushSize)
      .Method("GetFillPercentage", &RendererUtil::GetFillPercentage)
      .Method("PixelSettle", &RendererUtil::PixelSettle)
      .Method("GetDrawPercentage", &RendererUtil::GetDrawPercentage)
      .Method("SetMainTextureFile", &RendererUtil::SetMainTextureFile)
      .Method("SetTargetTextureFile", &RendererUtil::SetTargetTextureFile)
      .Method("GetTargetTextureFile", &RendererUtil::GetTargetTextureFile)
      .Method("SetTragetTexture2Clean", &RendererUtil::SetTragetTexture2Clean)
      .Method("SetCanvasMaterialShader", &RendererUtil::SetCanvasMaterialShader)
      .Method("SetCanvasMaterialRenderQueue", &RendererUtil::SetCanvasMaterialRenderQueue)
      .Method("SetCanvasMaterialRenderQueue2Init", &RendererUtil::SetCanvasMaterialRenderQueue2Init)
      .Method("SetPainBrush", &RendererUtil::SetPainBrush)
      .Method("SetClearColor", &RendererUtil::SetClearColor)
      .Method("SetDrawScale", &RendererUtil::SetDrawScale)
      .Method("SaveTexture2File", &RendererUtil::SaveTexture2File)
      .Method("IESaveTexture2File", &RendererUtil::IESaveTexture2File)
      .Method("DoMaterialAlpha", &RendererUtil::DoMaterialAlpha)
      .Method("GetMaterialAlpha", &RendererUtil::GetMaterialAlpha)
      .Method("SetMaterialAlpha", &RendererUtil::SetMaterialAlpha);
}

int PaintFinishSettle::GetFinishUtil(const Ref<RendererUtil>& renderer, bool isMoving) const {
  // A type without a rule gets -1, which UtilPaintFinish neither reports nor counts as unfinished.
  return Type == SettleType::Type1st ? GetFinish1nd(renderer, isMoving) : s_beforeFinish;
}

int PaintFinishSettle::GetFinish1nd(const Ref<RendererUtil>& renderer, bool isMoving) const {
  if (!renderer) return s_notFinish;
  // Has to come before the progress is read: a finished renderer reports 1 and would be announced
  // as newly finished on each call.
  if (renderer->DrawFinish) return s_beforeFinish;
  const float progress = renderer->GetDrawPercentage(AllPixel);
  Log::Info("{}", progress);
  // With the default limits a progress of 0.75 is enough once the tool is released (0.7) but not
  // while it moves (0.85). `m_max` caps both: at 0.5, half is enough in either case.
  return progress >= std::min(m_max, isMoving ? m_mid : m_min) ? s_finish : s_notFinish;
}

}  // namespace playpen
