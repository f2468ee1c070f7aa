#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/settings.h"

namespace engine {
class Font;
}

namespace playpen {

/// One text in both languages.
struct WordPair {
  std::string key;
  std::string en;
  std::string zh;
};

/// The container's texts, from the built-in resource "words": a line "KEY=English|||Chinese" for each.
namespace I18N {

/// Asks the channel for its language and answers the text in it. An unknown key logs an error and
/// answers the empty text.
std::string Get(std::string_view key);

/// Whether the language last asked for was Chinese.
bool isChinese();

/// The same fonts serve both languages.
engine::Ref<engine::Font> Font(bool isBold);

/// The settings' default promotions, by their keys in lower case.
const std::map<std::string, keyValuePair>& mPromoteGamesDic();

/// One of the default promotions whose key names this channel.
std::optional<keyValuePair> GetRandomPromoteGame();

}  // namespace I18N

/// The language's name, for the settings and for servers. It is worked out once.
namespace LocalizeUtil {

/// Writes the channel's language into the settings. Without a phone's side to ask, theirs stays.
void SetLanuage();

/// In lower case: "chinese", "english".
std::string GetLanguage();
bool IsChinese();

}  // namespace LocalizeUtil

/// The name of a language in lower case.
std::string LanguageName(engine::SystemLanguage language);

}  // namespace playpen
