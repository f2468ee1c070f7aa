#pragma once

#include "engine/core/object.h"

namespace engine {

/// The contents of a .txt, .json, .bytes, .csv, .xml or .html file.
class TextAsset : public Object {
 public:
  explicit TextAsset(std::string bytes = {}) : m_bytes(std::move(bytes)) {}

  const std::string& bytes() const { return m_bytes; }
  /// The bytes without a byte-order mark.
  std::string text() const;

  static void Describe(ClassBuilder<TextAsset>& type);

 private:
  std::string m_bytes;
};

}  // namespace engine
