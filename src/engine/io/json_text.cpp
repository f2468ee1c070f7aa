/*
 * Converts JSON text to Json documents and back. nlohmann's SAX parser calls Builder for each
 * token; Builder keeps one Level per open array or object in m_open, and Put places each finished
 * value in the innermost of them or, when none is open, makes it the document. A callback that
 * returns false ends the parse, and Open and parse_error leave the reason in m_error. Writer walks
 * a finished document and appends to a single string, compact or indented.
 */
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/io/json.h"

namespace engine {
namespace {

/// Everything that walks a document recurses, so a hostile text must not choose how deep.
constexpr std::size_t kDeepestNesting = 200;
constexpr std::size_t kIndentWidth = 2;

/// Receives the parser's events and builds the document from them.
class Builder {
 public:
  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(std::int64_t value) { return Put(value); }
  bool number_unsigned(std::uint64_t value) {
    // Json keeps integers as int64_t. A larger one, such as 9223372036854775808, becomes a double,
    // which may cost it its last digits but does not fail the parse.
    return std::in_range<std::int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  // Only binary formats such as CBOR raise this event; JSON text does not.
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_array(std::size_t) { return Open(Json::Array()); }
  bool start_object(std::size_t) { return Open(Json::Object()); }
  bool end_array() { return Close(); }
  bool end_object() { return Close(); }

  /// From now on, of a repeated key the first value counts, and each place that repeats is noted there.
  explicit Builder(std::vector<Json::RepeatedKey>* repeated = nullptr) : m_repeated(repeated) {}

  // Adds the member with a null value at once, which Put later replaces. Without m_repeated a
  // repeated key points back at its first member, so {"a": 1, "b": 2, "a": 3} gives a = 3, still
  // ahead of b. With m_repeated, a stays 1 and the 3 is dropped.
  bool key(std::string& key) {
    Level& level = m_open.back();
    auto [place, isNew] = level.places.try_emplace(key, level.value.size());
    if (isNew) {
      level.value.members().push_back({std::move(key), Json()});
    } else if (m_repeated) {
      // Inside a dropped value some outer level has kDropped as its `current`, which PlaceOf could
      // not use as an index, so repeats in there are not noted.
      if (!level.isDropped) NoteRepeat(place->second);
      level.current = kDropped;
      return true;
    }
    level.current = place->second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const std::exception& error) {
    std::string_view text = error.what();
    m_error = text.substr(text.find("] ") + 2);  // Past the library's own error number.
    return false;
  }

  Json TakeDocument() { return std::move(m_document); }
  const std::string& error() const { return m_error; }

 private:
  /// In place of a member: the value that comes next belongs to a repeated key, and is dropped.
  static constexpr std::size_t kDropped = SIZE_MAX;

  struct Level {
    Json value;
    std::unordered_map<std::string, std::size_t> places;  ///< Of an object's keys among its members.
    std::size_t current = 0;                              ///< The member whose value comes next.
    bool isDropped = false;                               ///< Lies in a value that is dropped.
  };

  bool Open(Json container) {
    // The parser does not call parse_error when a callback refuses, so the reason is set here. 200
    // levels may be open at once; the next one fails.
    if (m_open.size() == kDeepestNesting) {
      m_error = fmt::format("nested more than {} levels deep", kDeepestNesting);
      return false;
    }
    // The mark is inherited, so that it reaches every depth below a dropped value. Such a value is
    // still built in full, and Put discards it when it closes.
    const bool isDropped = !m_open.empty() && (m_open.back().isDropped || m_open.back().current == kDropped);
    m_open.push_back({std::move(container)});
    m_open.back().isDropped = isDropped;
    return true;
  }

  /// The place of the member `index` of the innermost object, as the packer names it too.
  std::string PlaceOf(std::size_t index) const {
    std::string place;
    for (std::size_t depth = 0; depth < m_open.size(); ++depth) {
      const Json& value = m_open[depth].value;
      if (value.isArray()) {
        // The array holds only its finished elements, so its size is the index of the one being
        // built: a key "x" repeated in the second element of "a" gives "a[1].x".
        place += fmt::format("[{}]", value.size());
        continue;
      }
      if (!place.empty()) place += '.';
      // The innermost object takes the member asked for; the outer ones are named by the member
      // whose value is still open.
      place += value.members()[depth + 1 == m_open.size() ? index : m_open[depth].current].key;
    }
    return place;
  }

  void NoteRepeat(std::size_t index) {
    std::string place = PlaceOf(index);
    auto [known, isNew] = m_repeatPlaces.try_emplace(place, m_repeated->size());
    // A new entry starts at 1 for the value that was kept, and the line below adds the repeat, so
    // a key that occurs three times ends at 3. Places are numbered from the vector's present size,
    // so entries that the caller already had in it stay untouched.
    if (isNew) m_repeated->push_back({std::move(place), 1});
    ++(*m_repeated)[known->second].count;
  }

  bool Close() {
    // The value is moved out before pop_back destroys its level. Put then finds the parent as the
    // innermost one.
    Json finished = std::move(m_open.back().value);
    m_open.pop_back();
    return Put(std::move(finished));
  }

  bool Put(Json value) {
    if (m_open.empty()) {
      m_document = std::move(value);
    } else if (Level& level = m_open.back(); level.value.isArray()) {
      level.value.Add(std::move(value));
    } else if (level.current != kDropped) {
      level.value.members()[level.current].value = std::move(value);
    }
    return true;
  }

  std::vector<Level> m_open;
  Json m_document;
  std::string m_error;
  std::vector<Json::RepeatedKey>* m_repeated;
  std::unordered_map<std::string, std::size_t> m_repeatPlaces;  ///< Of each place among `m_repeated`.
};

class Writer {
 public:
  explicit Writer(bool indented) : m_indented(indented) {}

