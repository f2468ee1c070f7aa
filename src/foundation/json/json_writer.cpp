// The members of JSONObject and JSONArray that turn the model back into text.

#include <fmt/core.h>

#include <sstream>
#include <utility>

#include "foundation/json/json_array.h"
#include "foundation/json/json_escapes.h"
#include "foundation/json/json_object.h"

namespace playpen {
namespace {

// Drop serves the Quote that returns a string, Escape the one that writes to a stream.
enum class Unprintables { Drop, Escape };

/// A character that the writer form spells as a \u escape, and its length in UTF-8.
struct Unprintable {
  char32_t code;
  size_t bytes;
};

/// Matches the control characters (below 32, and 128 to 159) and the separators 8192 to 8447.
std::optional<Unprintable> LeadingUnprintable(std::string_view text) {
  // Bytes past the end read as 0, so a sequence cut short matches neither longer form. Empty text
  // would match as a control character, so callers pass at least one byte.
  const auto byte = [&](size_t i) -> char32_t { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
  if (byte(0) < ' ') return Unprintable{byte(0), 1};
  if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return Unprintable{byte(1), 2};
  if (byte(0) == 0xE2 && byte(1) >= 0x80 && byte(1) <= 0x83 && (byte(2) & 0xC0) == 0x80) {
    // E2 80 A8 gives 0x2000 | 0 << 6 | 0x28 = 0x2028.
    return Unprintable{0x2000 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F), 3};
  }
  return std::nullopt;
}

// Works byte by byte. Controls that have a letter in json_escapes are tested before the other
// unprintables, so they get the short escape in both modes.
std::string QuoteText(std::string_view text, Unprintables unprintables) {
  std::string quoted = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const size_t control = json_escapes::kControls.find(c);
    const auto unprintable = LeadingUnprintable(text.substr(i));
    // "</" is broken up so that the text can stand inside an HTML script element.
    if (c == '"' || c == '\\' || (c == '/' && i > 0 && text[i - 1] == '<')) {
      quoted += {'\\', c};
    } else if (control != std::string_view::npos) {
      quoted += {'\\', json_escapes::kLetters[control]};
    } else if (unprintable && unprintables == Unprintables::Escape) {
      quoted += fmt::format("\\u{:04x}", static_cast<uint32_t>(unprintable->code));
      // The loop's own step passes the last byte, so a three-byte character skips two here.
      i += unprintable->bytes - 1;
    } else if (static_cast<uint8_t>(c) >= ' ') {
      // In Drop mode only bytes below 32 are lost; the longer unprintables are copied as they are.
      quoted += c;
    }
  }
  return quoted + '"';
}

/// Runs code that is not ours, and passes its failure on as a JSONException.
template <class Action>
auto RaisingJSONException(Action action) {
  try {
    return action();
  } catch (const JSONException&) {
    // Passed on unchanged, so an error from a nested level is not wrapped again at each level
    // above.
    throw;
  } catch (const std::exception& failure) {
    throw JSONException(failure.what(), std::current_exception());
  }
}

/// Writes a bracketed list: a single item on the brackets' line, several on a line each.
template <class Items, class WriteItem>
std::ostream& WriteList(std::ostream& writer, std::string_view brackets, const Items& items, int indentFactor,
                        int indent, WriteItem writeItem) {
  const bool spread = items.end() - items.begin() > 1;
  // With a factor of 2 and an indent of 0, two items stand at 2 and the closing bracket at 0. A
  // single item adds no level, so what is nested in it starts from the same indent.
  const int itemIndent = spread ? indent + indentFactor : indent;
  const auto startLine = [&](int spaces) {
    if (!spread) return;
    if (indentFactor > 0) writer << '\n';
    JSONObject::Indent(writer, spaces);
  };
  RaisingJSONException([&] {
    writer << brackets.front();
    const char* separator = "";
    for (const auto& item : items) {
      writer << std::exchange(separator, ",");
      startLine(itemIndent);
      writeItem(item, itemIndent);
    }
    startLine(indent);
    // One check at the end is enough, because a stream that has failed stays failed and ignores
    // later output.
    if (!(writer << brackets.back())) throw std::runtime_error("The text could not be written");
  });
  return writer;
}

bool IsWrittenBare(const JSONValue& value) {
  // As answers a pointer, so 0 and false count as present.
  return value.IsNull() || value.As<int>() || value.As<bool>();
}

}  // namespace

