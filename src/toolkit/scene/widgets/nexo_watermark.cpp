/*
 * Puts watermarks on screenshots in two ways. One fills a template's texture widget with the last
 * screenshot once the watermark job has started; the other hangs a textured quad in front of the
 * main camera for the length of a single capture.
 */
#include "toolkit/scene/widgets/nexo_watermark.h"

#include "engine/asset/resources.h"
#include "engine/device/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/widgets/touch_camera.h"
#include "shell/utils/objects.h"
#include "toolkit/scene/widgets/nexo_tools.h"

namespace playpen::QVNEXOTools {

using namespace engine;

namespace {

constexpr const char* kQuadTemplate = "Prefabs/WaterMark3D";
// Keeps the quad just past the near plane, where it is not clipped and little can come in front of
// it.
constexpr float kBeyondNearPlane = 0.01f;

/// Puts a unit square, a child of the camera, into the corner of its view.
void PlaceInCorner(Transform& quad, const Camera& camera, Vector2 size) {
  const float distance = camera.nearClipPlane() + kBeyondNearPlane;
  const Vector2 pixels = Nexo2Pixel(size);
  // From the view's size, not from two world points, which are too close together to tell apart.
  const Vector2 worldSize = camera.ViewSizeAt(distance) / camera.pixelRect().size() * pixels;
  // The camera's own scale applies to its child as well, so it is divided out to leave the wanted
  // world size.
  quad.SetLocalScale(SafeDivide({worldSize, 1}, camera.transform()->lossyScale()));
  // The position is the quad's centre, so it lies half a size in from the right and bottom edges.
  // On a screen 1920 wide, 200 by 100 pixels centre at (1820, 50).
  quad.SetPosition(camera.ScreenToWorldPoint({Screen::size().x - pixels.x / 2, pixels.y / 2, distance}));
}

}  // namespace

Ref<TextureWidget> GetWatermarkTemplateTexture(const Ref<GameObject>& watermarkTemplate) {
  if (!watermarkTemplate) return nullptr;
  const auto widget = QVUtils::FindComponent<TextureWidget>(watermarkTemplate, "Texture");
  if (!widget) Log::Error("Error Watermark Template!");
  return widget;
}

void AppendWatermarkTemplate(GameObject& watermarkTemplate, QVUtils::EventAppendWatermarkOver callback,
                             float waitTime, int cameraDepth) {
  // Looked up first, so that no job starts for a template that cannot show the screenshot.
  const auto photo = GetWatermarkTemplateTexture(&watermarkTemplate);
  if (!photo) return;
  if (!QVUtils::StartWatermarkJob(TouchCamera::mainCamera(), watermarkTemplate, callback, waitTime,
                                  cameraDepth))
    return;
  const Ref<Texture2D> screenshot = QVUtils::GetLastScreenshotTexture2D();
  photo->SetMainTexture(screenshot);
  // Converted to UI units, so the widget covers as many screen pixels as the screenshot has.
  photo->SetSize(Pixel2Nexo(screenshot->size()));
}

Ref<Texture2D> CaptureScreenWithWaterMark3D(const std::string& texResPath, bool isTransparent,
                                            int cullingMask) {
  const auto picture = Resources::Load<Texture2D>(texResPath);
  if (!picture) throw Error("There is no built-in picture \"" + texResPath + "\"");
  const auto camera = Camera::main();
  // Without a main camera there is nothing to hang the quad on, so the capture is made without a
  // watermark.
  if (!camera) return QVUtils::CaptureScreen(isTransparent, cullingMask);

  const auto quad = QVUtils::InstantiatePrefab(kQuadTemplate, camera->gameObject());
  quad->GetComponent<MeshRenderer>()->material()->SetMainTexture(picture);
  PlaceInCorner(*quad->transform(), *camera, picture->size());
  const auto screenshot = QVUtils::CaptureScreen(isTransparent, cullingMask);
  // Removed at once and not at the end of the frame, so that nothing rendered later in this frame
  // shows it.
  DestroyImmediate(quad);
  return screenshot;
}

void DescribeWatermarks(StaticBuilder& type) {
  type.Static("AppendWatermarkTemplate", &AppendWatermarkTemplate)
      .Static("CaptureScreenWithWaterMark3D", &CaptureScreenWithWaterMark3D);
}

}  // namespace playpen::QVNEXOTools
