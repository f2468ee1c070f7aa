#include "pack/script_check.h"

#include <fmt/format.h>

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/asset/asset_error.h"
#include "engine/asset/asset_paths.h"
#include "engine/core/text.h"

namespace playpen::pack {
namespace {

using engine::AssetError;
namespace text = engine::text;

constexpr std::string_view kScriptEnding = ".lua.txt";
constexpr std::string_view kBareScriptEnding = ".lua";
constexpr std::string_view kLoader = "SceneResourcesManager";
constexpr std::string_view kLoad = "LoadSceneAsync";
/// A scene whose name holds it is loaded from the main app's bundles, any other from the running game's,
/// unless a script sets another prefix.
constexpr std::string_view kMainAppScenePrefix = "MainApp_";
constexpr std::string_view kPrefixField = "MAIN_APP_SCENE_PREFIX";
constexpr std::string_view kScriptsFolder = "LuaScripts/";

// A token of Lua source, as far as finding calls needs: names, texts, and single characters.
struct Token {
  enum class Kind { Name, Text, Other } kind;
  std::string value;  ///< For a text, its contents; empty for one with escapes, which is never a plain name.
  int line;
};

class Lexer {
 public:
  explicit Lexer(std::string_view source) : m_source(source) {}

  std::vector<Token> Tokens() {
    std::vector<Token> tokens;
    while (m_at < m_source.size()) {
      const char c = m_source[m_at];
      if (c == '\n') {
        ++m_line;
        ++m_at;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++m_at;
      } else if (m_source.substr(m_at).starts_with("--")) {
        m_at += 2;
        if (!SkipLongBracket()) SkipLine();
      } else if (c == '[' && LongBracketLevel() >= 0) {
        const int line = m_line;
        SkipLongBracket();
        tokens.push_back({Token::Kind::Text, "", line});  // Long texts are never taken for names.
      } else if (c == '"' || c == '\'') {
        tokens.push_back(QuotedText(c));
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        tokens.push_back({Token::Kind::Name, std::string(Word()), m_line});
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        Word();  // A number, with its exponent or hexadecimal digits.
      } else {
        tokens.push_back({Token::Kind::Other, std::string(1, c), m_line});
        ++m_at;
      }
    }
    return tokens;
  }

 private:
  std::string_view Word() {
    const std::size_t from = m_at;
    while (m_at < m_source.size() &&
           (std::isalnum(static_cast<unsigned char>(m_source[m_at])) || m_source[m_at] == '_')) {
      ++m_at;
    }
    return m_source.substr(from, m_at - from);
  }

  void SkipLine() {
    while (m_at < m_source.size() && m_source[m_at] != '\n') ++m_at;
  }

  /// The number of '=' of a long bracket that opens here, or -1.
  int LongBracketLevel() const {
    if (m_at >= m_source.size() || m_source[m_at] != '[') return -1;
    std::size_t at = m_at + 1;
    while (at < m_source.size() && m_source[at] == '=') ++at;
    return at < m_source.size() && m_source[at] == '[' ? static_cast<int>(at - m_at - 1) : -1;
  }

  /// Skips a long string or comment, `[==[ ... ]==]`, if one opens here.
  bool SkipLongBracket() {
    const int level = LongBracketLevel();
    if (level < 0) return false;
    const std::string closing = "]" + std::string(level, '=') + "]";
    const std::size_t end = m_source.find(closing, m_at);
    const std::size_t stop = end == std::string_view::npos ? m_source.size() : end + closing.size();
    for (std::size_t at = m_at; at < stop; ++at) m_line += m_source[at] == '\n';
    m_at = stop;
    return true;
  }

  Token QuotedText(char quote) {
    Token token{Token::Kind::Text, "", m_line};
    bool escaped = false;
    ++m_at;
    while (m_at < m_source.size() && m_source[m_at] != quote && m_source[m_at] != '\n') {
      if (m_source[m_at] == '\\') {
        escaped = true;
        if (m_at + 1 < m_source.size() && m_source[m_at + 1] == '\n') ++m_line;
        ++m_at;
      } else if (!escaped) {
        token.value += m_source[m_at];
      }
      ++m_at;
    }
    ++m_at;
    if (escaped) token.value.clear();
    return token;
  }

