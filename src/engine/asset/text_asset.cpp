/*
 * Hands out an asset's bytes unchanged, and as text in a fresh copy that leaves out a leading
 * UTF-8 byte-order mark.
 */
#include "engine/asset/text_asset.h"

#include "engine/core/class.h"

namespace engine {

std::string TextAsset::text() const {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  return m_bytes.substr(m_bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

void TextAsset::Describe(ClassBuilder<TextAsset>& type) {
  type.Constructor<std::string>().Property("text", &TextAsset::text).Property("bytes", &TextAsset::bytes);
}

}  // namespace engine
