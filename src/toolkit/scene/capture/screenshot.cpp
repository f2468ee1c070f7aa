/*
 * Turns a strip at the left edge of the screen into a PNG file and tells scripts when the file is
 * there. ScreenshotAdapter picks the size and the file name; ScreenshotRecorder renders its camera
 * into a texture and saves the area asked for. A shot runs as three routines started together,
 * which must resume in that order: the capture writes the file, the report raises OnAfterShot, and
 * the last gives the name back. Names still to be written sit in a slot that adapters share, so
 * two shots of one frame can take different numbers.
 */
#include "toolkit/scene/capture/screenshot.h"

#include <set>

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/device/screen.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "foundation/extensions.h"
#include "shell/utils/album.h"
#include "shell/utils/files.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {
namespace {

namespace Screen = engine::Screen;

constexpr Vector2 kDesignSize{1363, 768};
constexpr float kWideAspect = 1.7777778f;
constexpr int kDepthBits = 24;

/// The names handed to shots whose files are not written yet. A numbering that a script chooses, or none, may
/// hand a name out twice.
struct PendingNames {
  std::multiset<std::string> paths;
};

/// A file name that a shot has been given, held until the file has been written or, without a recorder, never
/// will be.
class PendingName {
 public:
  explicit PendingName(std::string path) : m_path(std::move(path)) {
    // Read from m_path, because `path` has been moved from by now.
    Slot<PendingNames>().paths.insert(*m_path);
  }
  // A moved optional would stay engaged and release the name a second time, so the source is
  // emptied outright.
  PendingName(PendingName&& other) noexcept : m_path(std::exchange(other.m_path, std::nullopt)) {}
  PendingName& operator=(PendingName&&) = delete;
  ~PendingName() {
    // A routine may outlive the state of the run.
    PendingNames* names = engine::ExistingSlot<PendingNames>();
    if (!m_path || !names) return;
    // Erasing by iterator drops one entry; erasing by key would also drop the equal name of
    // another shot.
    if (const auto found = names->paths.find(*m_path); found != names->paths.end()) names->paths.erase(found);
  }

 private:
  std::optional<std::string> m_path;
};

bool IsPending(const std::string& path) {
  const PendingNames* names = engine::ExistingSlot<PendingNames>();
  return names && names->paths.contains(path);
}

/// Started after the shot's own routines, so that it ends after them.
Routine HoldUntilWritten(PendingName /*name*/) {
  co_await WaitForEndOfFrame();
}

}  // namespace

void ScreenshotRecorder::Awake() {
  const Vector2 screen(Screen::width(), Screen::height());
  m_camera = GetComponent<engine::Camera>();
  if (!m_camera) {
    Log::Error(
        "{}: its ScreenshotRecorder has no Camera on the same object to capture with, so its shots write "
        "no file",
        Extensions::GetHierarchyPath(gameObject()));
    return;
  }
  m_camera->SetEnabled(false);
  Rect viewport = m_camera->rect();
  // A fraction of the screen's width, worked out for 16:9 and scaled to the real aspect. With
  // CaptureWidth 450 it is 0.330 at 1920x1080 and 0.293 at 2160x1080, about 634 pixels both times.
  viewport.width = CaptureWidth / kDesignSize.x * kWideAspect / (screen.x / screen.y);
  m_camera->SetRect(viewport);

  AddBackgroundCamera("White Background Camera", engine::kWhite);
  AddBackgroundCamera("Black Background Camera", engine::kBlack);

  // Set last and only with a camera, so its presence tells Capture that m_camera can be used. On a
  // screen 1080 high the factor is 1.40625, and 450 by 500 becomes 632 by 703 after truncation.
  m_captureSize = glm::trunc(Vector2(CaptureWidth, CaptureHeight) * (screen.y / kDesignSize.y));
  Log::Info("Screen.width:{}Screen.height:{}", Screen::width(), Screen::height());
}

void ScreenshotRecorder::AddBackgroundCamera(std::string name, const Color& background) const {
  const auto camera = GameObject::Create(std::move(name), transform())->AddComponent<engine::Camera>();
  camera->CopyFrom(*m_camera);
  camera->SetBackgroundColor(background);
  camera->SetEnabled(false);
}

Routine ScreenshotRecorder::Capture(std::string path) {
  co_await WaitForEndOfFrame();
  // Tested after the wait, so a realeaseShot later in the same frame still cancels the shot.
  if (!m_captureSize) co_return;

  const auto target = New<engine::RenderTexture>(Screen::width(), Screen::height(), kDepthBits);
  m_camera->RenderInto(target);
  const Rect centred{0, std::trunc((Screen::height() - m_captureSize->y) / 2), m_captureSize->x,
                     m_captureSize->y};
  // A capture taller than the screen starts at a negative y. Cutting it to the target keeps
  // ReadPixels inside the target and gives the texture the size that is really read.
  const Rect area = centred.Intersection(engine::Graphics::AreaOf(target));
  const auto shot = New<engine::Texture2D>(area.width, area.height, engine::TextureFormat::RGB24);
  shot->ReadPixels(target, area);
  QVUtils::SaveTextureToDisk(*shot, path);
  // Noted once the save call has returned; ReportShot looks for this entry.
  m_written.insert(std::move(path));
}

// Uses up one entry, so two shots written to the same path can be reported once each.
bool ScreenshotRecorder::TakeWritten(const std::string& path) {
  const auto found = m_written.find(path);
  if (found == m_written.end()) return false;
  m_written.erase(found);
  return true;
}

