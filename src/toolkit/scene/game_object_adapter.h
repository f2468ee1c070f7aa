#pragma once

#include <map>

#include "foundation/vocabulary.h"

namespace playpen {

/// Keeps things on an object for scripts: any value under any key, objects to follow, and named snapshots of
/// its transform and of its widget's depth and colour.
///
/// Each family has a default entry, which is taken from the object when the family is first used in any way.
/// Saving or restoring under an empty key does nothing.
class GameObjectAdapter : public Component {
 public:
  static constexpr const char* s_defaultUserObjectKey = "DefaultUserObject";
  static constexpr const char* s_defaultTransformKey = "DefaultTransform";
  static constexpr const char* s_defaultUIWidgetKey = "DefaultUIWidget";
  static constexpr const char* s_defaultColorGroupKey = "DefaultColorGroup";

  /// Only the object's position is followed; the rest is for scripts.
  struct UserObject : Record {
    Ref<GameObject> m_object;
    bool m_scale = false;
    bool m_rotation = false;
    std::string m_info;

    static void Describe(ClassBuilder<UserObject>& type);
  };

  struct TF : Record {
    Vector3 m_localPostion;
    Vector3 m_localScale{1, 1, 1};
    Vector3 m_localEulerAngles;

    static void Describe(ClassBuilder<TF>& type);
  };

  struct UW : Record {
    int m_depth = 0;
    Vector2 m_size;

    static void Describe(ClassBuilder<UW>& type);
  };

  struct ColorGroup : Record {
    Color m_color1 = engine::kWhite;

    static void Describe(ClassBuilder<ColorGroup>& type);
  };

  /// By type, then by value: the text "1" and the number 1 are different keys. Throws for what cannot be a
  /// key.
  struct KeyOrder {
    bool operator()(const Any& a, const Any& b) const;
  };
  using Values = std::map<Any, Any, KeyOrder>;
  template <class Entry>
  using Entries = std::map<std::string, Ref<Entry>>;
  /// Text that a script may leave nil.
  using Key = const std::optional<std::string>&;

  // The value store. An empty key is an error.
  Values& GetObjectDictionary() { return m_objectDictionary; }
  void AddNewObject(const Any& key, const Any& go);
  /// `T{}` when the key is absent; throws when the value is of another kind.
  template <class T>
  T GetObject(const Any& key) const {
    const Any* value = FindValue(key, engine::TypeOf<T>());
    return value ? value->As<T>() : T{};
  }
  int GetIntObject(const Any& key) const { return GetObject<int>(key); }
  float GetFloatObject(const Any& key) const { return GetObject<float>(key); }
  std::optional<std::string> GetStringTag(const Any& key) const {
    return GetObject<std::optional<std::string>>(key);
  }
  bool GetBoolTag(const Any& key) const { return GetObject<bool>(key); }

  // Followed objects.
  /// While set, the object takes the world position of the current key's object in every frame.
  bool m_followUserObject = false;
  std::optional<std::string> UserObjectGameObjectDicKey = s_defaultUserObjectKey;

  /// These write nothing once the default entry has been removed.
  Ref<GameObject> DefaultUserObject();
  void SetDefaultUserObject(const Ref<GameObject>& object);
  bool DefaultUserObjectScale();
  void SetDefaultUserObjectScale(bool scale);
  bool DefaultUserObjectRotation();
  void SetDefaultUserObjectRotation(bool rotation);
  std::string DefaultUserObjectInfo();
  void SetDefaultUserObjectInfo(const std::string& info);

  virtual Entries<UserObject>& GetUserObjectDic();
  virtual Ref<UserObject> GetUserObjectStruct(const std::string& key);
  void SetFollowDefaultKey();
  virtual void FollowDefaultUserObject(const Ref<GameObject>& go, Key info, bool scale, bool rotation);
  /// Fills the entry and makes its key the current one.
  virtual void FollowUserObject(const Ref<GameObject>& go, Key dicKey, Key info, bool scale, bool rotation);
  virtual void PauseUserObject();
  virtual void ContinueUserObject() { UserObjectGameObjectDicKey = m_userObjectDicLastKey; }
  /// `clear` leaves only a fresh default entry.
  virtual void StopUserObject(bool clear);
  /// Sets only the entry's object, and leaves the current key alone. False without an object.
  virtual bool AddUserObject(const Ref<GameObject>& go, const std::string& key);
  virtual void RemoveOneUserObject(const std::string& key) { GetUserObjectDic().erase(key); }

