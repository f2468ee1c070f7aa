/*
 * Finds scene objects by walking down a path of child names, and does everyday work on them:
 * switching, destroying, copying placement and folding values up the parent chain. Both path
 * searches cut the path with `SplitPath` and go down with `Descend`; the looser one holds back the
 * last piece and tests it against each child in turn. The two upward totals share one climb and
 * differ in the value read and in how values combine. `DescribeObjects` registers the functions
 * under their names.
 */
#include "toolkit/scene/game_utils/objects.h"

#include <functional>

#include "engine/core/text.h"
#include "shell/utils/objects.h"

namespace playpen::GameUtils {
namespace {

// Each character of `separator` cuts by itself, so "a/b.c" with "/." gives "a", "b" and "c". The
// list starts with one empty piece, so the result is never empty, and neighbouring separators
// leave an empty name between them.
std::vector<std::string> SplitPath(const std::string& path, const std::string& separator) {
  const std::u32string separators = text::DecodeUtf8(separator);
  std::vector<std::string> pieces(1);
  for (const char32_t character : text::DecodeUtf8(path)) {
    if (separators.find(character) == std::u32string::npos) {
      pieces.back() += text::EncodeUtf8({&character, 1});
    } else {
      pieces.emplace_back();
    }
  }
  return pieces;
}

Ref<GameObject> Descend(Ref<GameObject> object, const std::vector<std::string>& names) {
  for (const std::string& name : names) object = QVUtils::FindGameObjectByName(object, name);
  return object;
}

bool Matches(const std::string& name, const std::string& part, StringSearchType searchType) {
  if (searchType == StringSearchType::StartWith) return name.starts_with(part);
  return searchType == StringSearchType::Contains && text::Contains(name, part);
}

// Folds a value from `object` up to and including `last`. Local scales 2, 3 and 4 from the object
// to its root give 24, or 6 when `last` is the middle one. The climb starts at the parent, so
// passing the object itself as `last` finds no match and yields its own value.
template <class Combine>
Vector3 GatherUpwards(const GameObject& object, const Ref<GameObject>& last,
                      Vector3 (Transform::*read)() const, Combine combine) {
  const Vector3 own = std::invoke(read, *object.transform());
  Vector3 total = own;
  for (auto above = object.transform()->parent(); above; above = above->parent()) {
    total = combine(total, std::invoke(read, *above));
    if (above->gameObject() == last) return total;
  }
  // The root was reached: that is the goal without a `last`, but with one it means `last` is no
  // ancestor, and the total is dropped.
  return last ? own : total;
}

}  // namespace

Ref<GameObject> FindGameObjectByName(const Ref<GameObject>& parent, const std::string& path,
                                     const std::string& separator) {
  return Descend(parent, SplitPath(path, separator));
}

Ref<GameObject> FindGameObjectStartWith(const Ref<GameObject>& parent, const std::string& path,
                                        StringSearchType searchType, const std::string& separator) {
  std::vector<std::string> names = SplitPath(path, separator);
  // `SplitPath` returns at least one piece, so `back` is valid here. With a single piece no names
  // remain, and the children of `parent` itself are searched.
  const std::string part = names.back();
  names.pop_back();
  const Ref<GameObject> holder = Descend(parent, names);
  if (!holder) return nullptr;
  for (const auto& child : holder->transform()->children()) {
    // The first match in child order wins. An empty last piece, as after a trailing separator,
    // matches the first child under `StartWith`.
    if (Matches(child->name(), part, searchType)) return child->gameObject();
  }
  return nullptr;
}

void ActiveGameObject(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void ActiveGameObject(const Ref<GameObject>& parent, const std::string& objName, bool active) {
  if (!objName.empty()) ActiveGameObject(QVUtils::FindGameObjectByName(parent, objName), active);
}

void LuaDestroy(const Ref<Object>& object) {
  Destroy(object);
}

void CopyTransform(const Ref<GameObject>& to, const Ref<GameObject>& from, bool local) {
  if (!to || !from) return;
  Transform& copy = *to->transform();
  const Transform& original = *from->transform();
  if (local) {
    copy.SetLocalPosition(original.localPosition());
    copy.SetLocalRotation(original.localRotation());
  } else {
    copy.SetPosition(original.position());
    copy.SetRotation(original.rotation());
  }
  copy.SetLocalScale(original.localScale());
}

Vector3 GetParentTreeScale(const Ref<GameObject>& go, const Ref<GameObject>& parent) {
  // Without an object the answer is the neutral value of the operation: 1 for the product here, 0
  // for the sum below.
  return go ? GatherUpwards(*go, parent, &Transform::localScale, std::multiplies()) : Vector3(1);
}

Vector3 GetParentTreeEulerAngles(const Ref<GameObject>& go, const Ref<GameObject>& parent) {
  return go ? GatherUpwards(*go, parent, &Transform::localEulerAngles, std::plus()) : Vector3(0);
}

void DescribeObjects(StaticBuilder& type) {
  type.Static("FindGameObjectByName", FindGameObjectByName)
      .Static("FindGameObjectStartWith", FindGameObjectStartWith)
      .Static("ActiveGameObject",
              [](const Ref<GameObject>& object, bool active) { ActiveGameObject(object, active); })
      .Static("ActiveGameObject", [](const Ref<GameObject>& parent, const std::optional<std::string>& objName,
                                     bool active) { ActiveGameObject(parent, objName.value_or(""), active); })
      .Static("LuaDestroy", LuaDestroy)
      .Static("CopyTransform", CopyTransform)
      .Static("GetParentTreeScale", GetParentTreeScale)
      .Static("GetParentTreeEulerAngles", GetParentTreeEulerAngles);
}

}  // namespace playpen::GameUtils