void ScreenshotRecorder::Describe(ClassBuilder<ScreenshotRecorder>& type) {
  type.Field("CaptureWidth", &ScreenshotRecorder::CaptureWidth)
      .Field("CaptureHeight", &ScreenshotRecorder::CaptureHeight)
      .Field("fileName", &ScreenshotRecorder::fileName)
      .Method("CaptureScreen", &ScreenshotRecorder::CaptureScreen)
      .Method("realeaseShot", &ScreenshotRecorder::realeaseShot);
}

void ScreenshotAdapter::Awake() {
  if (!m_recorder) m_recorder = GetComponent<ScreenshotRecorder>();
  if (!m_shotWidget) return;
  transform()->SetPosition(m_shotWidget->transform()->position());
  if (!m_recorder) return;
  const Vector3 size = GameUtils::GetWidgetSize2D(m_shotWidget->gameObject(), true);
  // The cast drops fractions: a widget 449.8 wide gives 449.
  m_recorder->CaptureWidth = static_cast<int>(size.x);
  m_recorder->CaptureHeight = static_cast<int>(size.y);
}

void ScreenshotAdapter::OnDestroy() {
  // Captures still waiting for the end of the frame then find no size and write nothing.
  if (m_recorder) m_recorder->realeaseShot();
}

void ScreenshotAdapter::ScreenShot() {
  if (!m_recorder) return;
  OnBeforeShot(this, m_recorder);
  // Settled after OnBeforeShot, so a handler that changes m_fileName or m_folderPath is in time,
  // while a fileName that it gives the recorder is overwritten here.
  m_recorder->fileName = GetFileSavePath();
  // Routines resume in the order of their start, so the file is there when the second one runs, and the
  // name is held until then.
  m_recorder->CaptureScreen();
  StartRoutine(ReportShot(m_recorder->fileName));
  StartRoutine(HoldUntilWritten(PendingName(m_recorder->fileName)));
}

std::string ScreenshotAdapter::GetFileSavePath() {
  const std::string folder = QVUtils::GetWritableFolderPath(m_folderPath);
  const auto pathWith = [&](const std::string& number) {
    const std::string name = m_fileName + number;
    return folder + "/" + name + (text::Contains(name, ".png") ? "" : ".png");
  };

  if (m_makeNameByFileIndex && m_searchFileNumberType == SearchFileNumberType::ReadFile) {
    // Counts from 1 at each call, so gaps are filled: with shot1.png and shot3.png on disk the
    // next name is shot2.png, and a second shot in that frame gets shot4.png.
    int number = 1;
    const auto isTaken = [](const std::string& path) {
      return engine::io::FileExists(path) || IsPending(path);
    };
    while (isTaken(pathWith(std::to_string(number)))) ++number;
    return pathWith(std::to_string(number));
  }
  // Without a listener the name gets no number, as with PlayerPrefsRead.
  if (m_makeNameByFileIndex && m_searchFileNumberType == SearchFileNumberType::FromEvent &&
      OnGetSavePhotoIndex) {
    return pathWith(std::to_string(OnGetSavePhotoIndex(this, m_recorder)));
  }
  return pathWith("");
}

// After the capture, which resumes first: a shot that wrote no file is not reported as taken.
Routine ScreenshotAdapter::ReportShot(std::string path) {
  co_await WaitForEndOfFrame();
  // Taking the entry keeps the report single: if IEScreenShotClose runs for the same shot, the
  // routine that resumes first raises the event and the other logs the warning.
  if (!m_recorder || !m_recorder->TakeWritten(path)) {
    Log::Warning("{}: the shot wrote no file {}, so OnAfterShot is not raised",
                 Extensions::GetHierarchyPath(gameObject()), path);
    co_return;
  }
  OnAfterShot(this, m_recorder);
}

void ScreenshotAdapter::Describe(ClassBuilder<ScreenshotAdapter>& type) {
  type.Field("m_folderPath", &ScreenshotAdapter::m_folderPath)
      .Field("m_fileName", &ScreenshotAdapter::m_fileName)
      .Field("m_searchFileNumberType", &ScreenshotAdapter::m_searchFileNumberType)
      .Field("m_makeNameByFileIndex", &ScreenshotAdapter::m_makeNameByFileIndex)
      .Field("m_recorder", &ScreenshotAdapter::m_recorder)
      .Field("m_shotWidget", &ScreenshotAdapter::m_shotWidget)
      .Note(
          "The widget that marks the area to capture. When the adapter is created it moves to the widget and "
          "gives the recorder the widget's size, its scale included, as `CaptureWidth` and `CaptureHeight`. "
          "Without one the adapter stays where its template puts it, and the recorder captures its own "
          "`CaptureWidth` by `CaptureHeight` (450 by 500 unless the template says otherwise), in units of a "
          "screen 768 high, from the left edge of the screen and centred from top to bottom. Either way the "
          "widget is read once, at creation: setting it later changes nothing.")
      .Event("OnBeforeShot", &ScreenshotAdapter::OnBeforeShot)
      .Event("OnAfterShot", &ScreenshotAdapter::OnAfterShot)
      .Event("OnGetSavePhotoIndex", &ScreenshotAdapter::OnGetSavePhotoIndex)
      .Method("ScreenShot", &ScreenshotAdapter::ScreenShot)
      .Method("GetFileSavePath", &ScreenshotAdapter::GetFileSavePath)
      .Method("IEScreenShotClose", &ScreenshotAdapter::IEScreenShotClose);
}

}  // namespace playpen
