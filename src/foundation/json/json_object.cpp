#include "foundation/json/json_object.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/text.h"
#include "foundation/json/json_tokener.h"

namespace playpen {
namespace {

JSONException MemberError(const std::string& key, const char* problem) {
  return JSONException("JSONObject[" + JSONObject::Quote(key) + "] " + problem);
}

/// Digits alone, as the bit pattern of a 32-bit integer.
std::optional<int> ParseBits(std::string_view digits, int base) {
  uint32_t bits = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, bits, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  return static_cast<int>(bits);
}

std::optional<int> ParseHexOrOctal(std::string_view word) {
  const bool hexadecimal = word.size() > 2 && (word[1] == 'x' || word[1] == 'X');
  return hexadecimal ? ParseBits(word.substr(2), 16) : ParseBits(word, 8);
}

std::optional<int> ToInt(const JSONValue& value) {
  if (const auto* number = value.As<int>()) return *number;
  if (const auto* flag = value.As<bool>()) return *flag ? 1 : 0;
  if (const auto* text = value.As<std::string>()) return engine::text::ParseInt(*text);
  if (const auto* number = value.As<double>()) {
    const double nearest = std::nearbyint(*number);  // Halves go to the even neighbour.
    if (nearest >= std::numeric_limits<int>::min() && nearest <= std::numeric_limits<int>::max()) {
      return static_cast<int>(nearest);
    }
  }
  return std::nullopt;
}

std::optional<bool> ToBool(const JSONValue& value) {
  if (const auto* flag = value.As<bool>()) return *flag;
  if (const auto* number = value.As<int>()) return *number != 0;
  if (const auto* number = value.As<double>()) return *number != 0;
  if (const auto* text = value.As<std::string>()) {
    const std::string word = engine::text::ToLower(engine::text::Trim(*text));
    if (word == "true" || word == "false") return word == "true";
  }
  return std::nullopt;
}

}  // namespace

JSONObject::JSONObject(Members members) : m_members(std::move(members)) {}

JSONObject::JSONObject(std::string source) {
  JSONTokener tokener(std::move(source));
  Read(tokener);
}

JSONObject::JSONObject(JSONTokener& tokener) {
  Read(tokener);
}

void JSONObject::Read(JSONTokener& tokener) {
  if (tokener.NextClean() != '{') throw tokener.SyntaxError("A JSONObject text must begin with '{'");
  char c = tokener.NextClean();
  if (c == 0) throw tokener.SyntaxError("A JSONObject text must end with '}'");
  // After a separator, a text that ends lacks the next key.
  while (c != '}') {
    tokener.Back();
    std::string key = tokener.NextKey();
    if (tokener.NextClean() != ':') throw tokener.SyntaxError("Expected a ':' after a key");
    PutOnce(std::move(key), tokener.NextValue());

    const char separator = tokener.NextClean();
    if (separator == '}') return;
    if (separator != ',' && separator != ';') throw tokener.SyntaxError("Expected a ',' or '}'");
    c = tokener.NextClean();
  }
}

JSONObject& JSONObject::Put(std::optional<std::string> key, JSONValue value) {
  if (!key) throw JSONException("Null key.");
  if (value.IsNone()) {
    m_members.Remove(*key);
  } else {
    m_members.Put(std::move(*key), std::move(value));
  }
  return *this;
}

JSONObject& JSONObject::PutOnce(std::optional<std::string> key, JSONValue value) {
  if (!key || value.IsNone()) return *this;
  if (HasKey(*key)) throw JSONException("Duplicate key \"" + *key + "\"");
  return Put(std::move(key), std::move(value));
}

const JSONValue& JSONObject::Get(const std::string& key) const {
  if (const JSONValue* value = m_members.Find(key)) return *value;
  throw MemberError(key, "not found.");
}

int JSONObject::GetInt(const std::string& key) const {
  if (const auto number = ToInt(Get(key))) return *number;
  throw MemberError(key, "is not an int.");
}

float JSONObject::GetFloat(const std::string& key) const {
  const auto number = engine::text::ParseDouble(GetString(key));
  if (number && std::abs(*number) <= std::numeric_limits<float>::max()) return static_cast<float>(*number);
  throw MemberError(key, "is not an Float.");
}

bool JSONObject::GetBool(const std::string& key) const {
  if (const auto flag = ToBool(Get(key))) return *flag;
  throw MemberError(key, "is not a Boolean.");
}

const JSONObject& JSONObject::GetJSONObject(const std::string& key) const {
  if (const auto* object = Get(key).As<JSONObject>()) return *object;
  throw MemberError(key, "is not a JSONObject.");
}

const JSONArray& JSONObject::GetJSONArray(const std::string& key) const {
  if (const auto* array = Get(key).As<JSONArray>()) return *array;
  throw MemberError(key, "is not a JSONArray.");
}

JSONValue JSONObject::StringToValue(std::string_view word) {
  if (word.find_first_of("0123456789+-.") != 0) return std::string(word);
  if (word.front() == '0') {
    if (const auto number = ParseHexOrOctal(word)) return *number;
  }
  if (word.find_first_of(".eE") == std::string_view::npos) {
    if (const auto number = engine::text::ParseInt(word)) return *number;
  } else if (const auto number = engine::text::ParseDouble(word); number && std::isfinite(*number)) {
    return *number;
  }
  return std::string(word);
}

}  // namespace playpen
