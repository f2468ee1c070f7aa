/*
 * Implements shared helpers for scene paths, rectangles, number lists, folders and time stamps,
 * and publishes some of them by name. The parsers for a char delimiter forward to those for a
 * text, which cut the delimiter to one character, split, and throw at the first part that does not
 * parse. Folder operations check that the folder exists before they change anything.
 */
#include "foundation/extensions.h"

#include <cerrno>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"

namespace playpen::Extensions {
namespace {

namespace io = engine::io;

template <class Number>
Number Required(std::optional<Number> number, const std::string& part) {
  if (!number) throw std::invalid_argument(fmt::format("\"{}\" is not a number", part));
  return *number;
}

std::string_view FirstCharacter(std::string_view delimiter) {
  if (delimiter.empty()) throw std::invalid_argument("The delimiter is empty");
  // A character may take several bytes, so it is decoded, cut to one and encoded again to learn
  // its length: for "€;" that is 3 bytes, and the result is "€". The result views the caller's
  // text and must not outlive it.
  return delimiter.substr(0, text::EncodeUtf8(text::DecodeUtf8(delimiter).substr(0, 1)).size());
}

void RequireFolder(const std::string& folder, std::string_view action) {
  if (!io::FolderExists(folder)) throw io::FileError(action, folder, ENOENT);
}

std::string NormalFolder(std::string path) {
  path.erase(path.find_last_not_of("\\ ") + 1);
  return text::Replace(path, "\\", "/");
}

}  // namespace

std::string GetHierarchyPath(const Ref<GameObject>& object) {
  // The transform's path begins with a slash, which is dropped here.
  return GetHierarchyPath(object->transform()).substr(1);
}

std::string GetHierarchyPath(const Ref<Transform>& transform) {
  std::string path;
  // Walking from the node up to its root, each name is put in front of those below it. A null
  // transform gives an empty path.
  for (auto node = transform; node; node = node->parent()) path.insert(0, "/" + node->name());
  return path;
}

Ref<Transform> FindByHierarchyPath(std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  for (const Ref<GameObject>& root : engine::Scenes::Active()->roots()) {
    if (root->name() != path.substr(0, slash)) continue;
    // The first root with a matching name decides the result; later roots of the same name are not
    // searched, even if the rest of the path is not found under this one.
    return slash == std::string_view::npos ? root->transform()
                                           : root->transform()->Find(path.substr(slash + 1));
  }
  return nullptr;
}

Rect IntersectionWith(const Rect& rect, const Rect& other) {
  // For spans 0 to 2 and 5 to 8 the corners are 5 and 2, which gives the width -3.
  return Rect::FromCorners(glm::max(rect.min(), other.min()), glm::min(rect.max(), other.max()));
}

std::vector<float> ToFloatArray(std::string_view numbers, char delimiter) {
  return ToFloatArray(numbers, std::string_view(&delimiter, 1));
}

std::vector<float> ToFloatArray(std::string_view numbers, std::string_view delimiter) {
  std::vector<float> values;
  for (const std::string& part : text::Split(numbers, FirstCharacter(delimiter))) {
    values.push_back(Required(text::ParseFloat(part), part));
  }
  return values;
}

std::vector<int> ToIntArray(std::string_view numbers, char delimiter) {
  return ToIntArray(numbers, std::string_view(&delimiter, 1));
}

std::vector<int> ToIntArray(std::string_view numbers, std::string_view delimiter) {
  // Cut before the loop, so that the log shows the delimiter that really splits the text.
  delimiter = FirstCharacter(delimiter);
  std::vector<int> values;
  for (const std::string& part : text::Split(numbers, delimiter)) {
    Log::Info("===>{}    with {}", part, delimiter);
    values.push_back(Required(text::ParseInt(part), part));
  }
  return values;
}

void DeleteDirectory(const std::string& folder) {
  RequireFolder(folder, "delete");
  io::RemoveFolder(folder);
}

void MoveDirectory(std::string source, std::string target) {
  source = NormalFolder(std::move(source));
  target = NormalFolder(std::move(target));
  RequireFolder(source, "move");
  // Deleting the source afterwards would take the moved files with it.
  if (io::JoinPath(io::AbsolutePath(target), "").starts_with(io::JoinPath(io::AbsolutePath(source), ""))) {
    throw io::FileError("move " + source + " to", target, EINVAL);
  }
  for (const std::string& name : io::ListFilesBelow(source)) {
    io::Move(io::JoinPath(source, name), io::JoinPath(target, name));
  }
  // This comes last, so a move that throws leaves the remaining files in the source. Empty
  // subfolders are not recreated in the target and go with the source.
  io::RemoveFolder(source);
}

std::string GetKestoDateString(const engine::DateTime& time) {
  // The padding keeps the fields at fixed places, so for years of four digits the order of the
  // texts is the order of the times.
  return fmt::format("{}{:02}{:02}{:02}{:02}{:02}", time.year, time.month, time.day, time.hour, time.minute,
                     time.second);
}

void Describe(StaticBuilder& type) {
  using Text = std::string_view;
  type.Static("ToFloatArray", [](Text numbers, char delimiter) { return ToFloatArray(numbers, delimiter); })
      .Static("ToFloatArray", [](Text numbers, Text delimiter) { return ToFloatArray(numbers, delimiter); })
      .Static("ToIntArray", [](Text numbers, char delimiter) { return ToIntArray(numbers, delimiter); })
      .Static("ToIntArray", [](Text numbers, Text delimiter) { return ToIntArray(numbers, delimiter); })
      .Static("DeleteDirectory", &DeleteDirectory)
      .Static("MoveDirectory", &MoveDirectory);
}

}  // namespace playpen::Extensions
