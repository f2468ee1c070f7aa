// The value store and the followed objects. `game_object_adapter_snapshots.cpp` has the rest.

#include "toolkit/scene/game_object_adapter.h"

#include <algorithm>

#include "engine/script/lua_value.h"

namespace playpen {

using engine::Kind;
using engine::TypeOf;

namespace {

/// Scripts know one kind of whole number and one of fraction.
Kind FamilyOf(const engine::Type& type) {
  // An optional counts as what it holds, so GetStringTag, which asks for an optional text, accepts
  // a stored plain text.
  if (type.kind == Kind::Optional) return FamilyOf(*type.element);
  // An enum value and the whole number equal to it therefore make the same key.
  if (type.kind == Kind::Enum) return Kind::Integer;
  return type.kind == Kind::Float ? Kind::Double : type.kind;
}

bool IsPlainFloats(const engine::Type& type) {
  const engine::Type* plain[] = {&TypeOf<Vector2>(),    &TypeOf<Vector3>(), &TypeOf<Vector4>(),
                                 &TypeOf<Quaternion>(), &TypeOf<Color>(),   &TypeOf<Rect>()};
  // Types are compared by address, which relies on TypeOf giving one descriptor for each type.
  return std::find(std::begin(plain), std::end(plain), &type) != std::end(plain);
}

const void* IdentityOf(const engine::RefBase& reference) {
  // Two wrappers around one script value have different handles but the same identity, and must
  // count as one key.
  const auto* held = dynamic_cast<const engine::LuaValue*>(reference.object());
  return held ? held->identity() : reference.handle();
}

/// A text that is the same for equal keys, and only for them.
std::string Fingerprint(const Any& key) {
  // Has to come first, as an empty key has no type to look at below.
  if (key.empty()) throw engine::Error("A key cannot be nil.");
  const engine::Type& type = *key.type();
  // The raw bytes stand for the value, and the type name in front keeps a Vector4 apart from a
  // Quaternion with the same four numbers.
  if (IsPlainFloats(type)) return type.Name() + std::string(static_cast<const char*>(key.data()), type.size);
  // The leading word keeps the families apart: the whole number 1 becomes "integer 1" and the text
  // "1" becomes "text 1". A fraction type starts with "number", so 1.0 is a different key from the
  // whole number 1.
  switch (FamilyOf(type)) {
    case Kind::Bool:
      return fmt::format("bool {}", key.As<bool>());
    case Kind::Integer:
      return fmt::format("integer {}", key.As<int64_t>());
    case Kind::Double:
      // A float is widened first. The value 0.5 gives the same key as a float and as a double, but
      // 0.1 doesn't, since the two types round it differently.
      return fmt::format("number {}", key.As<double>());
    case Kind::String:
      return "text " + key.As<std::string>();
    case Kind::Object:
      return fmt::format("object {}", IdentityOf(*static_cast<const engine::RefBase*>(key.data())));
    default:
      throw engine::Error(fmt::format("A {} cannot be a key.", type.Name()));
  }
}

}  // namespace

bool GameObjectAdapter::KeyOrder::operator()(const Any& a, const Any& b) const {
  // The order is that of the texts, so the key 10 comes before the key 9 when the map is walked.
  return Fingerprint(a) < Fingerprint(b);
}

void GameObjectAdapter::AddNewObject(const Any& key, const Any& go) {
  Fingerprint(key);  // An empty map would take any key without comparing it.
  // Replaces an earlier value. An empty `go` still makes an entry, which FindValue then treats as
  // absent.
  m_objectDictionary[key] = go;
}

const Any* GameObjectAdapter::FindValue(const Any& key, const engine::Type& wanted) const {
  // A key of an unfit type throws here even while nothing is stored.
  Fingerprint(key);
  const auto found = m_objectDictionary.find(key);
  if (found == m_objectDictionary.end() || found->second.empty()) return nullptr;
  const engine::Type& stored = *found->second.type();
  // Families are compared, not exact types: a stored double can be read as a float, but a stored
  // whole number read through GetFloatObject throws. All object references are one family, so
  // their classes are not told apart here.
  if (wanted.kind != Kind::Any && FamilyOf(stored) != FamilyOf(wanted)) {
    throw engine::Error(fmt::format("The stored value is of type {}, not {}.", stored.Name(), wanted.Name()));
  }
  return &found->second;
}

GameObjectAdapter::Entries<GameObjectAdapter::UserObject>& GameObjectAdapter::GetUserObjectDic() {
  // The default entry is added just once, when the dictionary is made. After its removal it stays
  // away until StopUserObject clears the dictionary and the next use builds a new one.
  if (!m_userObjectDic) FindOrAdd(m_userObjectDic.emplace(), s_defaultUserObjectKey);
  return *m_userObjectDic;
}

Ref<GameObjectAdapter::UserObject> GameObjectAdapter::GetUserObjectStruct(const std::string& key) {
  // Gives null for an unknown key and adds no entry for it, though the first call does build the
  // dictionary.
  return Find(GetUserObjectDic(), key);
}

// Once the default entry has been removed, a passing one answers the defaults and swallows what is written.
Ref<GameObjectAdapter::UserObject> GameObjectAdapter::DefaultEntry() {
  const auto entry = GetUserObjectStruct(s_defaultUserObjectKey);
  return entry ? entry : New<UserObject>();
}

Ref<GameObject> GameObjectAdapter::DefaultUserObject() {
  return DefaultEntry()->m_object;
}

void GameObjectAdapter::SetDefaultUserObject(const Ref<GameObject>& object) {
  DefaultEntry()->m_object = object;
}

bool GameObjectAdapter::DefaultUserObjectScale() {
  return DefaultEntry()->m_scale;
}

void GameObjectAdapter::SetDefaultUserObjectScale(bool scale) {
  DefaultEntry()->m_scale = scale;
}

bool GameObjectAdapter::DefaultUserObjectRotation() {
  return DefaultEntry()->m_rotation;
}

void GameObjectAdapter::SetDefaultUserObjectRotation(bool rotation) {
  DefaultEntry()->m_rotation = rotation;
}

std::string GameObjectAdapter::DefaultUserObjectInfo() {
  return DefaultEntry()->m_info;
}

void GameObjectAdapter::SetDefaultUserObjectInfo(const std::string& info) {
  DefaultEntry()->m_info = info;
}

void GameObjectAdapter::SetFollowDefaultKey() {
  // Setting the last key too means that ContinueUserObject stays with the default entry instead of
  // going back to an earlier one.
  UserObjectGameObjectDicKey = m_userObjectDicLastKey = s_defaultUserObjectKey;
}

void GameObjectAdapter::FollowDefaultUserObject(const Ref<GameObject>& go, Key info, bool scale,
                                                bool rotation) {
  // Goes through the virtual method, so a subclass that overrides FollowUserObject handles the
  // default entry as well.
  FollowUserObject(go, s_defaultUserObjectKey, info, scale, rotation);
}

void GameObjectAdapter::FollowUserObject(const Ref<GameObject>& go, Key dicKey, Key info, bool scale,
                                         bool rotation) {
  // A nil key changes nothing. An empty text does get an entry, but as the current key it means
  // that nothing is followed.
  if (!dicKey) return;
  UserObjectGameObjectDicKey = m_userObjectDicLastKey = dicKey;
  // An existing entry is filled in place, so references that GetUserObjectStruct gave out earlier
  // show the new values.
  UserObject& entry = FindOrAdd(GetUserObjectDic(), *dicKey);
  entry.m_object = go;
  entry.m_scale = scale;
  entry.m_rotation = rotation;
  // A nil `info` wipes the text of an earlier call.
  entry.m_info = info.value_or("");
}

void GameObjectAdapter::PauseUserObject() {
  // With "A" as the current key, "A" moves to the last key and the current one becomes empty,
  // which halts SuperUserObjectUpdate. The entry keeps its object, so ContinueUserObject can take
  // up "A" again.
  m_userObjectDicLastKey = std::exchange(UserObjectGameObjectDicKey, "");
}

void GameObjectAdapter::StopUserObject(bool clear) {
  // The last key is emptied as well, so that ContinueUserObject has nothing to resume.
  UserObjectGameObjectDicKey = m_userObjectDicLastKey = "";
  if (clear) m_userObjectDic.reset();
}

bool GameObjectAdapter::AddUserObject(const Ref<GameObject>& go, const std::string& key) {
  // Refused before the dictionary is touched, so an existing entry keeps its object.
  if (!go) return false;
  FindOrAdd(GetUserObjectDic(), key).m_object = go;
  return true;
}

// Runs in each frame through SuperUpdate; an override of that method which doesn't call the base
// ends the following.
void GameObjectAdapter::SuperUserObjectUpdate() {
  if (!m_followUserObject || !UserObjectGameObjectDicKey || UserObjectGameObjectDicKey->empty()) return;
  const auto entry = GetUserObjectStruct(*UserObjectGameObjectDicKey);
  // When the entry or its object is missing, the position is left as it was in the last frame.
  if (entry && entry->m_object) transform()->SetPosition(entry->m_object->transform()->position());
}

void GameObjectAdapter::UserObject::Describe(ClassBuilder<UserObject>& type) {
  type.Field("m_object", &UserObject::m_object)
      .Field("m_scale", &UserObject::m_scale)
      .Field("m_rotation", &UserObject::m_rotation)
      .Field("m_info", &UserObject::m_info);
}

void GameObjectAdapter::Describe(ClassBuilder<GameObjectAdapter>& type) {
  using Self = GameObjectAdapter;
  // GetObject is a template and has no single address to register, so the typed getters stand for
  // it here.
  type.Method("GetObjectDictionary", &Self::GetObjectDictionary)
      .Method("AddNewObject", &Self::AddNewObject)
      .Method("GetIntObject", &Self::GetIntObject)
      .Method("GetFloatObject", &Self::GetFloatObject)
      .Method("GetStringTag", &Self::GetStringTag)
      .Method("GetBoolTag", &Self::GetBoolTag);
  type.Constant("s_defaultUserObjectKey", s_defaultUserObjectKey)
      .Field("m_followUserObject", &Self::m_followUserObject)
      .Field("UserObjectGameObjectDicKey", &Self::UserObjectGameObjectDicKey, kScript)
      .Property("DefaultUserObject", &Self::DefaultUserObject, &Self::SetDefaultUserObject)
      .Property("DefaultUserObjectScale", &Self::DefaultUserObjectScale, &Self::SetDefaultUserObjectScale)
      .Property("DefaultUserObjectRotation", &Self::DefaultUserObjectRotation,
                &Self::SetDefaultUserObjectRotation)
      .Property("DefaultUserObjectInfo", &Self::DefaultUserObjectInfo, &Self::SetDefaultUserObjectInfo)
      .Method("GetUserObjectDic", &Self::GetUserObjectDic)
      .Method("GetUserObjectStruct", &Self::GetUserObjectStruct)
      .Method("SetFollowDefaultKey", &Self::SetFollowDefaultKey)
      .Method("FollowDefaultUserObject", &Self::FollowDefaultUserObject)
      .Method("FollowUserObject", &Self::FollowUserObject)
      .Method("PauseUserObject", &Self::PauseUserObject)
      .Method("ContinueUserObject", &Self::ContinueUserObject)
      .Method("StopUserObject", &Self::StopUserObject)
      .Method("AddUserObject", &Self::AddUserObject)
      .Method("RemoveOneUserObject", &Self::RemoveOneUserObject)
      .Method("SuperAwake", &Self::SuperAwake)
      .Method("SuperStart", &Self::SuperStart)
      .Method("SuperUpdate", &Self::SuperUpdate)
      .Method("SuperUserObjectUpdate", &Self::SuperUserObjectUpdate);
  // Adds to the same builder, so the description of the type is complete only after this call.
  DescribeSnapshots(type);
}

}  // namespace playpen
