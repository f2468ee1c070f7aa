#pragma once

#include "engine/animation/clip_driver.h"

namespace engine {

/// Layers of named states, each of which plays a clip; see docs/content/animation.md.
class StateMachine : public Object {
 public:
  struct State {
    std::string name;
    Ref<Clip> clip;
    float speed = 1;
    std::optional<std::size_t> next;  ///< The state that follows at the clip's end.
  };

  struct Layer {
    std::string name;
    std::vector<State> states;  ///< Never empty.

    std::optional<std::size_t> Find(std::string_view stateName) const;
  };

  /// Throws a JsonError for a machine that is not sound.
  static Ref<StateMachine> Read(JsonReader& reader, const Json& json);

  const std::vector<Layer>& layers() const { return m_layers; }

 private:
  std::vector<Layer> m_layers;
};

/// Keeps each layer of a state machine in one state, and plays the clips of those states.
class StateMachinePlayer : public ClipDriver {
 public:
  /// Stands for the first layer that has the state.
  static constexpr int kAnyLayer = -1;

  /// At 0 the object stands still in its pose.
  float speed = 1;

  const Ref<StateMachine>& machine() const { return m_machine; }
  /// Every layer starts over in its first state.
  void SetMachine(Ref<StateMachine> machine);
  int layerCount() const { return static_cast<int>(m_layers.size()); }

  /// Enters a state at a fraction of its clip; the pose shows with the next `Advance`. An unknown state logs
  /// a warning and answers false.
  bool Play(std::string_view stateName, int layer = kAnyLayer, float normalizedTime = 0);

  // For a layer that is not there, these answer nothing, an empty name and 0.

  Ref<Clip> CurrentClip(int layer) const;
  std::string CurrentStateName(int layer) const;
  /// 1 at the end of the state's clip, and counting on from there.
  float NormalizedTime(int layer) const;

  static void Describe(ClassBuilder<StateMachinePlayer>& type);

 private:
  struct Current {
    std::size_t state = 0;
    Ref<ClipState> playback;
  };

  void Animate(float seconds, std::vector<ClipEvent>& due) override;
  void Enter(std::size_t layer, std::size_t state);
  bool HasLayer(int layer) const { return layer >= 0 && layer < layerCount(); }
  const StateMachine::State& StateOf(std::size_t layer) const;

  Ref<StateMachine> m_machine;
  std::vector<Current> m_layers;
};

}  // namespace engine
