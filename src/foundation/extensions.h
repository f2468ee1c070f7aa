#pragma once

#include <stdexcept>
#include <unordered_set>

#include "engine/core/calendar.h"
#include "engine/core/random.h"
#include "foundation/vocabulary.h"

/// Small operations that the whole app shares. Those on pictures and on the UI are in extensions_graphics.h;
/// `OnUpClick` is beside the pointer-event listener that it uses.
namespace playpen::Extensions {

/// For a collection, or for a pointer to or an optional of one, which is empty when absent.
template <class Collection>
bool IsEmpty(const Collection& collection) {
  if constexpr (requires { collection.begin(); }) {
    return collection.begin() == collection.end();
  } else {
    return !collection || IsEmpty(*collection);
  }
}

template <class Collection>
bool IsNotEmpty(const Collection& collection) {
  return !IsEmpty(collection);
}

/// A default value for an empty list.
template <class T>
T GetRandom(const std::vector<T>& list) {
  return list.empty() ? T() : list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

template <class T>
std::vector<T> SubArray(const std::vector<T>& array, int offset, int length) {
  if (offset < 0 || length < 0 || length > std::ssize(array) - offset) {
    throw std::out_of_range("The range is outside the array");
  }
  return {array.begin() + offset, array.begin() + offset + length};
}

/// The first element of each key, in their order.
template <class T, class KeySelector>
std::vector<T> DistinctBy(const std::vector<T>& source, KeySelector keySelector) {
  std::unordered_set<std::decay_t<std::invoke_result_t<KeySelector, const T&>>> seen;
  std::vector<T> distinct;
  for (const T& element : source) {
    if (seen.insert(keySelector(element)).second) distinct.push_back(element);
  }
  return distinct;
}

template <class T>
Ref<T> GetOrAddComponent(const Ref<Component>& component) {
  return component->gameObject()->GetOrAddComponent<T>();
}

/// "root/a/b" for an object, and "/root/a/b" for a transform.
std::string GetHierarchyPath(const Ref<GameObject>& object);
std::string GetHierarchyPath(const Ref<Transform>& transform);

/// Follows "root/a/b" from the roots of the active scene, through inactive objects too.
Ref<Transform> FindByHierarchyPath(std::string_view path);

/// The overlap; without one, its width or height is negative.
Rect IntersectionWith(const Rect& rect, const Rect& other);

/// A part that is not a number throws std::invalid_argument. Of a text as delimiter, only the first
/// character counts.
std::vector<float> ToFloatArray(std::string_view numbers, char delimiter);
std::vector<float> ToFloatArray(std::string_view numbers, std::string_view delimiter);
std::vector<int> ToIntArray(std::string_view numbers, char delimiter);
std::vector<int> ToIntArray(std::string_view numbers, std::string_view delimiter);

/// Deletes a folder with all that it holds. A missing one is an error.
void DeleteDirectory(const std::string& folder);

/// Moves every file below `source` to its place below `target`, over any file there, and deletes `source`.
void MoveDirectory(std::string source, std::string target);

/// "20240307090501".
std::string GetKestoDateString(const engine::DateTime& time);

void Describe(StaticBuilder& type);

}  // namespace playpen::Extensions
