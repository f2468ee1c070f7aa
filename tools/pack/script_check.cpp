#include "pack/script_check.h"

#include <fmt/format.h>

#include <cctype>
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
/// A scene whose name holds it is loaded from the main app's bundles, any other from the running game's.
constexpr std::string_view kMainAppScenePrefix = "MainApp_";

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
  explicit SceneNames(const Project& project) {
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

  std::string Lacks(const std::string& who, const Pack& pack, const std::string& name) const {
    const auto& names = m_byPack.at(pack.name);
    if (names.contains(name)) return "";
    return fmt::format("{} has no scene {}; its scenes are {}", who, name, Listed(names));
  }

  static std::string Listed(const std::set<std::string>& names) {
    return names.empty() ? "none" : text::Join({names.begin(), names.end()}, ", ");
  }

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

}  // namespace

std::vector<SceneLoad> FindSceneLoads(std::string_view source) {
  const std::vector<Token> tokens = Lexer(source).Tokens();
  std::vector<SceneLoad> loads;
  for (std::size_t at = 0; at + 3 < tokens.size(); ++at) {
    // Not a field of some other table: `x.SceneResourcesManager.LoadSceneAsync` is left alone.
    if (at > 0 && Is(tokens, at - 1, Token::Kind::Other, ".")) continue;
    if (!Is(tokens, at, Token::Kind::Name, kLoader) || !Is(tokens, at + 1, Token::Kind::Other, ".") ||
        !Is(tokens, at + 2, Token::Kind::Name, kLoad)) {
      continue;
    }
    std::size_t argument = at + 3;
    if (Is(tokens, argument, Token::Kind::Other, "(")) ++argument;
    if (!Is(tokens, argument, Token::Kind::Text) || tokens[argument].value.empty()) continue;
    // A text that is only the start of a longer name, such as "Level" .. n or ("L%d"):format(n), is no
    // scene's name.
    if (Is(tokens, argument + 1, Token::Kind::Other, ".") ||
        Is(tokens, argument + 1, Token::Kind::Other, ":"))
      continue;
    loads.push_back({tokens[argument].line, tokens[argument].value});
  }
  return loads;
}

void CheckScripts(const Project& project) {
  const SceneNames scenes(project);
  const auto check = [&](const std::string& path, const std::string& source, const Pack* pack) {
    CheckScriptName(path);
    if (!pack || !text::ToLower(path).ends_with(kScriptEnding)) return;
    for (const SceneLoad& load : FindSceneLoads(source)) {
      const std::string fault = scenes.Fault(*pack, load.scene);
      if (fault.empty()) continue;
      throw AssetError(
          fmt::format("{}:{}: {}.{}(\"{}\"): {}", path, load.line, kLoader, kLoad, load.scene, fault));
    }
  };
  // The built-in scripts run in the main app.
  for (const auto& [path, bytes] : project.resources) check(path, bytes, scenes.mainApp());
  for (const Pack& pack : project.packs) {
    for (const auto& [bundle, files] : pack.bundles) {
      for (const auto& [path, bytes] : files) check(path, bytes, &pack);
    }
  }
}

}  // namespace playpen::pack
