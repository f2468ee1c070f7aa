#pragma once

#include <functional>

#include "engine/core/class.h"
#include "engine/io/json.h"

// Any described value to and from JSON, through its saved members. docs/content/templates.md lists the forms
// that values take. A member of type `Json` holds whatever the file has; an `OrderedMap` keeps the file's
// order.
//
//     auto summary = FromJsonText<Ref<SummaryModel>>(body);
//     io::WriteFile(path, ToJson(*summary).Dump());

namespace engine {

enum class Strictness {
  /// For content: an unknown key is an error, and so is a value of the wrong kind.
  Strict,
  /// For servers and stored state: unknown keys are ignored, null keeps a default that cannot be null, and
  /// numbers, booleans and texts stand in for each other where that loses nothing.
  Lenient,
};

/// Fills values from JSON. Absent keys leave their members as they are. A failure is thrown as a JsonError of
/// the form "source: children[0].name: what is wrong", or "source: children[0].name ("Cub"): what is wrong"
/// with a label, after which the reader is of no further use.
class JsonReader {
 public:
  /// Finds the object that a text refers to, or throws.
  using Resolver = std::function<Ref<Object>(const std::string& reference, const Class& wanted)>;
  using Keys = std::initializer_list<std::string_view>;

  explicit JsonReader(Strictness strictness, std::string source = {}, Resolver resolver = {});

  /// Reads into a value, or into the members of an object.
  template <class T>
  void Read(const Json& json, T& value) {
    if constexpr (std::is_base_of_v<Object, T>) {
      ClassOf<T>();
      ReadMembers(json, value.GetClass(), SelfOf(value));
    } else {
      Read(json, TypeOf<T>(), &value);
    }
  }

  /// Reads the member `key` of `object`, when it has one.
  template <class T>
  void Read(const Json& object, std::string_view key, T& value) {
    if (const Json* json = object.Find(key)) At(key, [&] { Read(*json, value); });
  }

  void Read(const Json& json, const Type& type, void* value);
  /// `handled` are keys that the caller deals with.
  void ReadMembers(const Json& json, const Class& type, void* self, Keys handled = {});
  void ReadMember(const Json& json, const Member& member, void* self);

  /// Runs `body` one step further into the document, so that whatever it throws is told with that place.
  void At(std::string_view key, const std::function<void()>& body);
  void At(std::size_t index, const std::function<void()>& body);
  /// Such as "children[0].name".
  const std::string& place() const { return m_place; }
  /// Answers what to add to the place of a failure, such as the name of the object there; nothing for
  /// nothing.
  void LabelPlaces(std::function<std::string(std::string_view place)> label) { m_label = std::move(label); }

 private:
  bool isLenient() const { return m_strictness == Strictness::Lenient; }
  void ReadValue(const Json& json, const Type& type, void* value);
  void ReadEnum(const Json& json, const Type& type, void* value) const;
  void ReadStruct(const Json& json, const Type& type, void* value);
  void ReadInOrder(const Json& json, const Type& type, void* value);
  Ref<Object> ReadObject(const Json& json, const Class& wanted);
  void ReadList(const Json& json, const Type& type, void* value);
  void ReadMap(const Json& json, const Type& type, void* value);

  Strictness m_strictness;
  std::string m_source;
  Resolver m_resolver;
  std::function<std::string(std::string_view place)> m_label;
  std::string m_place;
  bool m_failed = false;
};

/// Enumerations are written as numbers, and references to anything but a `Record` as null.
Json ToJson(const Type& type, const void* value);
Json MembersToJson(const Class& type, const void* self);

template <class T>
Json ToJson(const T& value) {
  if constexpr (std::is_base_of_v<Object, T>) {
    ClassOf<T>();
    return MembersToJson(value.GetClass(), static_cast<const Object*>(&value));
  } else {
    return ToJson(TypeOf<T>(), &value);
  }
}

/// A new `T`: a struct, a list, a `Ref` to a record, ... Throws JsonError.
template <class T>
T FromJson(const Json& json, Strictness strictness = Strictness::Lenient, std::string source = {}) {
  T value{};
  JsonReader(strictness, std::move(source)).Read(json, value);
  return value;
}

template <class T>
T FromJsonText(std::string_view text, Strictness strictness = Strictness::Lenient, std::string source = {}) {
  return FromJson<T>(Json::Parse(text, source), strictness, source);
}

}  // namespace engine
