/*
 * Builds trees of objects from JSON, where a file or a child may extend another file.
 * TemplateBuilder first walks the files, making objects and components and queueing the values of
 * their members; then it runs the queue, and last it destroys the parts marked for removal. Each
 * use of a file has a Document, which gives "#" references their root and errors the name of the
 * object they occurred in. Templates and scenes share this path and differ in what becomes of the
 * finished top object.
 */
#include "engine/asset/templates.h"

#include <algorithm>
#include <list>

#include "engine/asset/asset_paths.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

// CheckKeys refuses every key that is not listed here, so a key that ApplyObject learns to handle
// has to be added too.
constexpr std::string_view kObjectKeys[] = {"name",       "extends",  "active",   "layer",
                                            "tag",        "position", "rotation", "scale",
                                            "components", "children", "remove"};

/// An object's keys that are short for members of its transform.
constexpr std::pair<std::string_view, std::string_view> kPlacementKeys[] = {
    {"position", "localPosition"}, {"rotation", "localRotation"}, {"scale", "localScale"}};

/// One use of a file: the template itself, or one that it or a child of it extends.
struct Document {
  AssetFile file;
  Json json;
  Ref<GameObject> root;  ///< What its "#" references start from.
  /// The objects below the root that the file names, by their places, so that a fault says which it is in.
  std::vector<std::pair<std::string, Ref<GameObject>>> named;

  JsonReader Reader() const {
    // Both lambdas hold `this`, so a Document must stay at its address for as long as a reader of
    // it is in use.
    JsonReader reader(
        Strictness::Strict, file.path(),
        [this](const std::string& reference, const Class& type) { return Resolve(reference, type); });
    reader.LabelPlaces([this](std::string_view place) { return NameAt(place); });
    return reader;
  }

  /// The name of the innermost named object that holds the place.
  std::string NameAt(std::string_view place) const {
    // The prefix has to end at a boundary: "a" holds "a", "a.b" and "a[0]", but not "ab".
    const auto holds = [place](const std::string& outer) {
      return place.starts_with(outer) &&
             (place.size() == outer.size() || place[outer.size()] == '.' || place[outer.size()] == '[');
    };
    // The longest match wins. For "children[0].children[2].scale", an entry for
    // "children[0].children[2]" is preferred to one for "children[0]". The root is not in the
    // list, so a place outside all named objects gives an empty name.
    const std::pair<std::string, Ref<GameObject>>* innermost = nullptr;
    for (const auto& entry : named) {
      if (holds(entry.first) && entry.second &&
          (!innermost || entry.first.size() > innermost->first.size())) {
        innermost = &entry;
      }
    }
    return innermost ? innermost->second->name() : "";
  }

  Ref<Object> Resolve(const std::string& reference, const Class& type) const {
    if (!reference.starts_with('#')) return file.Resolve(reference, type);
    // The search starts from the object this file was applied to. In a child that extends a file,
    // the references of that file therefore look below the child, not below the top of the whole
    // template.
    Ref<Object> found = FindInTemplate(*root, reference.substr(1), type);
    if (!found) throw AssetError(fmt::format("no {} at {}", type.name(), reference));
    return found;
  }
};

/// Takes the first of the inherited parts that matches out of the list, so that each is overridden once.
template <class T, class Predicate>
Ref<T> Claim(std::vector<Ref<T>>& inherited, Predicate matches) {
  // With one inherited child named "Slot" and two entries of that name, the first entry gets the
  // inherited child; the second finds nothing and leads to a new one.
  const auto found = std::ranges::find_if(inherited, matches);
  if (found == inherited.end()) return nullptr;
  Ref<T> claimed = *found;
  inherited.erase(found);
  return claimed;
}

int ReadLayer(const Json& json) {
  const std::int64_t layer = json.isString() ? Layers::NameToLayer(json.AsString()) : json.AsInteger();
  // The range is checked on the 64-bit value. If it were narrowed first, 4294967297 could turn
  // into layer 1 and pass.
  if (layer < 0 || layer >= Layers::kCount) json.ThrowExpected("one of the 32 layers");
  return static_cast<int>(layer);
}

/// Descendants that shared the object's layer follow it.
void MoveToLayer(GameObject& object, int layer) {
  // The children go first, because the comparison needs the object's old layer. Moving an object
  // from 0 to 3 takes a child on 0 along, but a child on 5 stays, and so does everything below it.
  for (const Ref<Transform>& child : object.transform()->children()) {
    if (child->gameObject()->layer() == object.layer()) MoveToLayer(*child->gameObject(), layer);
  }
  object.SetLayer(layer);
}

