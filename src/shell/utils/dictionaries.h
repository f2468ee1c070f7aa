#pragma once

#include <map>

#include "engine/core/any.h"

/// Nested key-value data, as property lists hold it. A value is a `bool`, an `int64_t`, a `double`, a text, a
/// `ValueList` or a `Dictionary`. A value of the wrong kind throws.
namespace playpen::QVUtils {

using Dictionary = std::map<std::string, engine::Any>;
using ValueList = std::vector<engine::Any>;

/// Read an XML or a binary property list below the streaming assets.
Dictionary ReadStreamingAssetsPlist(const std::string& path);
ValueList ReadStreamingAssetsPlistArray(const std::string& path);

/// Follows the keys down from `o`, through Lua tables too; empty when one is missing.
engine::Any ReadDictObjectByKeys(engine::Any o, const std::vector<std::string>& keys);
std::optional<std::string> ReadDictStringByKeys(const engine::Any& o, const std::vector<std::string>& keys);
float ReadDictFloatByKeys(const engine::Any& o, const std::vector<std::string>& keys);
int ReadDictIntByKeys(const engine::Any& o, const std::vector<std::string>& keys);

}  // namespace playpen::QVUtils