std::string JSONObject::Quote(std::string_view text) {
  return QuoteText(text, Unprintables::Drop);
}

std::ostream& JSONObject::Quote(std::string_view text, std::ostream& writer) {
  return writer << QuoteText(text, Unprintables::Escape);
}

void JSONObject::Indent(std::ostream& writer, int spaces) {
  for (int i = 0; i < spaces; ++i) writer << ' ';
}

std::string JSONObject::ValueToString(const JSONValue& value) {
  std::optional<std::string> text;
  if (const auto* custom = value.As<JSONString>()) {
    text = RaisingJSONException([&] { return custom->ToJSONString(); });
  } else if (const auto* object = value.As<JSONObject>()) {
    text = object->ToString();
  } else if (const auto* array = value.As<JSONArray>()) {
    text = array->ToString();
  } else {
    text = IsWrittenBare(value) ? value.ToString() : Quote(value.ToString());
  }
  // A nested object or array reports failure as an empty optional. Throwing here carries it to the
  // enclosing ToString, which turns it into an empty optional again.
  if (!text) throw JSONException("Bad value from toJSONString: ");
  return std::move(*text);
}

std::ostream& JSONObject::WriteValue(std::ostream& writer, const JSONValue& value, int indentFactor,
                                     int indent) {
  if (const auto* object = value.As<JSONObject>()) return object->Write(writer, indentFactor, indent);
  if (const auto* array = value.As<JSONArray>()) return array->Write(writer, indentFactor, indent);
  if (const auto* custom = value.As<JSONString>()) {
    // Without JSON text the value falls through to its quoted plain form, whereas ValueToString
    // throws.
    if (const auto text = RaisingJSONException([&] { return custom->ToJSONString(); }))
      return writer << *text;
  }
  return IsWrittenBare(value) ? writer << value.ToString() : Quote(value.ToString(), writer);
}

std::optional<std::string> JSONObject::ToString() const {
  try {
    std::string text = "{";
    for (const auto& [key, value] : m_members) {
      // The opening brace is one character, so the comma is left out before the first member only.
      if (text.size() > 1) text += ',';
      text += Quote(key) + ':' + ValueToString(value);
    }
    return text + '}';
  } catch (const JSONException&) {
    return std::nullopt;
  }
}

std::ostream& JSONObject::Write(std::ostream& writer, int indentFactor, int indent) const {
  return WriteList(writer, "{}", m_members, indentFactor, indent, [&](const auto& member, int memberIndent) {
    writer << Quote(member.first) << (indentFactor > 0 ? ": " : ":");
    WriteValue(writer, member.second, indentFactor, memberIndent);
  });
}

std::string JSONArray::Join(std::string_view separator) const {
  std::string text;
  for (int i = 0; i < Length(); ++i) {
    if (i > 0) text += separator;
    // Strings come out quoted, and an element that cannot be written throws.
    text += JSONObject::ValueToString(m_elements[i]);
  }
  return text;
}

std::optional<std::string> JSONArray::ToString() const {
  try {
    return ToString(0);
  } catch (const JSONException&) {
    return std::nullopt;
  }
}

std::string JSONArray::ToString(int indentFactor) const {
  std::ostringstream writer;
  Write(writer, indentFactor, 0);
  return writer.str();
}

std::ostream& JSONArray::Write(std::ostream& writer, int indentFactor, int indent) const {
  return WriteList(writer, "[]", m_elements, indentFactor, indent,
                   [&](const JSONValue& element, int elementIndent) {
                     JSONObject::WriteValue(writer, element, indentFactor, elementIndent);
                   });
}

}  // namespace playpen
