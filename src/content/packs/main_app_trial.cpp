#include "content/packs/main_app_trial.h"

#include <algorithm>

#include "content/download/game_downloader_manager.h"
#include "content/download/pack_comparison.h"
#include "content/packs/common.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene.h"

namespace playpen::MainAppTrial {
namespace {

namespace io = engine::io;
namespace Preferences = engine::Preferences;

constexpr char kOnTrialKey[] = "MainApp_OnTrial";
constexpr char kStartsKey[] = "MainApp_UnprovenStarts";
constexpr char kSetAsideKey[] = "MainApp_SetAside";
constexpr char kCutOffKey[] = "MainApp_CutOff";
/// In place of the count once a start has failed outright.
constexpr int kFailedOutright = -1;
/// Main apps remembered of each kind; a server goes back to an old version seldom.
constexpr size_t kRemembered = 8;
constexpr char kSeparator[] = ",";
constexpr char kFieldSeparator[] = ":";
/// The most that one frame adds to the clock of a trial, so that a pause in the background does not count.
constexpr double kLongestFrameSeconds = 1;

std::string InstalledFolder() {
  return Common::GetPackFileFullName(Common::PATH(), "", Common::MAINAPP);
}

/// Empty when the folder holds no configuration files.
std::string IdentityOf(const std::string& folder) {
  std::string identity;
  for (const char* file : Common::MAIN_CONFIG_NAME_ARRAY) {
    const std::string path = io::JoinPath(folder, file);
    if (!io::FileExists(path)) return "";
    identity += io::Md5OfFile(path);
  }
  return identity;
}

/// Empty when the installed main app is the built-in one, which nothing better stands by for.
std::string IdentityOnTrial() {
  const std::string identity = IdentityOf(InstalledFolder());
  if (identity == IdentityOf(Common::GetInitialFileFullName("", Common::MAINAPP))) return "";
  return identity;
}

std::vector<std::string> ReadList(const char* key) {
  std::vector<std::string> items = text::Split(Preferences::GetString(key), kSeparator);
  std::erase(items, "");
  return items;
}

void WriteList(const char* key, std::vector<std::string> items) {
  if (items.size() > kRemembered) items.erase(items.begin(), items.end() - kRemembered);
  Preferences::SetString(key, text::Join(items, kSeparator));
}

/// A main app that was set aside for starts cut short: how often, and for how many more starts, this one
/// included, it is not installed again. An entry of a bare identity may be installed again.
struct CutOff {
  std::string identity;
  int times = 1;
  int startsLeft = 0;

  static CutOff Read(const std::string& entry) {
    const std::vector<std::string> fields = text::Split(entry, kFieldSeparator);
    CutOff cutOff{fields[0]};
    if (fields.size() == 3) {
      cutOff.times = std::max(1, text::ParseInt(fields[1]).value_or(1));
      cutOff.startsLeft = std::clamp(text::ParseInt(fields[2]).value_or(0), 0, kLongestSpacing);
    }
    return cutOff;
  }

  std::string Written() const {
    return fmt::format("{}{}{}{}{}", identity, kFieldSeparator, times, kFieldSeparator, startsLeft);
  }
};

std::vector<CutOff> ReadCutOffs() {
  std::vector<CutOff> cutOffs;
  for (const std::string& entry : ReadList(kCutOffKey)) cutOffs.push_back(CutOff::Read(entry));
  return cutOffs;
}

void WriteCutOffs(const std::vector<CutOff>& cutOffs) {
  std::vector<std::string> entries;
  for (const CutOff& cutOff : cutOffs) entries.push_back(cutOff.Written());
  WriteList(kCutOffKey, entries);
}

void ForgetCutOff(const std::string& identity) {
  std::vector<CutOff> cutOffs = ReadCutOffs();
  if (std::erase_if(cutOffs, [&](const CutOff& cutOff) { return cutOff.identity == identity; }) > 0)
    WriteCutOffs(cutOffs);
}

/// A new start brings every main app set aside for starts cut short one start nearer to its next chance.
void CountDownCutOffs() {
  std::vector<CutOff> cutOffs = ReadCutOffs();
  for (CutOff& cutOff : cutOffs) cutOff.startsLeft = std::max(0, cutOff.startsLeft - 1);
  if (!cutOffs.empty()) WriteCutOffs(cutOffs);
}

/// 1, 2, 4 and so on up to `kLongestSpacing`: each time a main app's starts are cut short again, it waits
/// longer, and it is never refused for good, for it may be a good one whose slow start a child closed.
int SpacingAfter(int times) {
  constexpr int kLongestShift = 30;
  return std::min(1 << std::clamp(times - 1, 0, kLongestShift), kLongestSpacing);
}

void EndTrial() {
  Preferences::DeleteKey(kOnTrialKey);
  Preferences::DeleteKey(kStartsKey);
  Preferences::Save();
}

/// What an unfinished update of it left goes too, for it vouches for files that are gone.
void PutAside(const std::string& identity, bool hasFailedOutright) {
  if (hasFailedOutright) {
    std::vector<std::string> identities = ReadList(kSetAsideKey);
    identities.push_back(identity);
    WriteList(kSetAsideKey, identities);
    ForgetCutOff(identity);
    Log::Warning(
        "The installed main app failed to come up; it is set aside and the built-in one is used, and it is "
        "not installed again");
  } else {
    std::vector<CutOff> cutOffs = ReadCutOffs();
    auto found = std::ranges::find(cutOffs, identity, &CutOff::identity);
    if (found == cutOffs.end()) found = cutOffs.insert(cutOffs.end(), CutOff{identity, 0});
    found->startsLeft = SpacingAfter(++found->times);
    Log::Warning(
        "The installed main app was cut short in {} starts before it came up; it is set aside and the "
        "built-in one is used, and it may be installed again in {} starts",
        kUnprovenStarts, found->startsLeft);
    // The latest goes last, so that it is the last to be forgotten.
    std::rotate(found, found + 1, cutOffs.end());
    WriteCutOffs(cutOffs);
  }
  io::RemoveFolder(InstalledFolder());
  io::RemoveFolder(Common::GetCacheFileFullName("", Common::MAINAPP));
  io::RemoveFile(JournalPath(Common::MAINAPP));
  EndTrial();
}

/// Its own update may take long on a slow network, and the main app is doing its job meanwhile.
bool IsFetchingItsUpdate() {
  const auto manager = GameDownloaderManager::ExistingInstance();
  if (!manager) return false;
  const auto downloader = manager->GetDownloader(Common::MAINAPP);
  return downloader && !downloader->IsDone();
}

/// What watches the main app on trial in this run.
class Judge {
 public:
  Judge() {
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.Hook(engine::Phase::Update, [] { engine::Slot<Judge>().Tick(); });
    runtime.Hook(engine::Phase::Quit, [] { engine::Slot<Judge>().AtQuit(); });
    engine::Scenes::OnLoaded().Add([](const Ref<engine::Scene>&, engine::LoadSceneMode mode) {
      // An additive scene may be a part of the launch, but one in place of the first scene is what it hands
      // over to.
      if (mode == engine::LoadSceneMode::Single) Pass();
    });
  }