  std::string_view m_source;
  std::size_t m_at = 0;
  int m_line = 1;
};

bool Is(const std::vector<Token>& tokens, std::size_t at, Token::Kind kind, std::string_view value = {}) {
  return at < tokens.size() && tokens[at].kind == kind && (value.empty() || tokens[at].value == value);
}

/// The scenes that a load by name can reach, as the scene loader looks for them: a built-in one by any
/// script, one of the main app's by a name that holds the prefix, and otherwise one of the running game's.
class SceneNames {
 public:
  SceneNames(const Project& project, bool isPrefixKnown) : m_isPrefixKnown(isPrefixKnown) {
    // The built-in scenes are found by name or path, in any case.
    for (const auto& [path, bytes] : project.resources) {
      if (!engine::HasExtension(path, engine::kSceneExtension)) continue;
      m_builtIn.insert(text::ToLower(path));
      m_builtIn.insert(text::ToLower(engine::AssetName(path)));
    }
    for (const Pack& pack : project.packs) {
      if (pack.isMainApp()) m_mainApp = &pack;
      auto& names = m_byPack[pack.name];
      for (const auto& [bundle, files] : pack.bundles) {
        for (const auto& [path, bytes] : files) Collect(path, names);
      }
      if (!pack.isMainApp()) m_ofGames.insert(names.begin(), names.end());
    }
  }

  const Pack* mainApp() const { return m_mainApp; }

  /// Empty when a script of `pack` can load the scene `name`; otherwise why it cannot.
  std::string Fault(const Pack& pack, const std::string& name) const {
    if (m_builtIn.contains(text::ToLower(name))) return "";
    if (!m_isPrefixKnown) return UnsureFault(pack, name);
    if (text::Contains(name, kMainAppScenePrefix)) {
      return m_mainApp ? Lacks("the main app", *m_mainApp, name) : "";
    }
    if (!pack.isMainApp()) return Lacks("the game " + pack.name, pack, name);
    // The main app's scripts load the scene of the game that is about to run.
    if (m_ofGames.contains(name)) return "";
    return fmt::format("no game has a scene {}; the games' scenes are {}", name, Listed(m_ofGames));
  }

 private:
  static void Collect(const std::string& path, std::set<std::string>& names) {
    if (engine::HasExtension(path, engine::kSceneExtension)) names.insert(engine::AssetName(path));
  }

  /// With the prefix set by a script, a name may lead to the main app's bundles or to the game's: only a
  /// scene that neither has is surely missing.
  std::string UnsureFault(const Pack& pack, const std::string& name) const {
    const bool inMainApp = m_mainApp && m_byPack.at(m_mainApp->name).contains(name);
    if (inMainApp) return "";
    if (pack.isMainApp()) {
      if (m_ofGames.contains(name)) return "";
      return fmt::format("neither the main app nor any game has a scene {}; the games' scenes are {}", name,
                         Listed(m_ofGames));
    }
    if (m_byPack.at(pack.name).contains(name)) return "";
    return fmt::format("neither the game {} nor the main app has a scene {}; the game's scenes are {}",
                       pack.name, name, Listed(m_byPack.at(pack.name)));
  }

  std::string Lacks(const std::string& who, const Pack& pack, const std::string& name) const {
    const auto& names = m_byPack.at(pack.name);
    if (names.contains(name)) return "";
    return fmt::format("{} has no scene {}; its scenes are {}", who, name, Listed(names));
  }

  static std::string Listed(const std::set<std::string>& names) {
    return names.empty() ? "none" : text::Join({names.begin(), names.end()}, ", ");
  }

