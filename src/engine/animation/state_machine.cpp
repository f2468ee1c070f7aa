/*
 * Reads layered state machines from JSON and plays them. Reading goes through plain structs, which
 * ReadLayer turns into a Layer, replacing the name of a following state with its index. For each
 * layer the player holds a state index and the playback of that state's clip, which Enter sets
 * once SetMachine has sized the list. Animate steps and samples the layers in order, and moves on
 * to the next state at a clip's end.
 */
#include "engine/animation/state_machine.h"

#include "engine/io/json_record.h"

namespace engine {
namespace {

// The clip stays raw JSON because it may be a reference or a whole clip, which ReadClip tells
// apart. An empty `next` means that no state follows.
struct StateFile {
  std::string name;
  Json clip;
  float speed = 1;
  std::string next;

  static void Describe(ClassBuilder<StateFile>& type) {
    type.Field("name", &StateFile::name)
        .Field("clip", &StateFile::clip)
        .Field("speed", &StateFile::speed)
        .Field("next", &StateFile::next);
  }
};

struct LayerFile {
  std::string name;
  std::vector<StateFile> states;

  static void Describe(ClassBuilder<LayerFile>& type) {
    type.Field("name", &LayerFile::name).Field("states", &LayerFile::states);
  }
};

struct MachineFile {
  std::vector<LayerFile> layers;

  static void Describe(ClassBuilder<MachineFile>& type) { type.Field("layers", &MachineFile::layers); }
};

/// A clip that is written in place is named after its state.
Ref<Clip> ReadClip(JsonReader& reader, const StateFile& state) {
  Ref<Clip> clip;
  if (state.clip.isString()) {
    reader.Read(state.clip, clip);
  } else {
    clip = Clip::Read(reader, state.clip);
    if (clip->name().empty()) clip->SetName(state.name);
  }
  if (!clip) state.clip.ThrowExpected("a clip");
  return clip;
}

StateMachine::Layer ReadLayer(JsonReader& reader, const LayerFile& file) {
  // SetMachine puts each layer in state 0 without a check, so a layer without states must not get
  // through.
  if (file.states.empty()) throw JsonError("a layer needs a state");
  StateMachine::Layer layer{file.name};
  for (const StateFile& state : file.states) {
    // Find answers with the first match, so a second state of the same name could not be reached
    // by name.
    if (layer.Find(state.name)) throw JsonError(fmt::format("there are two states \"{}\"", state.name));
    reader.At(state.name, [&] {
      layer.states.push_back({state.name, ReadClip(reader, state), state.speed});
    });
  }
  // A second pass, as a state may be followed by one that is listed after it. Both lists have the
  // same order: with the states "idle" and "walk", a `next` of "walk" becomes 1.
  for (std::size_t i = 0; i < file.states.size(); ++i) {
    const std::string& next = file.states[i].next;
    if (next.empty()) continue;
    layer.states[i].next = layer.Find(next);
    if (!layer.states[i].next) throw JsonError(fmt::format("there is no next state \"{}\"", next));
  }
  return layer;
}

}  // namespace

std::optional<std::size_t> StateMachine::Layer::Find(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return i;
  }
  return std::nullopt;
}

Ref<StateMachine> StateMachine::Read(JsonReader& reader, const Json& json) {
  MachineFile file;
  reader.Read(json, file);
  const auto machine = New<StateMachine>();
  reader.At("layers", [&] {
    for (std::size_t i = 0; i < file.layers.size(); ++i) {
      reader.At(i, [&] { machine->m_layers.push_back(ReadLayer(reader, file.layers[i])); });
    }
  });
  return machine;
}

void StateMachinePlayer::SetMachine(Ref<StateMachine> machine) {
  m_machine = std::move(machine);
  // The new entries have no playback, which makes Enter create one even though their index is
  // already 0. Without a machine there are no layers, and HasLayer then keeps the getters away
  // from StateOf.
  m_layers.assign(m_machine ? m_machine->layers().size() : 0, {});
  for (std::size_t layer = 0; layer < m_layers.size(); ++layer) Enter(layer, 0);
}

const StateMachine::State& StateMachinePlayer::StateOf(std::size_t layer) const {
  return m_machine->layers()[layer].states[m_layers[layer].state];
}

void StateMachinePlayer::Enter(std::size_t layer, std::size_t state) {
  Current& current = m_layers[layer];
  // Entering the state that already plays keeps its playback and only rewinds it.
  if (!current.playback || current.state != state) {
    current.state = state;
    current.playback = New<ClipState>(StateOf(layer).clip);
  }
  current.playback->SetTime(0);
}

bool StateMachinePlayer::Play(std::string_view stateName, int layer, float normalizedTime) {
  for (int candidate = 0; candidate < layerCount(); ++candidate) {
    if (layer != kAnyLayer && layer != candidate) continue;
    if (const auto state = m_machine->layers()[candidate].Find(stateName)) {
      Enter(candidate, *state);
      m_layers[candidate].playback->SetNormalizedTime(normalizedTime);
      return true;
    }
  }
  Log::Warning("\"{}\" has no state \"{}\" on layer {}", name(), stateName, layer);
  return false;
}

Ref<Clip> StateMachinePlayer::CurrentClip(int layer) const {
  return HasLayer(layer) ? StateOf(layer).clip : nullptr;
}

std::string StateMachinePlayer::CurrentStateName(int layer) const {
  return HasLayer(layer) ? StateOf(layer).name : "";
}

float StateMachinePlayer::NormalizedTime(int layer) const {
  return HasLayer(layer) ? m_layers[layer].playback->normalizedTime() : 0;
}

void StateMachinePlayer::Animate(float seconds, std::vector<ClipEvent>& due) {
  for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
    const Ref<ClipState> playback = m_layers[layer].playback;
    const std::optional<std::size_t> next = StateOf(layer).next;
    const float step = seconds * speed * StateOf(layer).speed;
    playback->Advance(step, due);
    // The last pose of a state that ends is shown before the next state takes over.
    const bool leaves = next && step > 0 && playback->hasReachedEnd();
    // Time beyond the end is dropped: a clip that overshoots to 1.2 is sampled at 1, and the next
    // state starts at 0.
    if (leaves) playback->SetNormalizedTime(1);
    playback->Sample(*gameObject());
    // The machine or the state may have changed during the step. Fewer layers or another playback
    // shows this, and `next`, which was read before the step, is then ignored.
    if (leaves && layer < m_layers.size() && m_layers[layer].playback == playback) Enter(layer, *next);
  }
}

void StateMachinePlayer::Describe(ClassBuilder<StateMachinePlayer>& type) {
  type.Property("machine", &StateMachinePlayer::machine, &StateMachinePlayer::SetMachine, kSaved | kScript)
      .Field("speed", &StateMachinePlayer::speed)
      .Property("layerCount", &StateMachinePlayer::layerCount)
      .Method("Play", &StateMachinePlayer::Play)
      .Defaults({kAnyLayer, 0})
      .Method("Advance", &StateMachinePlayer::Advance)
      .Method("CurrentClip", &StateMachinePlayer::CurrentClip)
      .Method("CurrentStateName", &StateMachinePlayer::CurrentStateName)
      .Method("NormalizedTime", &StateMachinePlayer::NormalizedTime);
}

}  // namespace engine
