#include "pack/summary.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/catalogue/summary_model.h"
#include "content/packs/pack_names.h"
#include "engine/asset/asset_error.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/json_record.h"
#include "engine/render/picture.h"
#include "foundation/server_pictures.h"
#include "pack/content_check.h"

namespace playpen::pack {
namespace {

using engine::Json;

constexpr char kGameList[] = "gamelist";
constexpr char kGameEntries[] = "gameconfig";
constexpr char kServerAddress[] = "upurl";
/// Stands for the address of the server that serves the packed tree.
constexpr char kOwnServer[] = "{server}";

/// The object under `key`, which is added when it is missing.
Json& Section(Json& parent, const std::string& key) {
  if (parent[key].isNull()) parent.Set(key, Json::Object());
  if (!parent[key].isObject()) throw engine::AssetError("summary.json: " + key + ": expected an object");
  return *parent.Find(key);
}

void FillIn(Json& entry, const PackFiles& files) {
  entry.Set("version", files.pack->version)
      .Set("md5_AssetBundle", engine::io::Md5(files.served.at(Common::MAIN_MANIFEST_FILE_NAME)))
      .Set("md5_ResourcesManifest_cfg",
           engine::io::Md5(files.served.at(Common::RESOURCES_MANIFEST_FILE_NAME)));
}

/// A fault at a place of the summary, with its line.
class SummaryFault {
 public:
  explicit SummaryFault(const JsonLines& lines) : m_lines(lines) {}

  [[noreturn]] void operator()(const std::string& place, const std::string& reason) const {
    throw engine::AssetError(Line(place, reason));
  }

  void Warn(const std::string& place, const std::string& reason) const {
    engine::Log::Warning("{}", Line(place, reason));
  }

 private:
  std::string Line(const std::string& place, const std::string& reason) const {
    return fmt::format("summary.json: {}{}: {}", m_lines.At(place), place, reason);
  }

