/*
 * Reads clips from JSON and finds the events that a step in time passes. Read adds tracks and
 * events and derives the length; AddEvent keeps the events sorted, which CollectEvents relies on
 * to send those of a loop in order of time.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/io/json_record.h"

namespace engine {
namespace {

/// A step over more loops than this sends only the events of the last ones.
constexpr int kMostLoopsInAStep = 16;

struct ClipFile {
  std::string name;
  std::optional<float> length;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<Json> tracks;
  std::vector<ClipEvent> events;

  static void Describe(ClassBuilder<ClipFile>& type) {
    type.Field("name", &ClipFile::name)
        .Field("length", &ClipFile::length)
        .Field("wrapMode", &ClipFile::wrapMode)
        .Field("tracks", &ClipFile::tracks)
        .Field("events", &ClipFile::events);
  }
};

}  // namespace

Ref<Clip> Clip::Read(JsonReader& reader, const Json& json) {
  ClipFile file;
  reader.Read(json, file);
  const auto clip = New<Clip>();
  clip->SetName(file.name);
  clip->wrapMode = file.wrapMode;

  float end = 0;
  reader.At("tracks", [&] {
    for (std::size_t i = 0; i < file.tracks.size(); ++i) {
      reader.At(i, [&] { end = std::max(end, clip->m_tracks.emplace_back(reader, file.tracks[i]).end()); });
    }
  });
  for (const ClipEvent& event : file.events) {
    clip->AddEvent(event);
    end = std::max(end, event.time);
  }
  // Without a length in the file, the clip ends with its last key or event.
  clip->m_length = file.length.value_or(end);
  // The negated comparison also turns away NaN.
  if (!(clip->m_length >= 0) || std::isinf(clip->m_length)) throw JsonError("the length must be 0 or more");
  return clip;
}

void Clip::AddEvent(const ClipEvent& event) {
  if (std::isnan(event.time) || std::find(m_events.begin(), m_events.end(), event) != m_events.end()) return;
  const auto later = [&](const ClipEvent& other) { return other.time > event.time; };
  // Inserting before the first later event keeps events of equal time in the order of adding.
  m_events.insert(std::find_if(m_events.begin(), m_events.end(), later), event);
}

// Lays the loops end to end and tests each event's moment. With Loop, length 2 and an event at
// 0.5, a step from 1.9 to 4.6 ends in loop 2 and finds the moments 2.5 and 4.5, so the event is
// due twice.
void Clip::CollectEvents(double from, double to, std::vector<ClipEvent>& due) const {
  const bool repeats = m_length > 0 && (wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong);
  const double lastLoop = repeats ? std::floor(to / m_length) : 0;
  for (int back = repeats ? kMostLoopsInAStep - 1 : 0; back >= 0; --back) {
    const double loop = lastLoop - back;
    if (loop < 0 || (loop + 1) * m_length < from) continue;
    // Odd loops run from the end to the start: with length 2, the event at 0.5 comes at 3.5 in
    // loop 1.
    const bool backwards = wrapMode == WrapMode::PingPong && std::fmod(loop, 2) == 1;
    for (std::size_t i = 0; i < m_events.size(); ++i) {
      const ClipEvent& event = m_events[backwards ? m_events.size() - 1 - i : i];
      // A length given in the file may be shorter than an event's time; such an event falls due at
      // the end.
      const double time = std::clamp(event.time, 0.f, m_length);
      const double offset = backwards ? m_length - time : time;
      // At a turn, the end of one way is the start of the other.
      if (wrapMode == WrapMode::PingPong && loop > 0 && offset == 0) continue;
      const double moment = loop * m_length + offset;
      if (moment > from && moment <= to) due.push_back(event);
    }
  }
}

void ClipEvent::Describe(ClassBuilder<ClipEvent>& type) {
  type.Constructor([](float time, std::string function, std::string text) {
        return ClipEvent{time, function, text};
      })
      .Defaults({""})
      .Field("time", &ClipEvent::time)
      .Field("function", &ClipEvent::function)
      .Field("text", &ClipEvent::text);
}

void Clip::Describe(ClassBuilder<Clip>& type) {
  type.Field("wrapMode", &Clip::wrapMode, kScript)
      .Property("length", &Clip::length)
      .Property("events", &Clip::events)
      .Method("AddEvent", &Clip::AddEvent);
}

}  // namespace engine