/// Makes every object and component first and fills them afterwards, so that a reference can lead anywhere.
/// A file that extends another is applied on top of the objects that the other has made.
class TemplateBuilder {
 public:
  void Build(const AssetFile& file, const Ref<GameObject>& root) {
    Apply(file, root);
    // All objects exist by now. The queue has the order of the walk, in which a base comes before
    // the file that extends it, so the extending file writes last: a scale of 1 in the base and 2
    // on top ends as 2.
    for (const Filling& filling : m_fillings) {
      JsonReader reader = filling.document->Reader();
      reader.At(filling.place, [&] { filling.fill(reader); });
    }
    for (const Ref<Object>& removed : m_removed) DestroyImmediate(removed);
  }

 private:
  struct Filling {
    const Document* document;
    std::string place;
    std::function<void(JsonReader&)> fill;
  };

  /// Where in which file the builder is.
  struct Cursor {
    Document& document;
    JsonReader& reader;

    void IfPresent(const Json& node, std::string_view key,
                   const std::function<void(const Json&)>& body) const {
      // A missing key does nothing, which leaves in place whatever an extended file has set.
      if (const Json* value = node.Find(key)) reader.At(key, [&] { body(*value); });
    }

    void ForEach(const Json& node, std::string_view key, const std::function<void(const Json&)>& body) const {
      IfPresent(node, key, [&](const Json& list) {
        if (!list.isArray()) list.ThrowExpected("an array");
        for (std::size_t i = 0; i < list.size(); ++i) reader.At(i, [&] { body(list[i]); });
      });
    }
  };

  void Apply(const AssetFile& file, const Ref<GameObject>& root) {
    // m_extending holds the files between the outermost one and this one, in lower case so that
    // spelling does not hide a ring. Entries are taken off again at the end, so two children may
    // extend the same file, but a file cannot be reached from within itself.
    const std::string key = text::ToLower(file.path());
    if (std::ranges::count(m_extending, key) > 0) throw AssetError(file.path() + " extends itself");
    m_extending.push_back(key);
    Document& document = m_documents.emplace_back(Document{file, file.ReadJson(), root});
    JsonReader reader = document.Reader();
    reader.At("", [&] { ApplyObject({document, reader}, document.json, root); });
    // This runs after any base was applied, so a file without a name replaces the base's name with
    // its own file name. A child's entry that extends this file can still set another, since its
    // "name" is applied later.
    if (!document.json.Has("name")) root->SetName(AssetName(file.path()));
    m_extending.pop_back();
  }

  void ApplyObject(const Cursor& at, const Json& node, const Ref<GameObject>& object) {
    if (!node.isObject()) node.ThrowExpected("an object");
    // The base has to come first: the keys below override what it set, and the lists of components
    // and children to be claimed are taken from what it made.
    at.IfPresent(node, "extends",
                 [&](const Json& path) { Apply(at.document.file.Open(path.AsString()), object); });
    at.IfPresent(node, "name", [&](const Json& name) { object->SetName(name.AsString()); });
    const bool isNamed = node.Has("name") || node.Has("extends");
    // Noted before CheckKeys, so that an error about an unknown key can already name the object.
    if (isNamed && !at.reader.place().empty()) at.document.named.emplace_back(at.reader.place(), object);
    CheckKeys(at, node);
    at.IfPresent(node, "active", [&](const Json& active) { object->SetActive(active.AsBool()); });
    at.IfPresent(node, "layer", [&](const Json& layer) { MoveToLayer(*object, ReadLayer(layer)); });
    at.IfPresent(node, "tag", [&](const Json& tag) { object->SetTag(tag.AsString()); });
    ApplyPlacement(at, node, object);

    // A copy, as claiming takes parts out of it while the object keeps them. Parts added by this
    // node's entries do not enter the copy, so a later entry cannot claim them. The same goes for
    // the children below.
    std::vector<Ref<Component>> components = object->components();
    at.ForEach(node, "components", [&](const Json& entry) { ApplyComponent(at, entry, object, components); });
    std::vector<Ref<Transform>> children = object->transform()->children();
    at.ForEach(node, "children", [&](const Json& entry) { ApplyChild(at, entry, object, children); });
  }

  static void CheckKeys(const Cursor& at, const Json& node) {
    for (const Json::Member& member : node.members()) {
      if (std::ranges::count(kObjectKeys, member.key) > 0) continue;
      at.reader.At(member.key, [] { throw AssetError("an object has no such field"); });
    }
  }

  void ApplyPlacement(const Cursor& at, const Json& node, const Ref<GameObject>& object) {
    for (const auto& [key, name] : kPlacementKeys) {
      const Member* member = ClassOf<Transform>().Find(name);
      at.IfPresent(node, key, [&](const Json& value) {
        // `value` refers into the JSON of the document, which the builder keeps until it is done,
        // so it is still there when the queue runs.
        FillLater(at, [&value, member, object](JsonReader& reader) {
          reader.ReadMember(value, *member, SelfOf(*object->transform()));
        });
      });
    }
  }