  bool m_isPrefixKnown;
  const Pack* m_mainApp = nullptr;
  std::set<std::string> m_builtIn;
  std::set<std::string> m_ofGames;
  std::map<std::string, std::set<std::string>> m_byPack;
};

void CheckScriptName(const std::string& path) {
  if (!text::ToLower(path).ends_with(kBareScriptEnding)) return;
  throw AssetError(
      fmt::format("{}: a script is found only by a name that ends in {}, so this one never loads; "
                  "name it {}.txt",
                  path, kScriptEnding, path.substr(path.rfind('/') + 1)));
}

/// The scene name that a call passes first, when it is a text written out whole: `("Park"` or `"Park"`.
std::optional<Token> FirstTextArgument(const std::vector<Token>& tokens, std::size_t argument) {
  if (Is(tokens, argument, Token::Kind::Other, "(")) ++argument;
  if (!Is(tokens, argument, Token::Kind::Text) || tokens[argument].value.empty()) return std::nullopt;
  // A text that is only the start of a longer name, such as "Level" .. n or ("L%d"):format(n), is no
  // scene's name.
  if (Is(tokens, argument + 1, Token::Kind::Other, ".") || Is(tokens, argument + 1, Token::Kind::Other, ":"))
    return std::nullopt;
  return tokens[argument];
}

/// At `at`, `SceneResourcesManager.LoadSceneAsync`, not a field of some other table.
bool IsSceneLoad(const std::vector<Token>& tokens, std::size_t at) {
  if (at > 0 && Is(tokens, at - 1, Token::Kind::Other, ".")) return false;
  return Is(tokens, at, Token::Kind::Name, kLoader) && Is(tokens, at + 1, Token::Kind::Other, ".") &&
         Is(tokens, at + 2, Token::Kind::Name, kLoad);
}

/// Whether the script may give the prefix another value: an assignment of the field, or its name as a text.
bool MaySetScenePrefix(const std::vector<Token>& tokens) {
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (Is(tokens, at, Token::Kind::Text, kPrefixField)) return true;
    if (Is(tokens, at, Token::Kind::Name, kPrefixField) && Is(tokens, at + 1, Token::Kind::Other, "=") &&
        !Is(tokens, at + 2, Token::Kind::Other, "="))
      return true;
  }
  return false;
}

/// "kit.stage" for ".../LuaScripts/Kit/Stage.lua.txt": the name that `require` takes, in lower case, as
/// scripts are found in any case. Empty for a file outside a scripts folder.
std::string ModuleName(const std::string& path) {
  const std::string lower = text::ToLower(path);
  const std::size_t folder = lower.find(text::ToLower(kScriptsFolder));
  if (folder == std::string::npos || !lower.ends_with(kScriptEnding)) return "";
  const std::size_t from = folder + kScriptsFolder.size();
  return text::Replace(lower.substr(from, lower.size() - kScriptEnding.size() - from), "/", ".");
}

std::string NormalModuleName(const std::string& name) {
  return text::Replace(text::ToLower(name), "/", ".");
}

/// A script file with its tokens, and the pack whose environment runs it when that is known.
struct Script {
  std::string path;
  const Pack* pack;
  std::vector<Token> tokens;
};

/// Of each module, the functions that load a scene by the name given as their first argument, such as
/// `function Stage.Open(game) SceneResourcesManager.LoadSceneAsync(game) end`: by the module's lower-case
/// name, the functions' field names, none for a module that has none.
using SceneOpeners = std::map<std::string, std::set<std::string>, std::less<>>;

std::set<std::string> OpenersOf(const std::vector<Token>& tokens) {
  std::set<std::string> openers;
  for (std::size_t at = 0; at + 5 < tokens.size(); ++at) {
    // function Table.Field(first
    if (!Is(tokens, at, Token::Kind::Name, "function") || !Is(tokens, at + 1, Token::Kind::Name) ||
        !Is(tokens, at + 2, Token::Kind::Other, ".") || !Is(tokens, at + 3, Token::Kind::Name) ||
        !Is(tokens, at + 4, Token::Kind::Other, "(") || !Is(tokens, at + 5, Token::Kind::Name)) {
      continue;
    }
    const std::string& first = tokens[at + 5].value;
    // Its body, as far as the next function: a nested one may have a parameter of the same name.
    for (std::size_t in = at + 6; in + 3 < tokens.size(); ++in) {
      if (Is(tokens, in, Token::Kind::Name, "function")) break;
      if (!IsSceneLoad(tokens, in)) continue;
      std::size_t argument = in + 3;
      if (Is(tokens, argument, Token::Kind::Other, "(")) ++argument;
      if (Is(tokens, argument, Token::Kind::Name, first) &&
          (Is(tokens, argument + 1, Token::Kind::Other, ")") ||
           Is(tokens, argument + 1, Token::Kind::Other, ",")))
        openers.insert(tokens[at + 3].value);
    }
  }
  return openers;
}

/// At `at`, `require "name"` or `require("name")`: the name as written and the index after the call.
std::optional<std::pair<std::string, std::size_t>> RequireAt(const std::vector<Token>& tokens,
                                                             std::size_t at) {
  if (!Is(tokens, at, Token::Kind::Name, "require")) return std::nullopt;
  if (at > 0 && (Is(tokens, at - 1, Token::Kind::Other, ".") || Is(tokens, at - 1, Token::Kind::Other, ":")))
    return std::nullopt;
  const bool isBracketed = Is(tokens, at + 1, Token::Kind::Other, "(");
  const std::size_t name = at + 1 + isBracketed;
  if (!Is(tokens, name, Token::Kind::Text) || tokens[name].value.empty()) return std::nullopt;
  if (isBracketed && !Is(tokens, name + 1, Token::Kind::Other, ")")) return std::nullopt;
  return std::pair{tokens[name].value, name + 1 + isBracketed};
}

/// A scene that a script loads through a module's function, by a name written out in it: the line, how the
/// call is written, and the name.
struct OpenedScene {
  int line;
  std::string call;
  std::string scene;
};

/// `require("Kit.Stage").Open("Park")`, and `Stage.Open("Park")` after `local Stage = require "Kit.Stage"`.
std::vector<OpenedScene> FindOpenedScenes(
    const std::vector<Token>& tokens,
    const std::function<const std::set<std::string>*(const std::string&)>& openersOf) {
  std::vector<OpenedScene> opened;
  std::map<std::string, std::string> aliases;  // A local's name, the module it holds.
  const auto check = [&](const std::string& module, const std::string& written, std::size_t field) {
    if (!Is(tokens, field, Token::Kind::Other, ".") || !Is(tokens, field + 1, Token::Kind::Name)) return;
    const auto* openers = openersOf(NormalModuleName(module));
    if (!openers || !openers->contains(tokens[field + 1].value)) return;
    const auto name = FirstTextArgument(tokens, field + 2);
    if (name) opened.push_back({name->line, written + "." + tokens[field + 1].value, name->value});
  };
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (const auto required = RequireAt(tokens, at)) {
      if (at >= 3 && Is(tokens, at - 1, Token::Kind::Other, "=") && Is(tokens, at - 2, Token::Kind::Name) &&
          Is(tokens, at - 3, Token::Kind::Name, "local"))
        aliases[tokens[at - 2].value] = required->first;
      check(required->first, fmt::format("require(\"{}\")", required->first), required->second);
    } else if (Is(tokens, at, Token::Kind::Name) &&
               !(at > 0 && Is(tokens, at - 1, Token::Kind::Other, "."))) {
      const auto alias = aliases.find(tokens[at].value);
      if (alias != aliases.end()) check(alias->second, alias->first, at + 1);
    }
  }
  return opened;
}

}  // namespace

