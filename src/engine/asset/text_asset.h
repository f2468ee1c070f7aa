#pragma once

#include "engine/core/object.h"

namespace engine {

/// The contents of a .txt, .json, .bytes, .csv, .xml or .html file.
class TextAsset : public Object {
 public:
  explicit TextAsset(std::string bytes = {}, std::string path = {})
      : m_bytes(std::move(bytes)), m_path(std::move(path)) {}

  const std::string& bytes() const { return m_bytes; }
  /// The project path of the file that it was made of; empty for one that was made otherwise.
  const std::string& path() const { return m_path; }
  /// The bytes without a byte-order mark.
  std::string text() const;

  static void Describe(ClassBuilder<TextAsset>& type);

 private:
  std::string m_bytes;
  std::string m_path;
};

}  // namespace engine
