/*
 * Parses a JSON file of the project and refuses one that gives a key twice in an object.
 * ParseProjectJson runs the engine's parser first, which throws for malformed text; Scanner then
 * walks the same text and relies on its being well formed, so the order matters. On the way it can
 * record the line of each member and element, which JsonLines::At turns into the start of a
 * message.
 */
#include "pack/project_json.h"

#include <fmt/format.h>

#include <set>

#include "engine/asset/asset_error.h"

namespace playpen::pack {
namespace {

using engine::Json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Walks a text that is known to be JSON, for what the parser does not tell: where each part begins, and
/// which keys repeat. The parser has bounded the nesting, and with it the depth of these calls.
class Scanner {
 public:
  Scanner(std::string_view text, const std::string& path, JsonLines* lines)
      : m_text(text), m_path(path), m_lines(lines) {
    // Left in place, the mark would send the first Value to its default branch, and the keys below
    // would go unchecked.
    if (m_text.starts_with(kByteOrderMark)) m_at = kByteOrderMark.size();
  }

  void Document() { Value(""); }

 private:
  void Value(const std::string& place) {
    Skip();
    switch (m_text[m_at]) {
      case '{':
        return Object(place);
      case '[':
        return Array(place);
      case '"':
        String();
        return;
      default:  // A number, true, false or null.
        // Stops at the delimiter without taking it; the bounds check is for a document that is a
        // bare number or word.
        while (m_at < m_text.size() && std::string_view(",]} \t\r\n").find(m_text[m_at]) == std::string::npos)
          ++m_at;
    }
  }

  void Object(const std::string& place) {
    ++m_at;
    std::set<std::string> keys;
    if (Skip(); m_text[m_at] == '}') {
      ++m_at;
      return;
    }
    while (true) {
      Skip();
      const int line = m_line;
      const std::string key = String();
      const std::string member = place.empty() ? key : place + "." + key;
      if (!keys.insert(key).second)
        throw engine::AssetError(fmt::format("{}: line {}: {} is given twice", m_path, line, member));
      // For {"a": {"b": [5]}} the places noted are "a", "a.b" and "a.b[0]".
      Note(member, line);
      Skip();
      ++m_at;  // The colon.
      Value(member);
      Skip();
      if (m_text[m_at++] == '}') return;
    }
  }

  void Array(const std::string& place) {
    ++m_at;
    if (Skip(); m_text[m_at] == ']') {
      ++m_at;
      return;
    }
    for (std::size_t index = 0;; ++index) {
      Skip();
      const std::string element = fmt::format("{}[{}]", place, index);
      Note(element, m_line);
      Value(element);
      Skip();
      if (m_text[m_at++] == ']') return;
    }
  }

  /// The text of a string, which begins here.
  std::string String() {
    const std::size_t start = m_at++;
    bool escaped = false;
    while (m_text[m_at] != '"') {
      if (m_text[m_at] == '\\') {
        escaped = true;
        // Steps over the escaped character too, so that \" does not end the string.
        ++m_at;
      }
      ++m_at;
    }
    ++m_at;
    const std::string_view quoted = m_text.substr(start, m_at - start);
    if (!escaped) return std::string(quoted.substr(1, quoted.size() - 2));
    return Json::Parse(quoted).AsString();
  }

  void Skip() {
    for (; m_at < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_at]) != std::string::npos;
         ++m_at) {
      // Lines are counted here alone, which suffices since a JSON string cannot hold a raw line
      // break.
      if (m_text[m_at] == '\n') ++m_line;
    }
  }

  void Note(const std::string& place, int line) {
    if (m_lines) m_lines->lines[place] = line;
  }

  std::string_view m_text;
  const std::string& m_path;
  JsonLines* m_lines;
  std::size_t m_at = 0;
  int m_line = 1;
};

}  // namespace

std::string JsonLines::At(const std::string& place) const {
  // An unknown place gives an empty string, so the answer can be put before a message in either
  // case.
  const auto found = lines.find(place);
  return found == lines.end() ? "" : fmt::format("line {}: ", found->second);
}

Json ParseProjectJson(std::string_view text, const std::string& path, JsonLines* lines) {
  Json document = Json::Parse(text, path);
  Scanner(text, path, lines).Document();
  return document;
}

}  // namespace playpen::pack
