// The named snapshots of a `GameObjectAdapter`.

#include "engine/widgets/widget.h"
#include "toolkit/scene/game_object_adapter.h"

namespace playpen {

using engine::Widget;
using Adapter = GameObjectAdapter;

namespace {

// A key may be missing as well as empty. The save methods ask this first, so a save without a
// usable name adds no entry.
bool IsNamed(Adapter::Key key) {
  return key && !key->empty();
}

// Takes the local values, relative to the parent, so a snapshot still fits after the parent itself
// has moved.
void Capture(const Transform& from, Adapter::TF& into) {
  into.m_localPostion = from.localPosition();
  into.m_localScale = from.localScale();
  into.m_localEulerAngles = from.localEulerAngles();
}

}  // namespace

// Every save and lookup of a transform passes through here, so the default entry is captured
// before the first named one is written. If the object stands at (1, 2, 0) and the first call
// saves (5, 5, 0) as "open", the dictionary then holds the default with (1, 2, 0) and "open" with
// (5, 5, 0). Later calls find the dictionary filled and leave the default alone.
Adapter::Entries<Adapter::TF>& Adapter::Transforms() {
  if (m_transformDic.empty()) Capture(*transform(), FindOrAdd(m_transformDic, s_defaultTransformKey));
  return m_transformDic;
}

Ref<Adapter::TF> Adapter::GetTFStruct(const std::string& key) {
  return Find(Transforms(), key);
}

// Writes the position alone; the entry's scale and angles stay as they were. `SaveScale` and
// `SaveEulerAngles` treat their own fields the same way.
void Adapter::SaveLocalPostion(Vector3 pos, Key key) {
  if (IsNamed(key)) FindOrAdd(Transforms(), *key).m_localPostion = pos;
}

void Adapter::SaveScale(Vector3 scale, Key key) {
  if (IsNamed(key)) FindOrAdd(Transforms(), *key).m_localScale = scale;
}

void Adapter::SaveEulerAngles(Vector3 eulerAngles, Key key) {
  if (IsNamed(key)) FindOrAdd(Transforms(), *key).m_localEulerAngles = eulerAngles;
}

// Fills all three fields, and `tf` may belong to another object; the snapshot is still kept in
// this adapter.
void Adapter::SaveTransform(const Transform& tf, Key key) {
  if (IsNamed(key)) Capture(tf, FindOrAdd(Transforms(), *key));
}

// The snapshot comes from this adapter even when `tf` names another transform to receive it. An
// unknown key changes nothing. Restoring the default before anything was saved captures the
// current values first, so on the object itself it writes back what is already there.
void Adapter::RestoreSaveTransform(const Ref<Transform>& tf, Key key) {
  const auto saved = Find(Transforms(), key);
  if (!saved) return;
  const Ref<Transform> target = tf ? tf : transform();
  target->SetLocalPosition(saved->m_localPostion);
  target->SetLocalScale(saved->m_localScale);
  target->SetLocalEulerAngles(saved->m_localEulerAngles);
}

// Works like `Transforms`, but the values come from a widget that may be absent. The default entry
// is added either way, and since the dictionary is then no longer empty, a widget that is attached
// later is not captured into it.
Adapter::Entries<Adapter::UW>& Adapter::Widgets() {
  if (!m_UIWidgetDic.empty()) return m_UIWidgetDic;
  UW& first = FindOrAdd(m_UIWidgetDic, s_defaultUIWidgetKey);
  if (const auto widget = GetComponent<Widget>()) {
    first.m_depth = widget->depth();
    first.m_size = widget->localSize();
  }
  return m_UIWidgetDic;
}

Ref<Adapter::UW> Adapter::GetUWidgetStruct(const std::string& key) {
  return Find(Widgets(), key);
}

// Without a widget there is no depth to read, so no entry is made; `SaveDepth` itself needs no
// widget.
void Adapter::SaveCurrentDepth(Key key) {
  if (const auto widget = GetComponent<Widget>()) SaveDepth(widget->depth(), key);
}

void Adapter::SaveDepth(int depth, Key key) {
  if (IsNamed(key)) FindOrAdd(Widgets(), *key).m_depth = depth;
}

// Puts back the depth only; the size in the entry is left for callers to read through
// `GetUWidgetStruct`.
void Adapter::RestoreSaveDepth(Key key) {
  const auto widget = GetComponent<Widget>();
  if (!widget) return;
  if (const auto saved = Find(Widgets(), key)) widget->SetDepth(saved->m_depth);
}

// The same first-use capture as in `Widgets`: the default colour is the widget's colour when the
// dictionary is first needed, not when the object was created.
Adapter::Entries<Adapter::ColorGroup>& Adapter::Colors() {
  if (!m_colorGroupDic.empty()) return m_colorGroupDic;
  ColorGroup& first = FindOrAdd(m_colorGroupDic, s_defaultColorGroupKey);
  if (const auto widget = GetComponent<Widget>()) first.m_color1 = widget->color();
  return m_colorGroupDic;
}

Ref<Adapter::ColorGroup> Adapter::GetColorGroupStruct(const std::string& key) {
  return Find(Colors(), key);
}

// Reads the widget's present colour and hands it to the overload below, which checks the key.
void Adapter::SaveColorGroup(Key key) {
  if (const auto widget = GetComponent<Widget>()) SaveColorGroup(widget->color(), key);
}

void Adapter::SaveColorGroup(Color color, Key key) {
  if (IsNamed(key)) FindOrAdd(Colors(), *key).m_color1 = color;
}

// The widget is looked up before the dictionary, so without one the call ends before any default
// is captured.
void Adapter::RestoreColorGroup(Key key) {
  const auto widget = GetComponent<Widget>();
  if (!widget) return;
  if (const auto saved = Find(Colors(), key)) widget->SetColor(saved->m_color1);
}

void Adapter::TF::Describe(ClassBuilder<TF>& type) {
  type.Field("m_localPostion", &TF::m_localPostion)
      .Field("m_localScale", &TF::m_localScale)
      .Field("m_localEulerAngles", &TF::m_localEulerAngles);
}

void Adapter::UW::Describe(ClassBuilder<UW>& type) {
  type.Field("m_depth", &UW::m_depth).Field("m_size", &UW::m_size);
}

void Adapter::ColorGroup::Describe(ClassBuilder<ColorGroup>& type) {
  type.Field("m_color1", &ColorGroup::m_color1);
}

// The three transform setters go through the save methods with the default key. Setting
// `DefaultLocalPostion` first thus captures the whole transform and then replaces the position,
// keeping the current scale and angles in the default.
void Adapter::DescribeSnapshots(ClassBuilder<Adapter>& type) {
  type.Constant("s_defaultTransformKey", s_defaultTransformKey)
      .Property("DefaultLocalPostion", &Adapter::DefaultLocalPostion,
                [](Adapter& self, Vector3 pos) { self.SaveLocalPostion(pos, s_defaultTransformKey); })
      .Property("DefaultLocalScale", &Adapter::DefaultLocalScale,
                [](Adapter& self, Vector3 scale) { self.SaveScale(scale, s_defaultTransformKey); })
      .Property("DefaultLocalRotation", &Adapter::DefaultLocalRotation,
                [](Adapter& self, Vector3 angles) { self.SaveEulerAngles(angles, s_defaultTransformKey); })
      .Method("GetTFStruct", &Adapter::GetTFStruct)
      .Method("SaveLocalPostion", &Adapter::SaveLocalPostion)
      .Method("SaveScale", &Adapter::SaveScale)
      .Method("SaveEulerAngles", &Adapter::SaveEulerAngles)
      .Method("SaveTransform", &Adapter::SaveTransform)
      .Method("SaveCurrentLocalPostion", &Adapter::SaveCurrentLocalPostion)
      .Method("SaveCurrentLocalScale", &Adapter::SaveCurrentLocalScale)
      .Method("SaveCurrentLocalEulerAngles", &Adapter::SaveCurrentLocalEulerAngles)
      .Method("SaveCurrentTransform", &Adapter::SaveCurrentTransform)
      .Method("RestoreSaveTransform", &Adapter::RestoreSaveTransform);
  type.Constant("s_defaultUIWidgetKey", s_defaultUIWidgetKey)
      .Property("DefaultUWDepth", &Adapter::DefaultUWDepth,
                [](Adapter& self, int depth) { self.DefaultWidget().m_depth = depth; })
      .Property("DefaultUWSize", &Adapter::DefaultUWSize,
                [](Adapter& self, Vector2 size) { self.DefaultWidget().m_size = size; })
      .Method("GetUWidgetStruct", &Adapter::GetUWidgetStruct)
      .Method("SaveCurrentDepth", &Adapter::SaveCurrentDepth)
      .Method("SaveDepth", &Adapter::SaveDepth)
      .Method("RestoreSaveDepth", &Adapter::RestoreSaveDepth);
  // `SaveColorGroup` is overloaded, so each lambda settles by its parameters which of the two is
  // registered; both share one script name.
  type.Constant("s_defaultColorGroupKey", s_defaultColorGroupKey)
      .Property("DefaultColorGroup", &Adapter::DefaultColorGroup,
                [](Adapter& self, Color color) { self.DefaultColors().m_color1 = color; })
      .Method("GetColorGroupStruct", &Adapter::GetColorGroupStruct)
      .Method("SaveColorGroup", [](Adapter& self, Key key) { self.SaveColorGroup(key); })
      .Method("SaveColorGroup", [](Adapter& self, Color color, Key key) { self.SaveColorGroup(color, key); })
      .Method("RestoreColorGroup", &Adapter::RestoreColorGroup);
}

}  // namespace playpen