  const JsonLines& m_lines;
};

std::string NoFolder(const std::string& game) {
  return fmt::format("{0} has no folder Assets/Game/{0}", game);
}

/// The games that the menu offers, each with its place in the summary, or else every game of the project.
std::vector<std::pair<std::string, std::string>> ListedGames(const Project& project,
                                                             const SummaryFault& refuse) {
  std::vector<std::pair<std::string, std::string>> games;
  const Json* list = project.summary.Find(kGameList);
  if (!list) {
    for (const Pack& pack : project.packs) {
      if (!pack.isMainApp()) games.emplace_back(pack.name, kGameEntries);
    }
    return games;
  }
  if (!list->isArray()) refuse(kGameList, "expected an array of game names");
  for (std::size_t index = 0; index < list->size(); ++index) {
    const std::string place = fmt::format("{}[{}]", kGameList, index);
    const Json& name = (*list)[index];
    if (!name.isString()) refuse(place, "expected the name of a game");
    // A game without a pack has neither an entry here nor files to fetch.
    const bool packed = std::ranges::any_of(
        project.packs, [&](const Pack& pack) { return !pack.isMainApp() && pack.name == name.AsString(); });
    if (!packed) refuse(place, NoFolder(name.AsString()));
    games.emplace_back(name.AsString(), place);
  }
  return games;
}

/// The app fetches a card's picture from "<url_prefix>/icon/<game>/<version>/<filename>"; where that is this
/// project's own server, the picture is to be in its Services folder, or the card stays blank without a word.
void CheckCardPicture(const Project& project, const std::string& game, const Json& entry,
                      const SummaryFault& refuse) {
  const Json* prefix = entry.Find("url_prefix");
  const Json* icon = entry.Find("icon");
  if (!prefix || !prefix->isString() || prefix->AsString() != kOwnServer || !icon || !icon->isObject())
    return;
  const Json* filename = icon->Find("filename");
  const Json* version = icon->Find("version");
  if (!filename || !filename->isString() || !version || version->kind() != Json::Kind::Integer) return;
  const std::string path = fmt::format("icon/{}/{}/{}", game, version->AsInteger(), filename->AsString());
  const std::string place = fmt::format("{}.{}.icon", kGameEntries, game);
  const auto found = project.serverFiles.find(path);
  if (found == project.serverFiles.end()) refuse(place, "no file Services/" + path);
  // The app takes a card's picture as one from a server, whatever the ending of its name.
  engine::Picture picture;
  try {
    CheckServerPicture("Services/" + path, found->second);
    picture = engine::DecodePicture(found->second, ServerPictures::MAX_PIXELS);
  } catch (const std::exception& error) {
    refuse(place, error.what());
  }
  // The card draws it into a square, whatever its shape.
  if (picture.width != picture.height) {
    refuse.Warn(place, fmt::format("Services/{} has {} x {} pixels and is squeezed into the square card; a "
                                   "square picture is shown as it is",
                                   path, picture.width, picture.height));
  }
}

/// The app fetches pictures and packs only from an http:// or https:// address; with any other the cards stay
/// blank and nothing is fetched, without a word.
void CheckServerAddress(const Project& project, const SummaryFault& refuse) {
  const Json* address = project.summary.Find(kServerAddress);
  if (!address || !address->isString() || address->AsString().empty()) return;
  const std::string& value = address->AsString();
  if (value == kOwnServer || value.starts_with("http://") || value.starts_with("https://")) return;
  refuse.Warn(kServerAddress,
              fmt::format("\"{}\" is neither {} nor an http:// or https:// address, so the app "
                          "fetches no card pictures and no games from it",
                          value, kOwnServer));
}

/// A game that a list of games leaves out is packed and published, but no menu ever shows it.
void CheckUnlistedGames(const Project& project, const std::vector<std::pair<std::string, std::string>>& games,
                        const SummaryFault& refuse) {
  if (!project.summary.Has(kGameList)) return;
  for (const Pack& pack : project.packs) {
    if (pack.isMainApp()) continue;
    const bool listed =
        std::ranges::any_of(games, [&](const auto& named) { return named.first == pack.name; });
    if (!listed) {
      refuse.Warn(kGameList, fmt::format("Assets/Game/{0} is packed and published, but the {1} does not hold "
                                         "{0}, so no menu shows it",
                                         pack.name, kGameList));
    }
  }
}

}  // namespace

void CheckSummary(const Project& project) {
  const SummaryFault refuse(project.summaryLines);
  CheckServerAddress(project, refuse);
  const auto games = ListedGames(project, refuse);
  CheckUnlistedGames(project, games, refuse);
  const Json* entries = project.summary.Find(kGameEntries);
  if (entries && !entries->isObject()) refuse(kGameEntries, "expected an object");
  // A summary that names no games leaves their entries to the packer; one that does names them all.
  if (!entries && !project.summary.Has(kGameList)) return;

  const auto listed = [&](const std::string& game) {
    return std::ranges::any_of(games, [&](const auto& named) { return named.first == game; });
  };
  if (entries) {
    for (const auto& [game, entry] : entries->members()) {
      const std::string place = fmt::format("{}.{}", kGameEntries, game);
      if (!listed(game)) {
        refuse(place, project.summary.Has(kGameList) ? fmt::format("{} is not in the {}", game, kGameList)
                                                     : NoFolder(game));
      }
      if (!entry.isObject()) refuse(place, "expected an object");
    }
  }
  for (const auto& [game, place] : games) {
    if (!entries || !entries->Has(game))
      refuse(place, fmt::format("{} has no entry in {}, which gives its card", game, kGameEntries));
    CheckCardPicture(project, game, (*entries)[game], refuse);
  }
}

void CheckSummaryRecords(const Json& summary, const JsonLines& lines) {
  const Ref<SummaryModel> model = New<SummaryModel>();
  try {
    engine::JsonReader(engine::Strictness::Lenient).Read(summary, *model);
  } catch (const std::exception& error) {
    // The reader's message begins with the place of the value: "gameconfig.Zoo.icon: expected an object".
    const std::string_view message = error.what();
    const std::string place(message.substr(0, message.find(": ")));
    throw engine::AssetError(fmt::format("summary.json: {}{}", lines.At(place), message));
  }
}

Json CompleteSummary(Json summary, const std::vector<PackFiles>& packs) {
  Json games = Json::Array();
  Section(summary, kGameEntries);
  for (const PackFiles& files : packs) {
    const std::string& name = files.pack->name;
    if (files.pack->isMainApp()) {
      FillIn(Section(summary, name), files);
      continue;
    }
    Json& entry = Section(Section(summary, kGameEntries), name);
    FillIn(entry, files);
    if (!entry.Has("showName")) entry.Set("showName", name);
    games.Add(name);
  }
  if (!summary.Has(kGameList)) summary.Set(kGameList, games);
  return summary;
}

}  // namespace playpen::pack
