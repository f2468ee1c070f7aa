/*
 * Takes, cuts, loads, saves and stamps one shared screenshot. A camera capture renders into
 * s_lastCSRender and reads the pixels into s_lastCSTexture; clipping reads that render again, so
 * it needs an earlier camera capture. A watermark job lasts several frames: StartWatermarkJob
 * shows the template and raises the camera, then LateUpdate counts down, captures again, restores
 * the scene and calls back.
 */
#include "shell/utils/capture.h"

#include "engine/device/screen.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "shell/describe.h"
#include "shell/utils/album.h"
#include "shell/utils/files.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;

constexpr int kDepthBits = 24;
// Applies to loading, and again to saving, which reads the source a second time.
constexpr double kLoadTimeoutSeconds = 3;

// A camera capture leaves render and texture but no file name; a loaded file leaves texture and
// name but no render.
struct Capture {
  Ref<RenderTexture> s_lastCSRender;
  Ref<Texture2D> s_lastCSTexture;
  std::optional<std::string> s_lastCSFromFileName;
  Ref<AppendWatermarkInfo> s_watermarkInfo = New<AppendWatermarkInfo>();

  bool hasRender() const { return s_lastCSRender && s_lastCSTexture; }
};

Capture& capture() {
  return Slot<Capture>();
}

bool HasRenderOrLog() {
  if (!capture().hasRender()) Log::Error("Please use CaptureScreen before call me!");
  return capture().hasRender();
}

// The new texture takes its place before the old one is destroyed. References that callers still
// hold to the old one are dead from here on.
void ReplaceScreenshot(Vector2 size, bool isTransparent) {
  const auto format = isTransparent ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  const auto texture = New<Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y), format);
  Destroy(std::exchange(capture().s_lastCSTexture, texture));
}

// The texture must already have the size of `area`; FitToScreen or ReplaceScreenshot sees to that.
Ref<Texture2D> ReadIntoScreenshot(const Rect& area) {
  const Ref<Texture2D> texture = capture().s_lastCSTexture;
  texture->ReadPixels(capture().s_lastCSRender, area);
  texture->Apply();
  return texture;
}

/// The target and the texture are kept between captures while they have the screen's size.
void FitToScreen(bool isTransparent) {
  Ref<RenderTexture>& target = capture().s_lastCSRender;
  if (!target || target->size() != Screen::size()) {
    Destroy(std::exchange(target, New<RenderTexture>(Screen::width(), Screen::height(), kDepthBits)));
  }
  // After a clip smaller than the screen the sizes differ, so the next full capture makes a new
  // texture in the format then asked for.
  const Ref<Texture2D> texture = capture().s_lastCSTexture;
  if (!texture || texture->isDoomed() || texture->size() != Screen::size())
    ReplaceScreenshot(Screen::size(), isTransparent);
}

/// Puts the scene back as it was before the job, and answers who was waiting for it.
EventAppendWatermarkOver EndWatermark(AppendWatermarkInfo& job) {
  // Each exchange empties its field, so ending a job that is idle or already ended changes no
  // camera and hides no template.
  if (const auto camera = std::exchange(job.raisedCamera, nullptr)) camera->SetDepth(job.UICameraDepth);
  job.NeedAppendWatermark = false;
  job.WaitTime = 0;
  if (const auto watermark = std::exchange(job.CurWatermarkTemp, nullptr)) watermark->SetActive(false);
  // Handed back and not called here, so the job is fully reset before the callback runs, and the
  // callback may start another one.
  return std::exchange(job.OnAppendWatermarkOver, nullptr);
}

Ref<Texture2D> CaptureWithWatermark() {
  // The render may have been released while the job was waiting.
  if (!capture().hasRender()) return nullptr;
  // Keeps the kind of the present screenshot: any format but RGB24 counts as transparent.
  return CaptureScreen(capture().s_lastCSTexture->format() != TextureFormat::RGB24);
}

// Makes a separate plain function for each field, whose address DescribeCapture can pass on.
template <auto Member>
auto& CaptureMember() {
  return capture().*Member;
}

}  // namespace

