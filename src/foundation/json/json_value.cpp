/*
 * Puts objects, arrays and custom values behind shared pointers to const, and gives each kind of
 * value its plain text. That text has no quotes around strings; JSONObject's writers add them.
 */
#include "foundation/json/json_value.h"

#include <fmt/core.h>

#include "foundation/json/json_array.h"
#include "foundation/json/json_object.h"

namespace playpen {

JSONValue::JSONValue(JSONObject object) : m_value(std::make_shared<const JSONObject>(std::move(object))) {}

JSONValue::JSONValue(JSONArray array) : m_value(std::make_shared<const JSONArray>(std::move(array))) {}

// A null pointer leaves the value as none.
JSONValue::JSONValue(std::shared_ptr<const JSONString> custom) {
  if (custom) m_value = std::move(custom);
}

std::string JSONValue::ToString() const {
  if (const auto* text = As<std::string>()) return *text;
  if (const auto* flag = As<bool>()) return *flag ? "true" : "false";
  if (const auto* number = As<int>()) return JSONObject::NumberToString(*number);
  if (const auto* number = As<double>()) return fmt::format("{}", *number);
  // An object or array that cannot be written becomes empty text here instead of an error.
  if (const auto* object = As<JSONObject>()) return object->ToString().value_or("");
  if (const auto* array = As<JSONArray>()) return array->ToString().value_or("");
  if (const auto* custom = As<JSONString>()) return custom->ToString();
  // Both the null marker and none end here.
  return "null";
}

}  // namespace playpen
