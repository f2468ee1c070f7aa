/*
 * Turns typed values and records into a JSON document, guided by runtime type descriptions. Value
 * chooses by kind; structs and records go on to Members, which hands each saved member back to
 * Value, so the walk follows the data down. m_depth is shared by the whole walk and stops it when
 * records refer to each other in a ring. ToJson and MembersToJson each make a new RecordWriter, so
 * the count starts at zero.
 */
#include "engine/core/math.h"
#include "engine/io/json_record.h"

namespace engine {
namespace {

/// Records can be linked into a ring by scripts, which no text could hold.
constexpr int kDeepestRecord = 64;

template <class T>
const T& As(const void* value) {
  return *static_cast<const T*>(value);
}

bool IsWrittenAsArray(const Type& type) {
  return &type == &TypeOf<Vector2>() || &type == &TypeOf<Vector3>() || &type == &TypeOf<Vector4>() ||
         &type == &TypeOf<Quaternion>() || &type == &TypeOf<Color>() || &type == &TypeOf<Rect>();
}

class RecordWriter {
 public:
  // The type-erased accessors take their values as mutable, but nothing here changes them.
  Json Value(const Type& type, const void* constant) {
    void* value = const_cast<void*>(constant);
    switch (type.kind) {
      case Kind::Bool:
        return As<bool>(value);
      case Kind::Integer:
      case Kind::Enum:
        return type.GetInteger(value);
      case Kind::Float:
        return As<float>(value);
      case Kind::Double:
        return As<double>(value);
      case Kind::String:
        return As<std::string>(value);
      case Kind::Struct:
        return Struct(type, value);
      case Kind::Object:
        return Reference(type, As<RefBase>(value).object());
      case Kind::Class:
        return As<const Class*>(value) ? Json(As<const Class*>(value)->name()) : Json();
      case Kind::Optional:
        return type.optional->value(value) ? Value(*type.element, type.optional->value(value)) : Json();
      case Kind::List:
        return List(type, value);
      case Kind::Map:
        return Map(type, value);
      case Kind::Any:
        // An Any is written as the plain value it holds, by that value's own type; the type's name
        // is not recorded.
        return As<Any>(value).empty() ? Json() : Value(*As<Any>(value).type(), As<Any>(value).data());
      case Kind::Delegate:
        break;
    }
    return nullptr;
  }

  Json Members(const Class& type, void* self) {
    // Structs count towards the limit as well as records: 64 levels pass, the 65th throws. The
    // count is not lowered on a throw, which ends the whole walk anyway.
    if (++m_depth > kDeepestRecord) throw JsonError(type.name() + " holds itself, or is nested too deeply");
    Json object = Json::Object();
    for (const Member* member : type.members()) {
      if (!(member->use & kSaved) || member->type->kind == Kind::Delegate) continue;
      // Not every member has an address, so each value is fetched into a temporary of its type.
      Any copy = Any::Default(*member->type);
      member->Read(self, copy.data());
      object.members().push_back({member->name, Value(*member->type, copy.data())});
    }
    --m_depth;
    return object;
  }

 private:
  Json Struct(const Type& type, void* value) {
    if (&type == &TypeOf<Json>()) return As<Json>(value);
    Json object = Members(type.described(), value);
    if (!IsWrittenAsArray(type)) return object;
    Json array = Json::Array();
    // The keys are dropped and the order of the members is kept, since ReadInOrder assigns the
    // elements by position.
    for (Json::Member& member : object.members()) array.Add(std::move(member.value));
    return array;
  }

  Json Reference(const Type& type, Object* object) {
    type.described();  // A class that nobody has registered is described on first use.
    // The object's own class is used, so members that a derived class adds are written too. A null
    // reference and an object that is not a Record both come out as null.
    return dynamic_cast<Record*>(object) ? Members(object->GetClass(), SelfOf(*object)) : Json();
  }

  Json List(const Type& type, void* list) {
    Json array = Json::Array();
    for (std::size_t i = 0; i < type.list->size(list); ++i)
      array.Add(Value(*type.element, type.list->at(list, i)));
    return array;
  }

  Json Map(const Type& type, void* map) {
    Json object = Json::Object();
    for (const auto& [key, value] : type.map->entries(map)) {
      // A key must be text, so one of another kind is written as its JSON: 7 becomes "7", which
      // ReadMap turns back into 7.
      const Json name = Value(*type.key, key);
      object.members().push_back(
          {name.isString() ? name.AsString() : name.Dump(), Value(*type.element, value)});
    }
    return object;
  }

  int m_depth = 0;
};

}  // namespace

Json ToJson(const Type& type, const void* value) {
  return RecordWriter().Value(type, value);
}

Json MembersToJson(const Class& type, const void* self) {
  return RecordWriter().Members(type, const_cast<void*>(self));
}

}  // namespace engine