  // Gives the text away, so a Writer serves for one document. The last BreakLine runs at depth 0:
  // it ends indented text with a newline and adds nothing to compact text.
  std::string Text(const Json& document) && {
    Write(document);
    BreakLine();
    return std::move(m_text);
  }

 private:
  void Write(const Json& value) {
    switch (value.kind()) {
      case Json::Kind::Null:
        m_text += "null";
        break;
      case Json::Kind::Bool:
        m_text += value.AsBool() ? "true" : "false";
        break;
      case Json::Kind::Integer:
        m_text += fmt::to_string(value.AsInteger());
        break;
      case Json::Kind::Real:
        // JSON has no notation for infinity or NaN, so these read back as null.
        m_text += std::isfinite(value.AsNumber()) ? fmt::to_string(value.AsNumber()) : "null";
        break;
      case Json::Kind::String:
        Write(value.AsString());
        break;
      case Json::Kind::Array:
        WriteAll('[', value.items(), ']');
        break;
      case Json::Kind::Object:
        WriteAll('{', value.members(), '}');
        break;
    }
  }

  // Bytes that are not UTF-8 are replaced, so that what is written can always be read again.
  void Write(const std::string& text) {
    m_text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  void Write(const Json::Member& member) {
    Write(member.key);
    m_text += m_indented ? ": " : ":";
    Write(member.value);
  }

  template <class Part>
  void WriteAll(char open, const std::vector<Part>& parts, char close) {
    m_text += open;
    ++m_depth;
    for (const Part& part : parts) {
      // The address tells the first element apart; comparing values would lose the comma in [1,1].
      if (&part != &parts.front()) m_text += ',';
      BreakLine();
      Write(part);
    }
    --m_depth;
    // Runs after m_depth is lowered, so the closing bracket lines up with the line that opened it.
    // An empty container stays on one line, as [] or {}.
    if (!parts.empty()) BreakLine();
    m_text += close;
  }

  void BreakLine() {
    if (m_indented) m_text.append("\n").append(m_depth * kIndentWidth, ' ');
  }

  bool m_indented;
  std::size_t m_depth = 0;
  std::string m_text;
};

}  // namespace

Json Json::Parse(std::string_view text, std::string_view source) {
  Builder builder;
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return builder.TakeDocument();
  throw JsonError(source.empty() ? builder.error() : fmt::format("{}: {}", source, builder.error()));
}

// `repeated` is filled while the parse runs, so it may have grown even when this throws.
Json Json::ParseKeepingFirst(std::string_view text, std::string_view source,
                             std::vector<RepeatedKey>& repeated) {
  Builder builder(&repeated);
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return builder.TakeDocument();
  throw JsonError(source.empty() ? builder.error() : fmt::format("{}: {}", source, builder.error()));
}

std::optional<Json> Json::TryParse(std::string_view text) {
  Builder builder;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.TakeDocument();
}

std::string Json::Dump() const {
  return Writer(false).Text(*this);
}

std::string Json::DumpIndented() const {
  return Writer(true).Text(*this);
}

}  // namespace engine