Ref<Texture2D> CaptureScreen(bool isTransparent, int cullingMask) {
  if (const auto camera = Camera::main()) return CaptureScreen(*camera, isTransparent, cullingMask);
  Log::Info("QVUtils CaptureScreen: not found the mainCamera.");
  return nullptr;
}

Ref<Texture2D> CaptureScreen(Camera& camera, bool isTransparent, int cullingMask) {
  // SaveLastScreenshot prefers a remembered file, so an old name would make it save that file and
  // not this capture.
  capture().s_lastCSFromFileName.reset();
  FitToScreen(isTransparent);
  const int ownMask = camera.cullingMask();
  if (cullingMask != kOwnCullingMask) camera.SetCullingMask(cullingMask);
  camera.RenderInto(capture().s_lastCSRender);
  // The changed mask is meant for this one render; left in place, it would alter what the camera
  // draws afterwards.
  camera.SetCullingMask(ownMask);
  return ReadIntoScreenshot(Graphics::AreaOf(capture().s_lastCSRender));
}

Ref<Texture2D> ClipCaptureScreenTexture(int x, int y, int w, int h, bool isTransparent) {
  if (!HasRenderOrLog()) return nullptr;
  const Vector2 corner(x, y);
  // On a render 1080 wide, x = 1000 with w = 200 is cut to 80, and the new texture is 80 wide.
  const Rect area = Graphics::AreaOf(capture().s_lastCSRender)
                        .Intersection(Rect::FromCorners(corner, corner + Vector2(w, h)));
  if (area.isEmpty()) {
    Log::Error("The rectangle ({}, {}, {}, {}) holds nothing of the captured screen", x, y, w, h);
    return nullptr;
  }
  // Comes after the checks, so a refused rectangle leaves the last screenshot as it was. The
  // render is not touched, and further clips can be cut from it.
  ReplaceScreenshot(area.size(), isTransparent);
  return ReadIntoScreenshot(area);
}

Ref<Texture2D> CaptureScreenFromFile(const std::string& fullPath) {
  // Happens before the read, so a failed load leaves no screenshot. The render goes too, and
  // clipping then needs a new camera capture.
  ReleaseLastScreenshot();
  const std::optional<std::string> bytes = ReadFileOrUrl(fullPath, kLoadTimeoutSeconds);
  if (bytes) capture().s_lastCSTexture = Texture2D::Decode(*bytes, {.name = fullPath});
  // Releasing keeps the former name, so a failed load has to clear it here.
  capture().s_lastCSFromFileName = capture().s_lastCSTexture ? std::optional(fullPath) : std::nullopt;
  return capture().s_lastCSTexture;
}

Ref<Texture2D> GetLastScreenshotTexture2D() {
  return capture().s_lastCSTexture;
}

void ReleaseLastScreenshot() {
  // The name of the file stays, so that the picture can still be saved from it.
  Destroy(std::exchange(capture().s_lastCSRender, nullptr));
  Destroy(std::exchange(capture().s_lastCSTexture, nullptr));
}

bool SaveLastScreenshot(const std::string& toFileNameFullPath) {
  const std::optional<std::string>& source = capture().s_lastCSFromFileName;
  // The bytes are copied as they are, without encoding them again. If the source can no longer be
  // read, the texture, if still held, is written instead.
  if (const auto bytes = source ? ReadFileOrUrl(*source, kLoadTimeoutSeconds) : std::nullopt) {
    io::WriteFile(toFileNameFullPath, *bytes);
    return true;
  }
  if (!capture().s_lastCSTexture) return false;
  SaveTextureToDisk(*capture().s_lastCSTexture, toFileNameFullPath);
  return true;
}

void AppendWatermarkTemplate(GameObject& watermarkTemplate, EventAppendWatermarkOver callback, float waitTime,
                             int cameraDepth) {
  StartWatermarkJob(Camera::main(), watermarkTemplate, std::move(callback), waitTime, cameraDepth);
}