std::vector<SceneLoad> FindSceneLoads(std::string_view source) {
  const std::vector<Token> tokens = Lexer(source).Tokens();
  std::vector<SceneLoad> loads;
  for (std::size_t at = 0; at + 3 < tokens.size(); ++at) {
    if (!IsSceneLoad(tokens, at)) continue;
    if (const auto name = FirstTextArgument(tokens, at + 3)) loads.push_back({name->line, name->value});
  }
  return loads;
}

void CheckScripts(const Project& project) {
  std::vector<Script> scripts;
  const Pack* mainApp = nullptr;
  const auto add = [&](const std::string& path, const std::string& source, const Pack* pack) {
    CheckScriptName(path);
    if (!text::ToLower(path).ends_with(kScriptEnding)) return;
    scripts.push_back({path, pack, Lexer(source).Tokens()});
  };
  for (const Pack& pack : project.packs) {
    if (pack.isMainApp()) mainApp = &pack;
  }
  // The built-in scripts run in the main app, and in a game that asks for them.
  for (const auto& [path, bytes] : project.resources) add(path, bytes, nullptr);
  for (const Pack& pack : project.packs) {
    for (const auto& [bundle, files] : pack.bundles) {
      for (const auto& [path, bytes] : files) add(path, bytes, &pack);
    }
  }

  bool isPrefixKnown = true;
  // By pack (none for the built-in scripts), then module.
  std::map<const Pack*, SceneOpeners> openers;
  for (const Script& script : scripts) {
    isPrefixKnown = isPrefixKnown && !MaySetScenePrefix(script.tokens);
    const std::string module = ModuleName(script.path);
    if (module.empty()) continue;
    openers[script.pack][module] = OpenersOf(script.tokens);
  }
  // As the loaders look: a game in its own scripts, then the main app's, then the built-in ones; the main app
  // among the built-in ones first.
  const auto openersFor = [&](const Pack* pack) {
    std::vector<const Pack*> order = {pack, mainApp, nullptr};
    if (!pack || pack->isMainApp()) order = {nullptr, mainApp};
    return [order, &openers](const std::string& module) -> const std::set<std::string>* {
      for (const Pack* place : order) {
        const auto inPack = openers.find(place);
        if (inPack == openers.end()) continue;
        // The first place that has the module is the one it comes from.
        const auto found = inPack->second.find(module);
        if (found != inPack->second.end()) return &found->second;
      }
      return nullptr;
    };
  };

  const SceneNames scenes(project, isPrefixKnown);
  for (const Script& script : scripts) {
    const Pack* pack = script.pack ? script.pack : mainApp;
    if (!pack) continue;
    const auto refuse = [&](int line, const std::string& call, const std::string& scene,
                            std::string_view how) {
      const std::string fault = scenes.Fault(*pack, scene);
      if (fault.empty()) return;
      throw AssetError(fmt::format("{}:{}: {}(\"{}\"){}: {}", script.path, line, call, scene, how, fault));
    };
    for (std::size_t at = 0; at + 3 < script.tokens.size(); ++at) {
      if (!IsSceneLoad(script.tokens, at)) continue;
      if (const auto name = FirstTextArgument(script.tokens, at + 3))
        refuse(name->line, fmt::format("{}.{}", kLoader, kLoad), name->value, "");
    }
    for (const OpenedScene& opened : FindOpenedScenes(script.tokens, openersFor(pack)))
      refuse(opened.line, opened.call, opened.scene, ", which loads the scene of that name");
  }
}

}  // namespace playpen::pack
