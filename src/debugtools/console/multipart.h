#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playpen {

/// One part of a posted form.
struct PostValue {
  enum Type { kField, kFile };

  Type type = kField;
  std::string name;
  std::string_view datas;  ///< Within the body.
};

namespace PostParaHelper {

/// Nothing unless the content type is multipart/form-data. Throws when the body ends before its closing
/// delimiter.
std::optional<std::vector<PostValue>> GetPostValues(std::string_view contentType, std::string_view body);

}  // namespace PostParaHelper
}  // namespace playpen
