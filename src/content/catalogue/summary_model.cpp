#include "content/catalogue/summary_model.h"

#include <set>
#include <unordered_map>

#include "content/hotfix/background_res_manager.h"
#include "content/packs/main_app_trial.h"
#include "content/packs/name_rules.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "foundation/constants.h"
#include "foundation/file_helper.h"
#include "foundation/server_settings.h"
#include "foundation/settings.h"
#include "shell/bridge/phone_info.h"

namespace playpen {
namespace {

using engine::SystemLanguage;

constexpr double kTimeoutSeconds = 5;

#ifdef NDEBUG
constexpr bool kIsDebugBuild = false;
#else
constexpr bool kIsDebugBuild = true;
#endif

struct State {
  Ref<SummaryModel> instance;
  bool isLoadFinish = false;
};

/// The summary of one language: how it is asked for, where it is stored, and its built-in copy.
struct Edition {
  std::string language;
  std::string preferenceKey;
  std::string builtInFile;
};

Edition CurrentEdition() {
  const SystemLanguage language = Settings()->Language;
  if (language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
      language == SystemLanguage::ChineseTraditional) {
    return {"chinese", "summaryJson_zh", "summary_zh.json"};
  }
  return {"english", "summaryJson_en", "summary_en.json"};
}

/// Empty when the app has no content server.
std::string SummaryUrl(const std::string& mainAppName, const Edition& edition) {
  using engine::net::EscapeUrl;
  const bool isDevelopment = kIsDebugBuild && !Settings()->isUseProductionServerInDebug;
  const std::string& server = isDevelopment ? Servers().developmentContentServer : Servers().contentServer;
  if (server.empty()) return "";
  return fmt::format("{0}/summary?p={1}&a={2}&lang={3}&channel={4}&v={5}&t={6}", server, "android",
                     EscapeUrl(mainAppName), edition.language, EscapeUrl(QVUtils::GetChannelName()),
                     EscapeUrl(QVUtils::GetThisAppVerName()), Settings()->IsStaging ? "1" : "0");
}

Ref<engine::WebRequest> SendRequest(const std::string& url) {
  Log::Info("REQUEST: " + url);
  const auto request = engine::WebRequest::Get(url);
  request->timeoutSeconds = kTimeoutSeconds;
  request->carriesCode = true;  // The hot-fix command.
  request->sizeLimit = G::DOCUMENT_SIZE_LIMIT;
  request->Send();
  return request;
}

bool AcceptAnswer(const engine::WebRequest& request, const Edition& edition) {
  if (request.failed()) Log::Error(request.error() + " url:" + request.url);
  const std::string body = request.failed() ? "" : request.text();
  if (SummaryModel::HandleJson(body)) {
    engine::Preferences::SetString(edition.preferenceKey, body);
    return true;
  }
  Log::Warning("->{}\n<-{}\n从网络下载数据失败，接下来尝试[{}] PlayPrefs数据", request.url, body,
               edition.preferenceKey);
  return false;
}

bool AcceptStored(const std::string& key, const std::string& whatComesNext) {
  const std::string stored = engine::Preferences::GetString(key);
  if (Settings()->IsNeedHotFix && SummaryModel::HandleJson(stored)) return true;
  Log::Warning("<-{}\n从PlayPrefs读取失败，接下来尝试{}", stored, whatComesNext);
  return false;
}

std::string ReadBuiltIn(const std::string& file) {
  return engine::io::TryReadFile(engine::io::JoinPath(Platform::STREAMING_ASSETS_PATH(), file)).value_or("");
}

bool AcceptLocalCopy(const Edition& edition) {
  if (AcceptStored(edition.preferenceKey, " [summaryJson] 读取PlayPrefs")) return true;
  if (AcceptStored("summaryJson", "本地StreamingAssets -> " + edition.builtInFile)) return true;

  const std::string builtIn = ReadBuiltIn(edition.builtInFile);
  if (SummaryModel::HandleJson(builtIn)) return true;
  Log::Warning("<-{}\n从StreamingAssets读取失败，接下来尝试本地StreamingAssets [summary.json]", builtIn);
  return SummaryModel::HandleJson(ReadBuiltIn("summary.json"));
}

/// The summary's faults, one warning each, but only so many: a summary of a few megabytes could otherwise
/// give hundreds of thousands of lines, at every start.
class Faults {
 public:
  static constexpr int kMostTold = 32;