bool StartWatermarkJob(const Ref<Camera>& camera, GameObject& watermarkTemplate,
                       EventAppendWatermarkOver callback, float waitTime, int cameraDepth) {
  const Ref<AppendWatermarkInfo> job = capture().s_watermarkInfo;
  // Must precede reading the depth below, or the raised depth of a pending job would be recorded
  // as the camera's own. The pending job's callback is dropped uncalled, even if the new job then
  // cannot start.
  EndWatermark(*job);
  if (!HasRenderOrLog()) return false;
  job->UICameraDepth = camera->depth();
  job->raisedCamera = camera;
  job->OnAppendWatermarkOver = std::move(callback);
  job->CurWatermarkTemp = &watermarkTemplate;
  job->WaitTime = waitTime;
  job->NeedAppendWatermark = true;
  camera->SetDepth(static_cast<float>(cameraDepth));
  watermarkTemplate.SetActive(true);
  return true;
}

void LateUpdate() {
  const Ref<AppendWatermarkInfo> job = capture().s_watermarkInfo;
  if (!job || !job->NeedAppendWatermark) return;
  // Zero still counts as waiting: with a `waitTime` of 0 the first call only subtracts the frame
  // time, and the capture comes in a later one. While the frame time is 0, the count stands still.
  if (job->WaitTime >= 0) {
    job->WaitTime -= Time::deltaTime();
    return;
  }
  // The capture has to come before EndWatermark, which hides the template.
  const Ref<Texture2D> stamped = CaptureWithWatermark();
  const EventAppendWatermarkOver onOver = EndWatermark(*job);
  if (stamped) onOver(stamped);
}

void AppendWatermarkInfo::Describe(ClassBuilder<AppendWatermarkInfo>& type) {
  type.Name("QVUtils.AppendWatermarkInfo")
      .Constructor<>()
      .Field("NeedAppendWatermark", &AppendWatermarkInfo::NeedAppendWatermark, kScript)
      .Field("WaitTime", &AppendWatermarkInfo::WaitTime, kScript)
      .Field("CurWatermarkTemp", &AppendWatermarkInfo::CurWatermarkTemp, kScript)
      .Field("UICameraDepth", &AppendWatermarkInfo::UICameraDepth, kScript)
      .Event("OnAppendWatermarkOver", &AppendWatermarkInfo::OnAppendWatermarkOver);
}

void DescribeCapture(StaticBuilder& type) {
  type.StaticField("s_lastCSRender", &CaptureMember<&Capture::s_lastCSRender>)
      .StaticField("s_lastCSTexture", &CaptureMember<&Capture::s_lastCSTexture>)
      .StaticField("s_lastCSFromFileName", &CaptureMember<&Capture::s_lastCSFromFileName>)
      .StaticField("s_watermarkInfo", &CaptureMember<&Capture::s_watermarkInfo>);
  // A function pointer carries no default arguments, so the mask's default is stated again for
  // scripts.
  type.Static("CaptureScreen", Overload<bool, int>(&CaptureScreen)).Defaults({kOwnCullingMask});
  type.Static("CaptureScreen", Overload<Camera&, bool, int>(&CaptureScreen)).Defaults({kOwnCullingMask});
  // Both forms of SaveLastScreenshot accept `isTransparent` and ignore it.
  type.Static("ClipCaptureScreenTexture", &ClipCaptureScreenTexture)
      .Static("CaptureScreenFromFile", &CaptureScreenFromFile)
      .Static("GetLastScreenshotTexture2D", &GetLastScreenshotTexture2D)
      .Static("ReleaseLastScreenshot", &ReleaseLastScreenshot)
      .Static("SaveLastScreenshot",
              [](Text path, bool /*isTransparent*/) { return SaveLastScreenshot(path); })
      .Static("SaveLastScreenshot",
              [](bool /*isTransparent*/) { return SaveLastScreenshotToTemporaryFolder(); })
      .Static("AppendWatermarkTemplate", &AppendWatermarkTemplate)
      .Static("LateUpdate", &LateUpdate);
}

}  // namespace playpen::QVUtils
