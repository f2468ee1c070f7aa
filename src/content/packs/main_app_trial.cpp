#include "content/packs/main_app_trial.h"

#include <algorithm>
#include <limits>

#include "content/catalogue/summary_records.h"
#include "content/download/game_downloader_manager.h"
#include "content/packs/common.h"
#include "content/packs/main_app_check.h"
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
using State = GameDownloader::emState;

constexpr char kOnTrialKey[] = "MainApp_OnTrial";
constexpr char kStartsKey[] = "MainApp_UnprovenStarts";
constexpr char kSecondsKey[] = "MainApp_SecondsSpent";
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
/// How often the time that a start has spent is written down, in the background, for a start that is killed.
constexpr double kSecondsBetweenSaves = 1;

std::string InstalledFolder() {
  return Common::GetPackFileFullName(Common::PATH(), "", Common::MAINAPP);
}

std::string BuiltInFolder() {
  return Common::GetInitialFileFullName("", Common::MAINAPP);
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
  if (identity == IdentityOf(BuiltInFolder())) return "";
  return identity;
}

/// 0 when the folder holds no manifest that can be read.
std::uint32_t VersionIn(const std::string& folder) {
  const auto manifest =
      Common::LoadResourcesManifestByPath(io::JoinPath(folder, Common::RESOURCES_MANIFEST_FILE_NAME));
  return manifest ? manifest->RawData->Version : 0;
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

void RefuseForGood(const std::string& identity) {
  std::vector<std::string> identities = ReadList(kSetAsideKey);
  if (std::ranges::find(identities, identity) != identities.end()) return;
  identities.push_back(identity);
  WriteList(kSetAsideKey, identities);
}

/// A main app that was set aside for starts cut short: how often, for how many more starts, this one
/// included, it is not installed again, and the time that its starts have spent without coming up. An entry
/// of a bare identity may be installed again.
struct CutOff {
  std::string identity;
  int times = 1;
  int startsLeft = 0;
  double seconds = 0;

  static CutOff Read(const std::string& entry) {
    const std::vector<std::string> fields = text::Split(entry, kFieldSeparator);
    CutOff cutOff{fields[0]};
    if (fields.size() >= 3) {
      cutOff.times = std::max(1, text::ParseInt(fields[1]).value_or(1));
      cutOff.startsLeft = std::clamp(text::ParseInt(fields[2]).value_or(0), 0, kLongestSpacing);
    }
    if (fields.size() >= 4)
      cutOff.seconds = std::clamp(text::ParseDouble(fields[3]).value_or(0), 0.0, kSecondsToComeUp);
    return cutOff;
  }

  std::string Written() const {
    return fmt::format("{}{}{}{}{}{}{:.1f}", identity, kFieldSeparator, times, kFieldSeparator, startsLeft,
                       kFieldSeparator, seconds);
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

std::optional<CutOff> FindCutOff(const std::string& identity) {
  const std::vector<CutOff> cutOffs = ReadCutOffs();
  const auto found = std::ranges::find(cutOffs, identity, &CutOff::identity);
  if (found == cutOffs.end()) return std::nullopt;
  return *found;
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
/// longer, and it is never refused for good for that alone, for it may be a good one whose slow start a child
/// closed. The time that those starts spent is added up all the same.
int SpacingAfter(int times) {
  constexpr int kLongestShift = 30;
  return std::min(1 << std::clamp(times - 1, 0, kLongestShift), kLongestSpacing);
}

void EndTrial() {
  Preferences::DeleteKey(kOnTrialKey);
  Preferences::DeleteKey(kStartsKey);
  Preferences::DeleteKey(kSecondsKey);
  Preferences::Save();
}

/// An update of the main app's pack in flight would write into the folder again.
void StopItsUpdate() {
  const auto manager = GameDownloaderManager::ExistingInstance();
  if (manager && manager->GetDownloader(Common::MAINAPP)) manager->CancelDownload(Common::MAINAPP);
}

/// What the summary offers of the main app.
struct Offer {
  std::int64_t version = 0;
  std::string identity;  ///< Empty when the summary gives no digests.
};

/// How far an update has come, which changes as its bytes arrive.
struct Progress {
  State state = State::None;
  std::int64_t bytes = 0;
  bool operator==(const Progress&) const = default;
};

struct FallBackState {
  Delegate<bool()> fallBack;
};

/// What watches the main app on trial in this run. It watches the built-in one too, though without a clock,
/// so as to know whether the run's main app has come up.
class Judge {
 public:
  Judge() {
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.Hook(engine::Phase::Update, [] { engine::Slot<Judge>().Tick(); });
    runtime.Hook(engine::Phase::Quit, [] { engine::Slot<Judge>().AtQuit(); });
    engine::Scenes::OnLoaded().Add(
        [](const Ref<engine::Scene>&, engine::LoadSceneMode) { engine::Slot<Judge>().m_sawScene = true; });
  }

  /// Once in a run.
  bool TakeBegin() { return !std::exchange(m_hasBegun, true); }
  void NoteStart() { m_installedAtStart = IdentityOf(InstalledFolder()); }
  const std::string& installedAtStart() const { return m_installedAtStart; }

  /// From now on the main app of `identity`, or the built-in one when it is empty, is judged, having spent
  /// `seconds` already in the `starts` before this one, this one included, that did not come up.
  void Watch(const std::string& identity, double seconds = 0, int starts = 0) {
    m_identity = identity;
    m_installed = identity.empty() ? IdentityOf(BuiltInFolder()) : identity;
    m_starts = starts;
    m_version = VersionIn(identity.empty() ? BuiltInFolder() : InstalledFolder());
    m_seconds = m_savedSeconds = m_carriedSeconds = seconds;
    m_standStill = 0;
    m_hasComeUp = m_hasFailed = m_cameUpOnItsUpdate = false;
    m_sawScene = m_hasLoadedSummary = m_hasBegunItsUpdate = false;
    m_offer.reset();
    m_progress = {};
    m_lastArrival = -std::numeric_limits<double>::infinity();
  }

  const std::string& identity() const { return m_identity; }
  std::uint32_t version() const { return m_version; }
  double seconds() const { return m_seconds; }
  bool hasComeUp() const { return m_hasComeUp; }
  bool hasFailed() const { return m_hasFailed; }
  bool IsWatching() const { return !m_identity.empty() && !m_hasComeUp && !m_hasFailed; }

  void HasComeUp() { m_hasComeUp = true; }
  void HasFailed() { m_hasFailed = true; }

  void SummaryLoaded(const MainAppResInfo* offer) {
    m_hasLoadedSummary = true;
    m_offer.reset();
    if (!offer) return;
    const bool hasDigests = !offer->md5_AssetBundle.empty() && !offer->md5_ResourcesManifest_cfg.empty();
    m_offer = Offer{offer->version,
                    hasDigests ? offer->md5_AssetBundle + offer->md5_ResourcesManifest_cfg : std::string()};
  }

  /// Written for the next start, which goes on from there; inside the call when `isNow`, and else in the
  /// background after the frame. The trial's key goes with it, so that a script that deletes the preferences
  /// does not end the trial.
  void SaveSeconds(bool isNow = false) {
    if (!IsWatching()) return;
    m_savedSeconds = m_seconds;
    Preferences::SetString(kOnTrialKey, m_identity);
    Preferences::SetFloat(kSecondsKey, static_cast<float>(m_seconds));
    if (isNow) Preferences::Save();
  }

 private:
  /// What the container itself sees of a main app that can be played and whose update check is done.
  bool MeetsTheSign() const {
    return m_sawScene && m_hasLoadedSummary && (!IsNewerOffered() || m_hasBegunItsUpdate);
  }

  /// A summary that names the installed main app's very files under a later version offers nothing newer.
  bool IsNewerOffered() const {
    if (!m_offer || m_offer->version <= m_version) return false;
    return m_offer->identity.empty() || !text::EqualsIgnoringCase(m_offer->identity, m_installed);
  }

  bool IsItsUpdateArriving() const {
    return engine::Time::preciseUnscaled() - m_lastArrival <= kArrivalSeconds;
  }

  /// An update, not a size check, that has not been cancelled; and the moment that its bytes last arrived.
  void WatchItsUpdate() {
    const auto manager = GameDownloaderManager::ExistingInstance();
    const auto downloader = manager ? manager->GetDownloader(Common::MAINAPP) : nullptr;
    if (!downloader) return;
    const State state = downloader->CurrentState();
    // The manager resets a downloader before it cancels it.
    if (state == State::Cancel || state == State::Abort) m_hasBegunItsUpdate = false;
    // Asked for, and waiting its turn behind the downloads of games, however long those take.
    if (manager->IsUpdateQueued(Common::MAINAPP)) m_hasBegunItsUpdate = true;
    if (!downloader->IsDownload()) return;
    if (state != State::Cancel && state != State::Abort) m_hasBegunItsUpdate = true;
    const Progress progress{state, downloader->ReceivedBytes()};
    if (progress.bytes > 0 && progress != m_progress) m_lastArrival = engine::Time::preciseUnscaled();
    m_progress = progress;
  }

  /// An update that let it come up, and that its scripts then cancel, is no update: its trial goes on.
  void WatchForACancelledUpdate() {
    const auto manager = GameDownloaderManager::ExistingInstance();
    const auto downloader = manager ? manager->GetDownloader(Common::MAINAPP) : nullptr;
    if (!downloader || engine::Runtime::Current().isEnding()) return;
    const State state = downloader->CurrentState();
    if (state != State::Cancel && state != State::Abort) return;
    m_hasComeUp = m_cameUpOnItsUpdate = m_hasBegunItsUpdate = false;
    if (m_identity.empty()) return;
    Log::Warning(
        "The installed main app, version {}, has cancelled the update that the summary offers; it is on "
        "trial again",
        m_version);
    Preferences::SetInt(kStartsKey, m_starts);
    SaveSeconds(true);
  }

  void Tick() {
    if (m_hasFailed) return;
    if (m_hasComeUp) {
      if (m_cameUpOnItsUpdate) WatchForACancelledUpdate();
      return;
    }
    WatchItsUpdate();
    if (MeetsTheSign()) {
      m_cameUpOnItsUpdate = IsNewerOffered();
      return Pass();
    }
    if (!IsWatching()) return;
    const double frame = std::min<double>(engine::Time::unscaledDeltaTime(), kLongestFrameSeconds);
    if (IsItsUpdateArriving() && m_standStill < kLongestStandStill) {
      m_standStill += frame;
      return;
    }
    m_seconds += frame;
    if (m_seconds >= kSecondsToComeUp) {
      Fail(m_carriedSeconds > 0
               ? fmt::format("it has not come up in {} seconds, {:.0f} of them in earlier starts",
                             kSecondsToComeUp, m_carriedSeconds)
               : fmt::format("it has not come up in {} seconds", kSecondsToComeUp));
    } else if (m_seconds >= m_savedSeconds + kSecondsBetweenSaves) {
      SaveSeconds();
    }
  }

  void AtQuit() {
    if (!IsWatching()) return;
    if (engine::Application::hasQuitItself()) {
      Fail("it quit itself");
    } else {
      SaveSeconds(true);
    }
  }

  bool m_hasBegun = false;
  std::string m_installedAtStart;

  std::string m_identity;
  std::string m_installed;  ///< The identity of what is judged, the built-in one's too.
  int m_starts = 0;
  std::uint32_t m_version = 0;
  double m_seconds = 0;
  double m_carriedSeconds = 0;  ///< Spent in earlier starts.
  double m_savedSeconds = 0;
  double m_standStill = 0;
  bool m_hasComeUp = false;
  bool m_hasFailed = false;
  bool m_cameUpOnItsUpdate = false;  ///< It came up because it had begun the update that the summary offers.

  // What it has done since it went on trial.
  bool m_sawScene = false;
  bool m_hasLoadedSummary = false;
  std::optional<Offer> m_offer;
  bool m_hasBegunItsUpdate = false;
  Progress m_progress;
  double m_lastArrival = 0;
};

/// `identity` is set aside, for good when `hasFailedOutright`, and deleted; `isTold` unless the start that
/// judged it has said so.
void PutAside(const std::string& identity, bool hasFailedOutright, bool isTold = true) {
  const std::uint32_t version = VersionIn(InstalledFolder());
  if (hasFailedOutright) {
    RefuseForGood(identity);
    ForgetCutOff(identity);
    if (isTold) {
      Log::Warning(
          "The installed main app, version {}, failed to come up in an earlier start; it is set aside and "
          "the "
          "built-in one is used, and it is not installed again",
          version);
    }
  } else {
    std::vector<CutOff> cutOffs = ReadCutOffs();
    auto found = std::ranges::find(cutOffs, identity, &CutOff::identity);
    if (found == cutOffs.end()) found = cutOffs.insert(cutOffs.end(), CutOff{identity, 0});
    found->startsLeft = SpacingAfter(++found->times);
    found->seconds = std::clamp<double>(Preferences::GetFloat(kSecondsKey), 0, kSecondsToComeUp);
    Log::Warning(
        "The installed main app, version {}, was cut short in {} starts before it came up ({:.0f} seconds in "
        "all); it is set aside and the built-in one is used, and it may be installed again in {} starts",
        version, kUnprovenStarts, found->seconds, found->startsLeft);
    // The latest goes last, so that it is the last to be forgotten.
    std::rotate(found, found + 1, cutOffs.end());
    WriteCutOffs(cutOffs);
  }
  // What an unfinished update of it left goes too, for it vouches for files that are gone.
  MainAppCheck::RemoveInstalled();
  EndTrial();
}

/// Sets aside the main app of `identity` when its starts so far have failed, or else counts this one.
void OpenTrial(const std::string& identity) {
  Judge& judge = engine::Slot<Judge>();
  judge.Watch("");
  if (identity.empty()) {
    if (Preferences::HasKey(kOnTrialKey)) EndTrial();
    return;
  }
  const bool isOnTrial = Preferences::GetString(kOnTrialKey) == identity;
  int starts = isOnTrial ? Preferences::GetInt(kStartsKey) : 0;
  double seconds = 0;
  if (isOnTrial) {
    seconds = Preferences::GetFloat(kSecondsKey);
  } else if (const std::optional<CutOff> cutOff = FindCutOff(identity)) {
    seconds = cutOff->seconds;
  }
  if (starts == kFailedOutright || seconds >= kSecondsToComeUp) return PutAside(identity, true);
  if (starts >= kUnprovenStarts) return PutAside(identity, false);
  Preferences::SetString(kOnTrialKey, identity);
  Preferences::SetInt(kStartsKey, ++starts);
  Preferences::SetFloat(kSecondsKey, static_cast<float>(seconds));
  Preferences::Save();
  judge.Watch(identity, seconds, starts);
}

}  // namespace

void Begin() {
  Judge& judge = engine::Slot<Judge>();
  if (!judge.TakeBegin()) return;
  CountDownCutOffs();
  OpenTrial(IdentityOnTrial());
  judge.NoteStart();
}

// Once this run's main app has come up, its scripts go on running whatever is installed under them, so an
// update relaunched into from then on hands over only at the next start, which judges it.
void Relaunched() {
  const auto* judge = engine::ExistingSlot<Judge>();
  if (!judge || judge->hasComeUp()) return;
  const std::string identity = IdentityOnTrial();
  if (identity != judge->identity()) OpenTrial(identity);
}

bool SetAsideTheDamaged() {
  const std::string identity = IdentityOnTrial();
  Judge* judge = engine::ExistingSlot<Judge>();
  const bool isNew = judge && !identity.empty() && identity != judge->installedAtStart();
  if (isNew) {
    RefuseForGood(identity);
    ForgetCutOff(identity);
  }
  if (judge) judge->Watch("");
  EndTrial();
  return isNew;
}

void SummaryLoaded(const MainAppResInfo* offer) {
  if (auto* judge = engine::ExistingSlot<Judge>()) judge->SummaryLoaded(offer);
}

bool Fail(const std::string& reason) {
  Judge* judge = engine::ExistingSlot<Judge>();
  if (!judge || !judge->IsWatching()) return false;
  judge->HasFailed();
  // Written before anything else, so that the next start sets it aside even if this one is killed.
  Preferences::SetString(kOnTrialKey, judge->identity());
  Preferences::SetInt(kStartsKey, kFailedOutright);
  Preferences::Save();
  const std::uint32_t version = judge->version();
  const Delegate<bool()>& fallBack = FallBack();
  const bool isFallingBack = !engine::Runtime::Current().isEnding() && fallBack && fallBack();
  Log::Warning("The installed main app, version {}, failed to come up: {}. It is set aside for good, {}",
               version, reason,
               isFallingBack
                   ? fmt::format("and the built-in one, version {}, takes over", VersionIn(BuiltInFolder()))
                   : "and the next start uses the built-in one");
  return isFallingBack;
}

void Pass() {
  Judge* judge = engine::ExistingSlot<Judge>();
  std::string identity = Preferences::GetString(kOnTrialKey);
  if (judge) {
    judge->HasComeUp();
    if (!judge->identity().empty()) identity = judge->identity();
  }
  if (identity.empty()) return;
  ForgetCutOff(identity);
  EndTrial();
}

Delegate<bool()>& FallBack() {
  return engine::Slot<FallBackState>().fallBack;
}

void SetAsideTheFailed() {
  Judge* judge = engine::ExistingSlot<Judge>();
  if (!judge || !judge->hasFailed()) return;
  StopItsUpdate();
  PutAside(judge->identity(), true, false);
  judge->Watch("");
}

std::optional<std::string> WhySetAside(const std::string& folder) {
  const std::string identity = IdentityOf(folder);
  if (identity.empty()) return std::nullopt;
  const std::vector<std::string> identities = ReadList(kSetAsideKey);
  if (std::ranges::find(identities, identity) != identities.end())
    return "did not come up on this device, so it is not installed again";
  const std::optional<CutOff> cutOff = FindCutOff(identity);
  if (!cutOff || cutOff->startsLeft == 0) return std::nullopt;
  return "had its starts cut short on this device, so it is not installed at this start but at a later one";
}

bool WasSetAside(const std::string& folder) {
  return WhySetAside(folder).has_value();
}

}  // namespace playpen::MainAppTrial
