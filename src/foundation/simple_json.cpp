#include "foundation/simple_json.h"

#include "engine/io/files.h"
#include "engine/io/json_record.h"

namespace playpen {
namespace {

Ref<Object> Parse(const engine::Class& type, std::string_view text, const std::string& source) {
  if (text.empty()) return nullptr;
  const engine::Json json = engine::Json::Parse(text, source);
  if (json.isNull()) return nullptr;
  const Ref<Object> record = type.Create();
  engine::JsonReader(engine::Strictness::Lenient, source).Read(json, *record);
  return record;
}

/// Answers what `read` makes, or logs why it could not.
template <class Read>
Ref<Object> ReadOrLog(const engine::Class& type, Read read) {
  try {
    return read();
  } catch (const std::exception& error) {
    Log::Error("{}\nwhile reading a {}", error.what(), type.name());
    return nullptr;
  }
}

template <class Write>
bool WriteOrLog(Write write) {
  try {
    write();
    return true;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

}  // namespace

bool SimpleJsonWriter::WriteToString(const Object& record, std::string& text) {
  text.clear();
  return WriteOrLog([&] { text = engine::ToJson(record).Dump(); });
}

bool SimpleJsonWriter::WriteToFile(const Object& record, const std::string& fileName) {
  std::string text;
  return WriteToString(record, text) && WriteOrLog([&] { engine::io::WriteFile(fileName, text); });
}

Ref<Object> SimpleJsonReader::ReadFromString(const engine::Class& type, std::string_view text) {
  return ReadOrLog(type, [&] { return Parse(type, text, ""); });
}

Ref<Object> SimpleJsonReader::ReadFromFile(const engine::Class& type, const std::string& fileName) {
  if (!engine::io::FileExists(fileName)) return nullptr;
  return ReadOrLog(type, [&] { return Parse(type, engine::io::ReadFile(fileName), fileName); });
}

}  // namespace playpen
