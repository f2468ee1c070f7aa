#include "content/packs/main_app_trial.h"

#include <algorithm>

#include "content/download/pack_comparison.h"
#include "content/packs/common.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

namespace playpen::MainAppTrial {
namespace {

namespace io = engine::io;
namespace Preferences = engine::Preferences;

constexpr char kOnTrialKey[] = "MainApp_OnTrial";
constexpr char kStartsKey[] = "MainApp_UnprovenStarts";
constexpr char kSetAsideKey[] = "MainApp_SetAside";
constexpr char kCutOffKey[] = "MainApp_CutOff";
/// Starts without a verdict after which a main app is set aside.
constexpr int kUnprovenStarts = 2;
/// In place of the count once a start has failed outright.
constexpr int kFailedOutright = -1;
/// Main apps remembered as set aside; a server goes back to an old broken version seldom.
constexpr size_t kRemembered = 8;
constexpr char kSeparator[] = ",";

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

std::vector<std::string> SetAside() {
  std::vector<std::string> identities = text::Split(Preferences::GetString(kSetAsideKey), kSeparator);
  std::erase(identities, "");
  return identities;
}

void EndTrial() {
  Preferences::DeleteKey(kOnTrialKey);
  Preferences::DeleteKey(kStartsKey);
  Preferences::Save();
}

/// What an unfinished update of it left goes too, for it vouches for files that are gone. A main app that
/// failed outright is remembered at once. One whose starts were only cut off may have been a good one whose
/// slow start a child closed twice, and the server could never mend a device that refused it; so it may come
/// once more, and is remembered when it is cut off again.
void PutAside(const std::string& identity, bool failedOutright) {
  Log::Warning("The installed main app did not come up; it is set aside and the built-in one is used");
  if (failedOutright || Preferences::GetString(kCutOffKey) == identity) {
    std::vector<std::string> identities = SetAside();
    identities.push_back(identity);
    if (identities.size() > kRemembered) identities.erase(identities.begin());
    Preferences::SetString(kSetAsideKey, text::Join(identities, kSeparator));
    Preferences::DeleteKey(kCutOffKey);
  } else {
    Preferences::SetString(kCutOffKey, identity);
  }
  io::RemoveFolder(InstalledFolder());
  io::RemoveFolder(Common::GetCacheFileFullName("", Common::MAINAPP));
  io::RemoveFile(JournalPath(Common::MAINAPP));
  EndTrial();
}

}  // namespace

void Begin() {
  const std::string identity = IdentityOf(InstalledFolder());
  // Nothing better stands by for the built-in main app.
  if (identity.empty() || identity == IdentityOf(Common::GetInitialFileFullName("", Common::MAINAPP))) {
    if (Preferences::HasKey(kOnTrialKey)) EndTrial();
    return;
  }
  int starts = Preferences::GetString(kOnTrialKey) == identity ? Preferences::GetInt(kStartsKey) : 0;
  if (starts == kFailedOutright || starts >= kUnprovenStarts)
    return PutAside(identity, starts == kFailedOutright);
  Preferences::SetString(kOnTrialKey, identity);
  Preferences::SetInt(kStartsKey, ++starts);
  Preferences::Save();
}

void Fail(const std::string& reason) {
  if (!Preferences::HasKey(kOnTrialKey)) return;
  Log::Warning("The installed main app failed to come up ({}); the next start sets it aside", reason);
  Preferences::SetInt(kStartsKey, kFailedOutright);
  Preferences::Save();
}

void Pass() {
  if (!Preferences::HasKey(kOnTrialKey)) return;
  Preferences::DeleteKey(kCutOffKey);
  EndTrial();
}

bool WasSetAside(const std::string& folder) {
  const std::string identity = IdentityOf(folder);
  const std::vector<std::string> identities = SetAside();
  return !identity.empty() && std::ranges::find(identities, identity) != identities.end();
}

}  // namespace playpen::MainAppTrial
