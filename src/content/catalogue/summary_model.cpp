#include "content/catalogue/summary_model.h"

#include <set>

#include "content/hotfix/background_res_manager.h"
#include "content/packs/name_rules.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "foundation/constants.h"
#include "foundation/file_helper.h"
#include "foundation/server_settings.h"
#include "foundation/settings.h"
#include "foundation/simple_json.h"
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

/// Each game becomes a pack folder: one whose name could not be a game's, or whose folder is the main app's,
/// the hot fixes' or an earlier game's, would write over theirs. Such an entry is left out, with one warning.
void SkipUnfitGames(SummaryModel& summary) {
  std::vector<std::string> kept;
  std::set<std::string> skipped;
  const auto skip = [&](const std::string& name, const std::string& fault) {
    Log::Warning("The summary's game \"{}\" is skipped: {}", name, fault);
    skipped.insert(name);
  };
  for (const auto& [name, config] : summary.gameconfig) {
    const std::string fault = GameNameFault(name, kept);
    if (fault.empty()) {
      kept.push_back(name);
    } else {
      skip(name, fault);
    }
  }
  for (const std::string& name : skipped) summary.gameconfig.erase(name);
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
void SkipUnfitBanners(SummaryModel& summary) {
  std::erase_if(summary.banner, [](const Ref<BannerInfo>& banner) {
    if (!banner) return false;
    const std::string fault = GameNameFault(banner->app);
    if (!fault.empty()) Log::Warning("The summary's banner \"{}\" is skipped: {}", banner->app, fault);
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
  if (!url.empty() && Settings()->IsUsingServer && engine::Network::isReachable()) {
    const auto request = SendRequest(url);
    co_await request;
    if (AcceptAnswer(*request, edition)) co_return;
  } else {
    Log::Warning("尝试 [{}] PlayPrefs数据", edition.preferenceKey);
  }
  if (AcceptLocalCopy(edition)) co_return;
  Log::Error("No Summary GameInfo!");
  isLoadFinish() = true;
}

bool SummaryModel::HandleJson(const std::string& jsonContent) {
  const auto model = SimpleJsonReader::ReadFromString<SummaryModel>(jsonContent);
  if (!model) return false;
  SkipUnfitGames(*model);
  SkipUnfitBanners(*model);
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