  Faults() = default;
  Faults(const Faults&) = delete;
  Faults& operator=(const Faults&) = delete;
  ~Faults() {
    if (m_untold > 0) Log::Warning("The summary has {} faults more, which are not told one by one", m_untold);
  }

  /// `line` is made only when it is told.
  template <class... Args>
  void Tell(fmt::format_string<Args...> line, Args&&... args) {
    if (m_told == kMostTold) {
      ++m_untold;
      return;
    }
    ++m_told;
    Log::Warning(fmt::format(line, std::forward<Args>(args)...));
  }

 private:
  int m_told = 0;
  int m_untold = 0;
};

/// Of a key that the text gives more than once the first value counts, as of a game listed twice: the packer
/// refuses both, so either is a server's mistake, and one rule for the two surprises least.
Ref<SummaryModel> Read(const std::string& text, Faults& faults) {
  if (text.empty()) return nullptr;
  try {
    std::vector<engine::Json::RepeatedKey> repeated;
    const engine::Json json = engine::Json::ParseKeepingFirst(text, "", repeated);
    if (json.isNull()) return nullptr;
    const auto model = New<SummaryModel>();
    engine::JsonReader(engine::Strictness::Lenient).Read(json, *model);
    for (const auto& [place, count] : repeated)
      faults.Tell("The summary gives \"{}\" {} times; only the first is kept", place, count);
    return model;
  } catch (const std::exception& error) {
    Log::Error("{}\nwhile reading a SummaryModel", error.what());
    return nullptr;
  }
}

/// Each listed game is shown, and its icon fetched, as often as it is listed.
void DropRepeatedGames(SummaryModel& summary, Faults& faults) {
  std::unordered_map<std::string, int> counts;
  std::vector<std::string> kept;
  for (std::string& name : summary.gamelist) {
    if (++counts[name] == 1) kept.push_back(std::move(name));
  }
  for (const std::string& name : kept) {
    if (const int count = counts[name]; count > 1)
      faults.Tell("The summary's game \"{}\" is listed {} times; only the first is kept", name, count);
  }
  summary.gamelist = std::move(kept);
}

/// Each game becomes a pack folder: one whose name could not be a game's, or whose folder is the main app's,
/// the hot fixes' or an earlier game's, would write over theirs. Such an entry is left out, with one warning.
void SkipUnfitGames(SummaryModel& summary, Faults& faults) {
  std::unordered_map<std::string, std::string> folders;  ///< Of the games kept, to their names.
  std::set<std::string> skipped;
  const auto skip = [&](const std::string& name, const std::string& fault) {
    faults.Tell("The summary's game \"{}\" is skipped: {}", name, fault);
    skipped.insert(name);
  };
  // Built anew, as erasing each entry would move all those after it.
  engine::OrderedMap<Ref<AppResInfo>> kept;
  for (auto& [name, config] : summary.gameconfig) {
    std::string fault = GameNameFault(name);
    const std::string folder = text::ToLower(name);
    if (const auto owner = folders.find(folder); fault.empty() && owner != folders.end())
      fault = GameNameFault(name, {owner->second});
    if (fault.empty()) {
      folders.emplace(folder, name);
      kept[name] = std::move(config);
    } else {
      skip(name, fault);
    }
  }
  summary.gameconfig = std::move(kept);
  std::erase_if(summary.gamelist, [&](const std::string& name) {
    if (skipped.contains(name)) return true;
    if (summary.gameconfig.contains(name)) return false;
    // Listed without an entry: the menu leaves it out, but a script could still take its name for a pack's.
    const std::string fault = GameNameFault(name);
    if (fault.empty()) return false;
    skip(name, fault);
    return true;
  });
}

/// A banner's app names a folder of the picture cache and a part of the picture's URL, as a game's name does.
void SkipUnfitBanners(SummaryModel& summary, Faults& faults) {
  std::erase_if(summary.banner, [&](const Ref<BannerInfo>& banner) {
    if (!banner) return false;
    const std::string fault = GameNameFault(banner->app);
    if (!fault.empty()) faults.Tell("The summary's banner \"{}\" is skipped: {}", banner->app, fault);
    return !fault.empty();
  });
}

}  // namespace

Ref<SummaryModel>& SummaryModel::Instance() {
  return Slot<State>().instance;
}

bool& SummaryModel::isLoadFinish() {
  return Slot<State>().isLoadFinish;
}

Routine SummaryModel::Load(std::string mainAppName) {
  const Edition edition = CurrentEdition();
  const std::string url = SummaryUrl(mainAppName, edition);
  bool isAccepted = false;
  if (!url.empty() && Settings()->IsUsingServer && engine::Network::isReachable()) {
    const auto request = SendRequest(url);
    co_await request;
    isAccepted = AcceptAnswer(*request, edition);
  } else {
    Log::Warning("尝试 [{}] PlayPrefs数据", edition.preferenceKey);
  }
  if (!isAccepted) isAccepted = AcceptLocalCopy(edition);
  if (!isAccepted) {
    Log::Error("No Summary GameInfo!");
    isLoadFinish() = true;
  }
  // What this routine accepted, not what a script may have made the summary since.
  MainAppTrial::SummaryLoaded(isAccepted ? Instance()->mainapp.get() : nullptr);
}

bool SummaryModel::HandleJson(const std::string& jsonContent) {
  Faults faults;
  const auto model = Read(jsonContent, faults);
  if (!model) return false;
  DropRepeatedGames(*model, faults);
  SkipUnfitGames(*model, faults);
  SkipUnfitBanners(*model, faults);
  Instance() = model;
  isLoadFinish() = true;
  if (model->hotfixInfo) BackgroundResManager::AddTask(model->hotfixInfo->url, model->hotfixInfo->luaCmd);
  BackgroundResManager::Run();
  return true;
}

bool SummaryModel::DisabledThisInReview(const std::string& featureName) const {
  return !disableInReview.empty() && text::Contains(disableInReview, featureName);
}

void SummaryModel::Describe(ClassBuilder<SummaryModel>& type) {
  type.Constructor<>()
      .Field("banner", &SummaryModel::banner)
      .Field("gamelist", &SummaryModel::gamelist)
      .Field("appver", &SummaryModel::appver)
      .Field("forceUpdate", &SummaryModel::forceUpdate)
      .Field("disableInReview", &SummaryModel::disableInReview)
      .Field("upurl", &SummaryModel::upurl)
      .Field("img_prefix", &SummaryModel::img_prefix)
      .Field("mainapp", &SummaryModel::mainapp)
      .Field("gameconfig", &SummaryModel::gameconfig)
      .Field("hotfixInfo", &SummaryModel::hotfixInfo)
      .Field("extendResInfo", &SummaryModel::extendResInfo)
      .Field("otherinfo", &SummaryModel::otherinfo)
      .Field("infoVersion", &SummaryModel::infoVersion)
      .StaticField("Instance", &SummaryModel::Instance)
      .StaticField("isLoadFinish", &SummaryModel::isLoadFinish)
      .Static("Load", &SummaryModel::Load)
      .Static("HandleJson", &SummaryModel::HandleJson)
      .Method("DisabledThisInReview", &SummaryModel::DisabledThisInReview);
}

}  // namespace playpen
