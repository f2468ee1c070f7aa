#pragma once

#include "engine/render/camera.h"

/// The last screenshot: taking it, cutting it, stamping it and saving it. It belongs to these functions,
/// which reuse or destroy it at the next capture. A file that cannot be written throws.
namespace playpen::QVUtils {

/// As a culling mask: draw the layers that the camera draws anyway.
inline constexpr int kOwnCullingMask = -1;

using EventAppendWatermarkOver = engine::Delegate<void(engine::Ref<engine::Texture2D> resultTexture)>;

/// The watermark job.
struct AppendWatermarkInfo : engine::Object {
  bool NeedAppendWatermark = false;  ///< Whether it is pending.
  float WaitTime = 0;                ///< Seconds left before the capture.
  engine::Ref<engine::GameObject> CurWatermarkTemp;
  engine::Ref<engine::Camera> raisedCamera;
  float UICameraDepth = 0;  ///< That camera's depth before the job.
  EventAppendWatermarkOver OnAppendWatermarkOver;

  static void Describe(engine::ClassBuilder<AppendWatermarkInfo>& type);
};

/// Renders a camera at the screen's size. `isTransparent` counts only when a new texture is needed: at first,
/// and when the size differs. The first form takes the main camera, and answers nothing without one.
engine::Ref<engine::Texture2D> CaptureScreen(bool isTransparent, int cullingMask = kOwnCullingMask);
engine::Ref<engine::Texture2D> CaptureScreen(engine::Camera& camera, bool isTransparent,
                                             int cullingMask = kOwnCullingMask);

/// Replaces the last screenshot with a part of the last camera render, cut to what was rendered.
engine::Ref<engine::Texture2D> ClipCaptureScreenTexture(int x, int y, int w, int h, bool isTransparent);

/// Takes a picture file or a URL as the last screenshot; nothing when it cannot be had within 3 seconds.
engine::Ref<engine::Texture2D> CaptureScreenFromFile(const std::string& fullPath);

engine::Ref<engine::Texture2D> GetLastScreenshotTexture2D();
/// Frees the texture and the render target; a screenshot from a file can still be saved.
void ReleaseLastScreenshot();

/// Copies the file that it came from, even once released, or writes it as PNG. False when there is none.
bool SaveLastScreenshot(const std::string& toFileNameFullPath);

/// After a capture: shows `watermarkTemplate`, captures the main camera again once `waitTime` has passed, and
/// hides it. Meanwhile the camera has `cameraDepth`. A new job replaces a pending one.
void AppendWatermarkTemplate(engine::GameObject& watermarkTemplate, EventAppendWatermarkOver callback,
                             float waitTime, int cameraDepth);
/// The same, giving `cameraDepth` to another camera. False when there has been no capture.
bool StartWatermarkJob(const engine::Ref<engine::Camera>& camera, engine::GameObject& watermarkTemplate,
                       EventAppendWatermarkOver callback, float waitTime, int cameraDepth);

/// One step of the watermark job; the app object calls it late in each frame.
void LateUpdate();

}  // namespace playpen::QVUtils
