/*
 * Follows pointer presses through a list of screen places and toggles a state once the whole list
 * has been pressed in order. Update carries out a finished sequence through Flip and then passes a
 * new press to CountPress; both work on currentInx, which a misplaced press sets back to zero.
 */
#include "debugtools/runtime_debug.h"

#include "engine/device/input.h"
#include "engine/device/screen.h"

namespace playpen {
namespace {

struct Place {
  const char* name;
  float x;  ///< This and the next are parts of the screen, from its bottom left.
  float y;
};

/// In the order of `CommandPosEnum`.
constexpr Place kPlaces[] = {{"LeftTop", 0, 1},    {"Top", 0.5f, 1},      {"RightTop", 1, 1},
                             {"Right", 1, 0.5f},   {"RightBottom", 1, 0}, {"Bottom", 0.5f, 0},
                             {"LeftBottom", 0, 0}, {"Left", 0, 0.5f}};

// Null for a value outside the table; ValidateClickPos then fails, so CountPress does not get as
// far as reading the name.
const Place* PlaceOf(CommandPosEnum position) {
  const auto index = static_cast<std::size_t>(position);
  return index < std::size(kPlaces) ? &kPlaces[index] : nullptr;
}

}  // namespace

void RuntimeDebug::CreateRuntimeCommand(const std::string& cmdName, std::vector<CommandPosEnum> cmds,
                                        const StateCallback& onEnableStateChanged) {
  const auto command = engine::GameObject::Create(cmdName)->AddComponent<RuntimeDebug>();
  // Set after the component has been added, so Awake must not rely on the positions or the
  // callback.
  command->CommandPositions = std::move(cmds);
  command->SetOnEnableStateChangedCallback(onEnableStateChanged);
}

void RuntimeDebug::Awake() {
  // Not left to `Start`, since a scene load that is already asked for comes before that.
  engine::KeepAcrossScenes(gameObject());
}

void RuntimeDebug::Start() {
  // The fraction of a pixel is dropped: a width of 1000 at a ratio of 0.2 gives a radius of 200.
  areaInPixel = static_cast<int>(engine::Screen::size().x * areaRatio);
}

void RuntimeDebug::Update() {
  // Without this, an empty list would count as finished and flip the switch in every frame.
  if (CommandPositions.empty()) return;
  // Resetting before the press is handled keeps the index in range and lets a press in this frame
  // begin the next round.
  if (currentInx >= CommandPositions.size()) Flip();
  if (engine::Input::pointerDown()) CountPress();
}

void RuntimeDebug::Flip() {
  currentInx = 0;
  IsSomethingEnabled = !IsSomethingEnabled;
  OnEnableStateChanged(IsSomethingEnabled);
  engine::Log::Warning("Succeed: {}enabled {}", name(), IsSomethingEnabled ? "True" : "False");
}

void RuntimeDebug::CountPress() {
  const CommandPosEnum expected = CommandPositions.at(currentInx);
  if (!ValidateClickPos(expected)) {
    // The wrong press is not tried as a new beginning: for Top then Left, pressing Top, Top, Left
    // does not flip the switch.
    currentInx = 0;
    return;
  }
  engine::Log::Info("Passed: {}     {}    <----{}", name(), PlaceOf(expected)->name, currentInx);
  ++currentInx;
}

bool RuntimeDebug::ValidateClickPos(CommandPosEnum targetPosEnum) const {
  const Place* place = PlaceOf(targetPosEnum);
  if (!place) return false;
  // Multiplied per axis: on a 1920 by 1080 screen, Right is at (1920, 540). A press exactly on the
  // radius still counts.
  const engine::Vector2 anchor = engine::Screen::size() * engine::Vector2(place->x, place->y);
  return glm::distance(engine::Input::pointerPosition(), anchor) <= static_cast<float>(areaInPixel);
}

void RuntimeDebug::Describe(engine::ClassBuilder<RuntimeDebug>& type) {
  type.Field("areaRatio", &RuntimeDebug::areaRatio, engine::kSaved)
      .Field("CommandPositions", &RuntimeDebug::CommandPositions, engine::kSaved);
}

}  // namespace playpen
