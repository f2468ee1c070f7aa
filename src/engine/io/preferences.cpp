/*
 * Keeps small typed values in memory and mirrors them to preferences.json in the data folder. The
 * free functions at the end forward to one Store, which loads the file when built and afterwards
 * answers reads from its map. Edits only set a flag; a hook on the Present phase then hands a copy
 * of the values to a Worker that encodes and writes them. At most one write runs at a time, and
 * each finished write is collected before the next begins. Save and the destructor wait for the
 * write.
 */
#include "engine/io/preferences.h"

#include <map>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/core/worker.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

/// A script's string may be any bytes; JSON holds those that are not UTF-8 as an array of numbers.
Json EncodeString(const std::string& bytes) {
  if (text::EncodeUtf8(text::DecodeUtf8(bytes)) == bytes) return bytes;
  Json numbers = Json::Array();
  // The loop reads unsigned bytes so that 0xFF is stored as 255 and not as a negative number;
  // DecodeString casts it back to the same byte.
  for (const unsigned char byte : bytes) numbers.Add(int{byte});
  return numbers;
}

std::string DecodeString(const Json& json) {
  if (!json.isArray()) return json.AsString();
  std::string bytes;
  for (const Json& number : json.items()) bytes += static_cast<char>(number.AsInteger());
  return bytes;
}

/// The file is an object of entries such as `"coins": {"int": 3}`.
std::string Encode(const Values& values) {
  Json file = Json::Object();
  for (const auto& [key, value] : values) {
    Json entry;
    if (const auto* integer = std::get_if<int>(&value)) entry.Set("int", *integer);
    if (const auto* real = std::get_if<float>(&value)) entry.Set("float", *real);
    if (const auto* string = std::get_if<std::string>(&value)) entry.Set("string", EncodeString(*string));
    file.members().push_back({key, std::move(entry)});
  }
  return file.DumpIndented();
}

Value DecodeEntry(const Json& entry) {
  if (entry.Has("int")) return static_cast<int>(entry["int"].AsInteger());
  if (entry.Has("float")) return static_cast<float>(entry["float"].NumberOr(0));
  return DecodeString(entry["string"]);
}

Values Decode(const std::string& text) {
  const Json file = Json::Parse(text);
  if (!file.isObject()) file.ThrowExpected("an object");
  Values values;
  for (const auto& [key, entry] : file.members()) values[key] = DecodeEntry(entry);
  return values;
}

class Store {
 public:
  Store() {
    const std::string& data = Runtime::Current().options().dataFolder;
    if (!data.empty()) m_path = io::JoinPath(data, "preferences.json");
    if (io::FileExists(m_path)) Load();
    // The hook captures `this`, so the store must not move and must be alive whenever the phase
    // runs.
    Runtime::Current().Hook(Phase::Present, [this] { WriteInBackground(); });
  }

  ~Store() { Save(); }

  template <class T>
  T Get(const std::string& key, const T& fallback) const {
    const auto found = m_values.find(key);
    // A missing key and a value of another kind both end as a null pointer, and so as the
    // fallback.
    const T* value = found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }

  bool Has(const std::string& key) const { return m_values.contains(key); }

  void Set(const std::string& key, const Value& value) {
    // An equal value of the same kind causes no write. Has comes first because operator[] would
    // insert an int 0 for a missing key, and setting 0 would then look like no change.
    if (Has(key) && m_values[key] == value) return;
    m_values[key] = value;
    m_changed = true;
  }

  // The |= keeps an earlier unsaved change marked when this key does not exist.
  void Delete(const std::string& key) { m_changed |= m_values.erase(key) > 0; }

  void DeleteAll() {
    m_values.clear();
    m_changed = true;
  }

  void Save() {
    // The running write is collected first, since its outcome decides whether the values must be
    // written again even without a new change.
    FinishWriting();
    if (m_changed || m_lastWriteFailed) BeginWriting();
    FinishWriting();
  }

 private:
  void Load() {
    try {
      // The map is assigned only after the whole file has decoded, so a failure leaves it empty
      // and not half filled.
      m_values = Decode(io::ReadFile(m_path));
    } catch (const std::runtime_error& error) {
      Log::Error("The preferences in {} cannot be read, and are set aside: {}", m_path, error.what());
      // A file that will not move is not overwritten either.
      if (!Guarded("the preferences", [this] { SetAside(); })) m_path.clear();
    }
  }

  void SetAside() {
    // Earlier copies are kept: the names tried are preferences.json.unreadable, then .unreadable2,
    // .unreadable3 and so on.
    std::string aside = m_path + ".unreadable";
    for (int number = 2; io::FileExists(aside); ++number)
      aside = fmt::format("{}.unreadable{}", m_path, number);
    io::Move(m_path, aside);
  }

  void WriteInBackground() {
    // A frame never waits for a slow write. The flag stays set meanwhile, so changes from several
    // frames go out together in the next write.
    if (m_writer && !m_writer->done()) return;
    FinishWriting();
    if (m_changed) BeginWriting();
  }

  void BeginWriting() {
    // Cleared even without a path, or the hook would come back here every frame. Changes made
    // after this point set it again and belong to the next write.
    m_changed = false;
    if (m_path.empty()) return;
    m_writer.emplace(
        [path = m_path, values = m_values](const StopSignal&) { io::WriteFile(path, Encode(values)); });
  }

  void FinishWriting() {
    if (!m_writer) return;
    m_writer->Wait();
    // The error is taken out before the reset destroys the worker that reported it.
    const std::optional<std::string> error = m_writer->error();
    m_writer.reset();
    m_lastWriteFailed = error.has_value();
    if (error) Log::Error("The preferences were not saved: {}", *error);
  }

  std::string m_path;  ///< Empty when the values last only for the run.
  Values m_values;
  bool m_changed = false;
  // Read only by Save: a failed background write is not repeated each frame, but waits for the
  // next change or Save.
  bool m_lastWriteFailed = false;
  std::optional<Worker> m_writer;
};

}  // namespace

int Preferences::GetInt(const std::string& key, int fallback) {
  return Slot<Store>().Get(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  return Slot<Store>().Get(key, fallback);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  return Slot<Store>().Get(key, fallback);
}

void Preferences::SetInt(const std::string& key, int value) {
  Slot<Store>().Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
  Slot<Store>().Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  Slot<Store>().Set(key, value);
}

bool Preferences::HasKey(const std::string& key) {
  return Slot<Store>().Has(key);
}

void Preferences::DeleteKey(const std::string& key) {
  Slot<Store>().Delete(key);
}

void Preferences::DeleteAll() {
  Slot<Store>().DeleteAll();
}

void Preferences::Save() {
  Slot<Store>().Save();
}

}  // namespace engine
