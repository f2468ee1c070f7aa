#include "foundation/i18n.h"

#include "engine/asset/text_asset.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/font.h"
#include "foundation/channel.h"

namespace playpen {
namespace {

namespace text = engine::text;
using engine::SystemLanguage;

constexpr const char* kWordsResource = "words";
constexpr std::string_view kLanguageSeparator = "|||";

class WordTable {
 public:
  WordTable() { Load(); }

  SystemLanguage language() const { return m_language; }

  void FollowChannel() {
    const SystemLanguage language = Channel::Language();
    if (std::exchange(m_language, language) != language) Load();
  }

  const WordPair* Find(std::string_view key) const {
    const auto found = m_words.find(key);
    return found == m_words.end() ? nullptr : &found->second;
  }

 private:
  /// A bad line ends the load; the entries before it stay.
  void Load() {
    m_words.clear();
    try {
      const auto words = engine::Resources::Load<engine::TextAsset>(kWordsResource);
      if (!words) throw engine::Error("there is no such resource");
      for (const std::string& line : text::Split(text::Replace(words->text(), "\r\n", "\n"), "\n"))
        AddLine(line);
    } catch (const std::exception& error) {
      engine::Log::Error("Cannot load the texts of \"{}\": {}", kWordsResource, error.what());
    }
  }

  void AddLine(const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || line.starts_with('#')) return;
    const std::string key = line.substr(0, equals);
    const auto texts = text::Split(text::Replace(line.substr(equals + 1), "\\n", "\n"), kLanguageSeparator);
    if (texts.size() < 2) throw engine::Error(fmt::format("{} has no \"{}\"", key, kLanguageSeparator));
    if (!m_words.emplace(key, WordPair{key, texts[0], texts[1]}).second)
      throw engine::Error(key + " is given twice");
  }

  SystemLanguage m_language = Channel::Language();
  std::map<std::string, WordPair, std::less<>> m_words;
};

WordTable& CurrentTable() {
  WordTable& table = engine::Slot<WordTable>();
  table.FollowChannel();
  return table;
}

struct PromoteGames {
  std::map<std::string, keyValuePair> byKey;
};

struct LocalizeState {
  std::string currentLanguage;
};

}  // namespace

std::string I18N::Get(std::string_view key) {
  const WordPair* word = CurrentTable().Find(key);
  if (!word) {
    engine::Log::Error("No text for :{}", key);
    return "";
  }
  return isChinese() ? word->zh : word->en;
}

bool I18N::isChinese() {
  return engine::Slot<WordTable>().language() == SystemLanguage::Chinese;
}

engine::Ref<engine::Font> I18N::Font(bool isBold) {
  CurrentTable();
  return engine::Resources::Load<engine::Font>(isBold ? "Font/SourceHanSansSC-Bold" : "Font/simhei");
}

const std::map<std::string, keyValuePair>& I18N::mPromoteGamesDic() {
  auto& games = engine::Slot<PromoteGames>().byKey;
  if (!games.empty()) return games;
  if (const auto settings = Settings()) {
    for (const keyValuePair& game : settings->PromoteGames) games[text::ToLower(game.key)] = game;
  }
  return games;
}

std::optional<keyValuePair> I18N::GetRandomPromoteGame() {
  const std::string channel = text::ToLower(Channel::Name());
  std::vector<keyValuePair> candidates;
  for (const auto& [key, game] : mPromoteGamesDic()) {
    if (text::Contains(key, channel)) candidates.push_back(game);
  }
  if (candidates.empty()) return std::nullopt;
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

void LocalizeUtil::SetLanuage() {
  const auto settings = Settings();
  if (Channel::hooks().language) settings->Language = Channel::Language();
  engine::Slot<LocalizeState>().currentLanguage = LanguageName(settings->Language);
}

std::string LocalizeUtil::GetLanguage() {
  const std::string& language = engine::Slot<LocalizeState>().currentLanguage;
  if (language.empty()) SetLanuage();
  return language;
}

bool LocalizeUtil::IsChinese() {
  return GetLanguage() == "chinese";
}

std::string LanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
      return "chinese";
    case SystemLanguage::English:
      return "english";
    case SystemLanguage::ChineseSimplified:
      return "chinesesimplified";
    case SystemLanguage::ChineseTraditional:
      return "chinesetraditional";
    default:
      return "unknown";
  }
}

}  // namespace playpen
