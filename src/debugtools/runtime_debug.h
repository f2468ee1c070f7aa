#pragma once

#include "engine/scene/component.h"
#include "foundation/settings.h"

namespace playpen {

/// A hidden switch, flipped by pressing a sequence of places along the screen's edge. It draws nothing, and
/// the presses reach the game as usual.
class RuntimeDebug : public engine::Component {
 public:
  using CommandPosEnum = playpen::CommandPosEnum;
  using StateCallback = engine::Delegate<void(bool isEnabled)>;

  float areaRatio = 0.2f;  ///< The radius of a place, as a part of the screen's width at the start.
  std::vector<CommandPosEnum> CommandPositions;
  /// Raised in the frame after the last press.
  StateCallback OnEnableStateChanged;

  /// Makes a new switch that is off and outlives scene loads.
  static void CreateRuntimeCommand(const std::string& cmdName, std::vector<CommandPosEnum> cmds,
                                   const StateCallback& onEnableStateChanged);

  /// Adds a subscriber.
  void SetOnEnableStateChangedCallback(const StateCallback& callback) { OnEnableStateChanged.Add(callback); }

  /// Whether the primary pointer is at that place.
  bool ValidateClickPos(CommandPosEnum targetPosEnum) const;

  static void Describe(engine::ClassBuilder<RuntimeDebug>& type);

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void Flip();
  void CountPress();

  int areaInPixel = 0;
  std::size_t currentInx = 0;  ///< How many places of the sequence have been pressed.
  bool IsSomethingEnabled = false;
};

}  // namespace playpen
