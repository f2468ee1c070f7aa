#pragma once

#include "engine/animation/clip_track.h"

namespace engine {

/// A message that a clip sends to the components of its player's object.
struct ClipEvent {
  float time = 0;
  std::string function;
  std::string text;  ///< The argument, for a method that takes one.

  bool operator==(const ClipEvent&) const = default;
  static void Describe(ClassBuilder<ClipEvent>& type);
};

/// Properties of an object and its children over time; see docs/content/animation.md.
class Clip : public Object {
 public:
  WrapMode wrapMode = WrapMode::Once;

  /// Throws a JsonError for a clip that is not sound.
  static Ref<Clip> Read(JsonReader& reader, const Json& json);

  float length() const { return m_length; }
  const std::vector<ClipTrack>& tracks() const { return m_tracks; }

  /// In order of time.
  const std::vector<ClipEvent>& events() const { return m_events; }
  /// A clip is shared by all its players, so an event that it already has is not added again.
  void AddEvent(const ClipEvent& event);

  /// Appends the events that lie after `from` and up to `to`, both of which count on through the loops.
  void CollectEvents(double from, double to, std::vector<ClipEvent>& due) const;

  static void Describe(ClassBuilder<Clip>& type);

 private:
  float m_length = 0;
  std::vector<ClipTrack> m_tracks;
  std::vector<ClipEvent> m_events;
};

}  // namespace engine
