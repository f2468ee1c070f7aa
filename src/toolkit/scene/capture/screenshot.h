#pragma once

#include <set>

#include "engine/render/camera.h"
#include "engine/widgets/widget.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Saves what the camera on its object sees as a PNG file. The camera's viewport starts at the screen's left
/// edge and has its full height; the camera draws only for a capture.
class ScreenshotRecorder : public Component {
 public:
  // In units of the design, which is 768 high. Read once, when the component wakes.
  int CaptureWidth = 450;
  int CaptureHeight = 500;
  std::string fileName = "plumTart";  ///< The full path of the next file.

  /// Captures at the end of this frame, into the file that `fileName` names now.
  void CaptureScreen() { StartRoutine(Capture(fileName)); }
  /// Nothing is captured after this.
  void realeaseShot() { m_captureSize.reset(); }
  /// Whether a capture has written `path` since this was last asked of it.
  bool TakeWritten(const std::string& path);

  static void Describe(ClassBuilder<ScreenshotRecorder>& type);

 private:
  void Awake() override;
  void AddBackgroundCamera(std::string name, const Color& background) const;
  Routine Capture(std::string path);

  Ref<engine::Camera> m_camera;
  std::optional<Vector2> m_captureSize;  ///< In whole screen pixels; none while no capture can be made.
  std::multiset<std::string> m_written;  ///< Files written whose shots have not been reported yet.
};

/// Takes shots of the area that a widget marks, names their files and tells scripts. It must come before its
/// recorder for the widget's size to count.
class ScreenshotAdapter : public Component {
 public:
  enum class SearchFileNumberType {
    ReadFile = 1,     ///< The first number whose file does not exist.
    FromEvent,        ///< The answer of `OnGetSavePhotoIndex`.
    PlayerPrefsRead,  ///< No number.
  };
  using EventNotifyScreenShot = Delegate<void(Ref<ScreenshotAdapter>, Ref<ScreenshotRecorder>)>;
  using EventGetSavePhotoIndex = Delegate<int(Ref<ScreenshotAdapter>, Ref<ScreenshotRecorder>)>;

  std::string m_folderPath;  ///< Below the persistent data folder.
  std::string m_fileName;
  SearchFileNumberType m_searchFileNumberType = SearchFileNumberType::ReadFile;
  bool m_makeNameByFileIndex = false;
  Ref<ScreenshotRecorder> m_recorder;
  Ref<engine::Widget> m_shotWidget;

  EventNotifyScreenShot OnBeforeShot;
  /// Raised once the file has been written, and only then.
  EventNotifyScreenShot OnAfterShot;
  EventGetSavePhotoIndex OnGetSavePhotoIndex;

  void ScreenShot();
  /// A running number is never one whose file exists, nor one that a shot of this frame is still to write.
  std::string GetFileSavePath();
  /// At the end of the frame, raises `OnAfterShot` if the recorder has written the file that it names now.
  Routine IEScreenShotClose() { return ReportShot(m_recorder ? m_recorder->fileName : ""); }

  static void Describe(ClassBuilder<ScreenshotAdapter>& type);

 private:
  void Awake() override;
  void OnDestroy() override;
  Routine ReportShot(std::string path);
};

}  // namespace playpen
