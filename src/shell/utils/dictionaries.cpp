/*
 * Reads property lists from the streaming assets into engine values, and finds nested entries by a
 * path of keys. ToAny converts the parsed tree from the root down; ReadDictObjectByKeys descends
 * one key at a time, and the typed readers build on it. Each level of a path may be a Dictionary
 * or a Lua table.
 */
#include "shell/utils/dictionaries.h"

#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/property_list.h"
#include "engine/script/lua_value.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;
using io::PlistValue;
using Keys = const std::vector<std::string>&;

// A visitor that calls itself: arrays and dictionaries send their items back through the first
// overload, which unpacks the variant.
struct ToAny {
  Any operator()(const PlistValue& value) const { return std::visit(*this, value.value); }

  Any operator()(const PlistValue::Array& array) const {
    ValueList list;
    for (const PlistValue& item : array) list.push_back((*this)(item));
    return list;
  }

  Any operator()(const PlistValue::Dictionary& entries) const {
    Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary[key] = (*this)(value);
    return dictionary;
  }

  // Takes what is neither array nor dictionary; for those two the overloads above win, as a plain
  // function is preferred to an equally good template.
  template <class Plain>
  Any operator()(const Plain& plain) const {
    return plain;
  }
};

Any ReadPlist(const std::string& path) {
  return ToAny()(io::ParsePropertyList(io::ReadFile(io::JoinPath(Application::streamingAssetsPath(), path))));
}

Any EntryOf(const Any& dictionary, const std::string& key) {
  if (const auto table = dictionary.object().As<LuaTable>()) return table->Get(key);
  // Unlike the index operator, extract adds no entry for a missing key; it gives an empty node,
  // answered here as an empty value.
  auto entry = dictionary.As<Dictionary>().extract(key);
  return entry ? std::move(entry.mapped()) : Any();
}

/// Whole and real numbers would convert into each other, and so hide a mistake in the data.
Any ReadNumber(const Any& o, Keys keys, bool whole) {
  const Any value = ReadDictObjectByKeys(o, keys);
  // A missing entry fails as well. A whole 3 under the keys "size" and "w", asked for as a float,
  // throws "size/w is not a real number".
  if (value.empty() || (value.type()->kind == Kind::Integer) != whole) {
    throw Error(text::Join(keys, "/") + (whole ? " is not a whole number" : " is not a real number"));
  }
  return value;
}

}  // namespace

Dictionary ReadStreamingAssetsPlist(const std::string& path) {
  return ReadPlist(path).As<Dictionary>();
}

// The root must be an array here, and a dictionary for ReadStreamingAssetsPlist.
ValueList ReadStreamingAssetsPlistArray(const std::string& path) {
  return ReadPlist(path).As<ValueList>();
}

Any ReadDictObjectByKeys(Any o, Keys keys) {
  for (const std::string& key : keys) {
    o = EntryOf(o, key);
    // Stops at the first missing key, so nothing is looked up in an empty value. With no keys at
    // all, the answer is `o` itself.
    if (o.empty()) break;
  }
  return o;
}

std::optional<std::string> ReadDictStringByKeys(const Any& o, Keys keys) {
  const Any value = ReadDictObjectByKeys(o, keys);
  // A missing string is an ordinary answer, whereas the number readers throw.
  return value.empty() ? std::nullopt : std::optional(value.As<std::string>());
}

float ReadDictFloatByKeys(const Any& o, Keys keys) {
  return ReadNumber(o, keys, false).As<float>();
}

int ReadDictIntByKeys(const Any& o, Keys keys) {
  return ReadNumber(o, keys, true).As<int>();
}

void DescribeDictionaries(StaticBuilder& type) {
  type.Static("ReadStreamingAssetsPlist", &ReadStreamingAssetsPlist)
      .Static("ReadStreamingAssetsPlistArray", &ReadStreamingAssetsPlistArray)
      .Static("ReadDictObjectByKeys", &ReadDictObjectByKeys)
      .Static("ReadDictStringByKeys", &ReadDictStringByKeys)
      .Static("ReadDictFloatByKeys", &ReadDictFloatByKeys)
      .Static("ReadDictIntByKeys", &ReadDictIntByKeys);
}

}  // namespace playpen::QVUtils