  void ApplyComponent(const Cursor& at, const Json& entry, const Ref<GameObject>& object,
                      std::vector<Ref<Component>>& inherited) {
    if (!entry["type"].isString()) entry.ThrowExpected("an object with a \"type\"");
    const Class* type = nullptr;
    at.reader.Read(entry, "type", type);

    // The class has to be exactly the same. An inherited component of a derived class is not
    // overridden by an entry for its base; that entry adds a component of its own.
    Ref<Component> component =
        Claim(inherited, [type](const auto& other) { return &other->GetClass() == type; });
    if (Removes(at, entry, component)) return;
    if (!component) component = object->AddComponent(*type);
    FillLater(at, [&entry, component](JsonReader& reader) {
      reader.ReadMembers(entry, component->GetClass(), SelfOf(*component), {"type", "remove"});
    });
  }

  void ApplyChild(const Cursor& at, const Json& entry, const Ref<GameObject>& parent,
                  std::vector<Ref<Transform>>& inherited) {
    const auto match =
        Claim(inherited, [&entry](const auto& other) { return entry["name"] == other->name(); });
    const Ref<GameObject> child = match ? match->gameObject() : nullptr;
    if (Removes(at, entry, child)) return;
    ApplyObject(at, entry, child ? child : GameObject::Create("GameObject", parent->transform()));
  }

  /// A removed part stays until the end, so that the base's references to it resolve, and then become empty.
  bool Removes(const Cursor& at, const Json& entry, const Ref<Object>& inherited) {
    bool remove = false;
    at.reader.Read(entry, "remove", remove);
    if (remove && !inherited) throw AssetError("nothing like it is inherited, so it cannot be removed");
    if (remove) m_removed.push_back(inherited);
    // True tells the caller to skip the rest of the entry, so its other keys have no effect.
    return remove;
  }

  void FillLater(const Cursor& at, std::function<void(JsonReader&)> fill) {
    // The place is stored as text, because the walk has moved on when the filling runs; Build
    // returns to it so that errors point to the right spot.
    m_fillings.push_back({&at.document, at.reader.place(), std::move(fill)});
  }

  // A list, because cursors and fillings keep pointers to documents while nested files add more. A
  // vector would move them when it grows.
  std::list<Document> m_documents;
  std::vector<std::string> m_extending;
  std::vector<Filling> m_fillings;
  std::vector<Ref<Object>> m_removed;
};

}  // namespace

Ref<GameObject> ImportTemplate(const AssetFile& file) {
  const Ref<GameObject> root = GameObject::CreateTemplate("");
  file.Publish(root);
  TemplateBuilder().Build(file, root);
  return root;
}

Ref<SceneAsset> ImportScene(const AssetFile& file) {
  const Ref<GameObject> top = GameObject::CreateTemplate("");
  TemplateBuilder().Build(file, top);

  const Ref<SceneAsset> scene = New<SceneAsset>();
  // More than one component means that the file put something on the top object itself, which then
  // becomes the only root. Otherwise it merely groups the children, and each of them becomes a
  // root.
  if (top->components().size() > 1) {
    scene->roots = {top};
    return scene;
  }
  for (const Ref<Transform>& child : top->transform()->children()) {
    scene->roots.push_back(child->gameObject());
    child->SetParent(nullptr, false);
  }
  return scene;
}

bool IsPartOfTemplates(const Class& type) {
  // The first test admits GameObject and its base classes, so Object counts as well; the second
  // admits Component and what derives from it.
  return ClassOf<GameObject>().Is(type) || type.Is(ClassOf<Component>());
}

Ref<Object> FindInTemplate(const GameObject& root, std::string_view path, const Class& wanted) {
  const std::size_t colon = path.rfind(':');
  // "Panel/Icon:Image" asks for the Image at "Panel/Icon". If no class has the name after the last
  // colon, the whole text is the path, so object names may contain colons.
  const Class* named = colon == std::string_view::npos ? nullptr : Class::Named(path.substr(colon + 1));
  if (named && !named->Is(wanted)) return nullptr;

  const Class& type = named ? *named : wanted;
  const Ref<Transform> found = root.transform()->Find(named ? path.substr(0, colon) : path);
  if (!found) return nullptr;
  // A wanted base such as Object gives the object itself and not one of its components.
  if (ClassOf<GameObject>().Is(type)) return found->gameObject();
  return found->FindComponent(type, Search::Self);
}

}  // namespace engine