  // Transform snapshots, all local.
  Vector3 DefaultLocalPostion() { return DefaultTransform().m_localPostion; }
  Vector3 DefaultLocalScale() { return DefaultTransform().m_localScale; }
  Vector3 DefaultLocalRotation() { return DefaultTransform().m_localEulerAngles; }
  Ref<TF> GetTFStruct(const std::string& key);
  void SaveLocalPostion(Vector3 pos, Key key);
  void SaveScale(Vector3 scale, Key key);
  void SaveEulerAngles(Vector3 eulerAngles, Key key);
  void SaveTransform(const Transform& tf, Key key);
  void SaveCurrentLocalPostion(Key key) { SaveLocalPostion(transform()->localPosition(), key); }
  void SaveCurrentLocalScale(Key key) { SaveScale(transform()->localScale(), key); }
  void SaveCurrentLocalEulerAngles(Key key) { SaveEulerAngles(transform()->localEulerAngles(), key); }
  void SaveCurrentTransform(Key key) { SaveTransform(*transform(), key); }
  /// Onto `tf`, or without one onto the own transform.
  void RestoreSaveTransform(const Ref<Transform>& tf, Key key);

  // Widget snapshots. Nothing applies the size.
  int DefaultUWDepth() { return DefaultWidget().m_depth; }
  Vector2 DefaultUWSize() { return DefaultWidget().m_size; }
  Ref<UW> GetUWidgetStruct(const std::string& key);
  void SaveCurrentDepth(Key key);
  void SaveDepth(int depth, Key key);
  void RestoreSaveDepth(Key key);

  // Colour snapshots.
  Color DefaultColorGroup() { return DefaultColors().m_color1; }
  Ref<ColorGroup> GetColorGroupStruct(const std::string& key);
  void SaveColorGroup(Key key);
  void SaveColorGroup(Color color, Key key);
  void RestoreColorGroup(Key key);

  static void Describe(ClassBuilder<GameObjectAdapter>& type);

 protected:
  virtual void SuperAwake() {}
  virtual void SuperStart() {}
  virtual void SuperUpdate() { SuperUserObjectUpdate(); }
  virtual void SuperUserObjectUpdate();

 private:
  void Awake() final { SuperAwake(); }
  void Start() final { SuperStart(); }
  void Update() final { SuperUpdate(); }

  static void DescribeSnapshots(ClassBuilder<GameObjectAdapter>& type);

  template <class Entry>
  static Ref<Entry> Find(const Entries<Entry>& entries, Key key) {
    const auto found = entries.find(key.value_or(""));
    return found == entries.end() ? nullptr : found->second;
  }

  template <class Entry>
  static Entry& FindOrAdd(Entries<Entry>& entries, const std::string& key) {
    Ref<Entry>& entry = entries[key];
    if (!entry) entry = New<Entry>();
    return *entry;
  }

  const Any* FindValue(const Any& key, const engine::Type& wanted) const;
  Ref<UserObject> DefaultEntry();

  Entries<TF>& Transforms();
  Entries<UW>& Widgets();
  Entries<ColorGroup>& Colors();
  TF& DefaultTransform() { return FindOrAdd(Transforms(), s_defaultTransformKey); }
  UW& DefaultWidget() { return FindOrAdd(Widgets(), s_defaultUIWidgetKey); }
  ColorGroup& DefaultColors() { return FindOrAdd(Colors(), s_defaultColorGroupKey); }

  Values m_objectDictionary;
  std::optional<Entries<UserObject>> m_userObjectDic;
  std::optional<std::string> m_userObjectDicLastKey = "";
  // Empty until they are first used.
  Entries<TF> m_transformDic;
  Entries<UW> m_UIWidgetDic;
  Entries<ColorGroup> m_colorGroupDic;
};

}  // namespace playpen
