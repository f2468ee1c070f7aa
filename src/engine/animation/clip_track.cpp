/*
 * Reads one animated property from JSON and writes its value at a given time to a component or
 * game object. The constructor resolves the class, then the member and an optional part such as x,
 * and only then reads the keys, whose type depends on these. Apply evaluates the curve or blends
 * two keys, and sends numbers through WriteNumber and whole values through WriteBlend.
 */
#include "engine/animation/clip_track.h"

#include <cmath>

#include "engine/io/json_record.h"

namespace engine {
namespace {

struct TrackFile {
  std::string path;
  std::string component = "Transform";
  std::string property;
  Json keys;
  std::optional<AnimationCurve> curve;

  static void Describe(ClassBuilder<TrackFile>& type) {
    type.Field("path", &TrackFile::path)
        .Field("component", &TrackFile::component)
        .Field("property", &TrackFile::property)
        .Field("keys", &TrackFile::keys)
        .Field("curve", &TrackFile::curve);
  }
};

/// Calls `visit` with a value of the type, if that is a vector or a colour.
template <class Visit>
bool VisitTuple(const Type& type, Visit visit) {
  const auto visitAs = [&]<class T>(T value) {
    if (&type != &TypeOf<T>()) return false;
    visit(value);
    return true;
  };
  return visitAs(Vector2()) || visitAs(Vector3()) || visitAs(Vector4()) || visitAs(Color());
}

template <class Vector>
float& PartOf(Vector& vector, int part) {
  return vector[part];
}

// Preferred to the template for a Color, whose channels are separate members.
float& PartOf(Color& color, int part) {
  float* channels[] = {&color.r, &color.g, &color.b, &color.a};
  return *channels[part];
}

// The letters are cut to the number of floats in the type: y in a Vector3 is part 1, while z in a
// Vector2 gives nothing. For types that are no tuple the letters stay empty, and nothing is found.
std::optional<int> FindPart(const Type& type, std::string_view name) {
  std::string_view letters;
  VisitTuple(type, [&]<class T>(T) {
    letters = std::string_view(std::is_same_v<T, Color> ? "rgba" : "xyzw", sizeof(T) / sizeof(float));
  });
  const std::size_t part = name.size() == 1 ? letters.find(name) : letters.npos;
  return part == letters.npos ? std::nullopt : std::optional<int>(part);
}

}  // namespace

ClipTrack::ClipTrack(JsonReader& reader, const Json& json) {
  TrackFile file;
  reader.Read(json, file);
  m_path = file.path;
  m_class = Class::Named(file.component);
  if (!m_class || !(m_class->Is(ClassOf<Component>()) || m_class == &ClassOf<GameObject>())) {
    throw JsonError(fmt::format("\"{}\" is no class of component", file.component));
  }
  ChooseProperty(file.property);

  if (file.curve) {
    if (!isNumber() || !file.keys.isNull()) throw JsonError("a curve is for one number, in place of keys");
    m_curve = std::move(file.curve);
    return;
  }
  reader.At("keys", [&] {
    // Adds one value for each time, so that the indices of a span from m_times fit m_values too.
    m_times.Read(reader, file.keys, [&](const Json& value) {
      m_values.push_back(Any::Default(keyType()));
      reader.Read(value, keyType(), m_values.back().data());
    });
  });
}

void ClipTrack::ChooseProperty(const std::string& property) {
  // "position.x" is split into the member position and the part x; without a dot the whole text is
  // the member.
  const std::size_t dot = property.find('.');
  m_member = m_class->Find(property.substr(0, dot));
  bool found = m_member && m_member->isWritable() && !m_member->isStatic;
  if (found && dot != property.npos) {
    m_part = FindPart(*m_member->type, property.substr(dot + 1));
    found = m_part.has_value();
  }
  if (!found) throw JsonError(fmt::format("{} has no property \"{}\" to animate", m_class->name(), property));
}

// A single part of a vector or colour counts as a number whatever the kind of the whole.
bool ClipTrack::isNumber() const {
  const Kind kind = m_member->type->kind;
  return m_part || kind == Kind::Float || kind == Kind::Double || kind == Kind::Integer;
}

// Integers and doubles are keyed as floats too, so that they can be blended.
const Type& ClipTrack::keyType() const {
  return isNumber() ? TypeOf<float>() : *m_member->type;
}

float ClipTrack::end() const {
  return m_curve && !m_curve->keys().empty() ? m_curve->keys().back().time : m_times.end();
}

Ref<Object> ClipTrack::FindTarget(const GameObject& root) const {
  const Ref<Transform> child = root.transform()->Find(m_path);
  if (!child) return nullptr;
  if (m_class == &ClassOf<GameObject>()) return child->gameObject();
  return child->FindComponent(*m_class, Search::Self);
}

std::string ClipTrack::DescribeTarget() const {
  return fmt::format("the {} of \"{}\"", m_class->name(), m_path);
}

void ClipTrack::Apply(Object& target, float time) const {
  void* self = SelfOf(target);
  if (m_curve) return WriteNumber(self, m_curve->Evaluate(time));
  const KeyTimes::Span span = m_times.Locate(time);
  if (!isNumber()) return WriteBlend(self, span);
  WriteNumber(self,
              LerpUnclamped(*m_values[span.from].If<float>(), *m_values[span.to].If<float>(), span.blend));
}

void ClipTrack::WriteNumber(void* self, float number) const {
  if (m_part) {
    VisitTuple(*m_member->type, [&](auto whole) {
      // The member is read and written whole, so the other parts keep their present values.
      m_member->Read(self, &whole);
      PartOf(whole, *m_part) = number;
      m_member->Write(self, &whole);
    });
  } else if (m_member->type->kind == Kind::Float) {
    m_member->Write(self, &number);
  } else {
    // Blending 2 and 3 at 0.6 gives 2.6, which an integer member receives as 3.
    m_member->Set(self, m_member->type->kind == Kind::Integer ? std::round(number) : number);
  }
}

void ClipTrack::WriteBlend(void* self, const KeyTimes::Span& span) const {
  const Any& from = m_values[span.from];
  const Any& to = m_values[span.to];
  const bool blended = VisitTuple(*m_member->type, [&]<class T>(T value) {
    value = LerpUnclamped(*from.If<T>(), *to.If<T>(), span.blend);
    m_member->Write(self, &value);
  });
  if (blended) return;
  if (from.If<Quaternion>()) {
    const Quaternion rotation = Slerp(*from.If<Quaternion>(), *to.If<Quaternion>(), span.blend);
    return m_member->Write(self, &rotation);
  }
  // Values that cannot be blended hold the earlier key's value.
  m_member->Write(self, from.data());
}

}  // namespace engine