  /// From now on the main app of `identity`, or none when it is empty, is on trial.
  void Watch(const std::string& identity) {
    m_identity = identity;
    m_seconds = 0;
    m_hasComeUp = false;
  }
  const std::string& identity() const { return m_identity; }
  bool hasComeUp() const { return m_hasComeUp; }
  void HasComeUp() { m_hasComeUp = true; }

 private:
  bool IsWatching() const { return !m_identity.empty() && !m_hasComeUp && Preferences::HasKey(kOnTrialKey); }

  void Tick() {
    if (!IsWatching() || m_seconds >= kSecondsToComeUp || IsFetchingItsUpdate()) return;
    m_seconds += std::min<double>(engine::Time::unscaledDeltaTime(), kLongestFrameSeconds);
    if (m_seconds >= kSecondsToComeUp)
      Fail(fmt::format("it has not come up in {} seconds", kSecondsToComeUp));
  }

  void AtQuit() {
    if (IsWatching() && engine::Application::hasQuitItself()) Fail("it quit itself");
  }

  std::string m_identity;
  double m_seconds = 0;
  bool m_hasComeUp = false;
};

/// Sets aside the main app of `identity` when its starts so far have failed, or else counts this one.
void OpenTrial(const std::string& identity) {
  engine::Slot<Judge>().Watch("");
  if (identity.empty()) {
    if (Preferences::HasKey(kOnTrialKey)) EndTrial();
    return;
  }
  int starts = Preferences::GetString(kOnTrialKey) == identity ? Preferences::GetInt(kStartsKey) : 0;
  if (starts == kFailedOutright || starts >= kUnprovenStarts)
    return PutAside(identity, starts == kFailedOutright);
  Preferences::SetString(kOnTrialKey, identity);
  Preferences::SetInt(kStartsKey, ++starts);
  Preferences::Save();
  engine::Slot<Judge>().Watch(identity);
}

}  // namespace

void Begin() {
  CountDownCutOffs();
  OpenTrial(IdentityOnTrial());
}

// Once this run's main app has come up, its scripts go on running whatever is installed under them, so an
// update relaunched into from then on hands over only at the next start, which judges it.
void Relaunched() {
  const auto* judge = engine::ExistingSlot<Judge>();
  if (!judge || judge->hasComeUp()) return;
  const std::string identity = IdentityOnTrial();
  if (identity != judge->identity()) OpenTrial(identity);
}

void Fail(const std::string& reason) {
  if (!Preferences::HasKey(kOnTrialKey) || Preferences::GetInt(kStartsKey) == kFailedOutright) return;
  Log::Warning("The installed main app failed to come up ({}); the next start sets it aside", reason);
  Preferences::SetInt(kStartsKey, kFailedOutright);
  Preferences::Save();
}

void Pass() {
  if (auto* judge = engine::ExistingSlot<Judge>()) judge->HasComeUp();
  if (!Preferences::HasKey(kOnTrialKey)) return;
  ForgetCutOff(Preferences::GetString(kOnTrialKey));
  EndTrial();
}

std::optional<std::string> WhySetAside(const std::string& folder) {
  const std::string identity = IdentityOf(folder);
  if (identity.empty()) return std::nullopt;
  const std::vector<std::string> identities = ReadList(kSetAsideKey);
  if (std::ranges::find(identities, identity) != identities.end())
    return "did not come up on this device, so it is not installed again";
  const std::vector<CutOff> cutOffs = ReadCutOffs();
  const auto cutOff = std::ranges::find(cutOffs, identity, &CutOff::identity);
  if (cutOff == cutOffs.end() || cutOff->startsLeft == 0) return std::nullopt;
  return "had its starts cut short on this device, so it is not installed at this start but at a later one";
}

bool WasSetAside(const std::string& folder) {
  return WhySetAside(folder).has_value();
}

}  // namespace playpen::MainAppTrial
