/*
 * Holds the registered console buttons and the commands that can be run from the console. Two of
 * them switch the flags that Daddy reads in its LateUpdate; the others load a scene, list audio
 * sources or write a preference, and answer with rich text. The three preference writers share
 * WritePreference and differ in their parser, getter and setter.
 */
#include "debugtools/overlay/daddy_commands.h"

#include "debugtools/overlay/daddy.h"
#include "engine/asset/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene.h"

namespace playpen::DaddyCommands {
namespace {

namespace Preferences = engine::Preferences;

// A new Daddy copies this list in its Awake, so buttons must be added before that to appear on it.
struct Registered {
  std::vector<DaddyCommandAttribute> buttons = {{"Show log window", &ShowLogWindow},
                                                {"Hide This", &HideMainWindow}};
};

std::string Failure(std::string_view reason) {
  return fmt::format("<color=red>{}</color>", reason);
}

// The parser answers an optional; when that is empty, or there is no comma, nothing is written and
// the report is a failure.
template <class Parse, class Get, class Set>
std::string WritePreference(const std::string& vals, Parse parse, Get get, Set set) {
  const auto pieces = text::Split(vals, ",");
  const auto value = pieces.size() < 2 ? std::nullopt : parse(pieces[1]);
  if (!value) return Failure("Expected a key, a comma and a value of the right kind: " + vals);

  const std::string& key = pieces[0];
  // Read before the write so that the report can show both values. If "lives" holds 2, "lives,3"
  // answers ">> lives : 2 --> 3".
  const auto old = get(key, {});
  set(key, *value);
  Preferences::Save();
  return fmt::format(">> {} : {} --> {}", key, old, *value);
}

}  // namespace

std::vector<DaddyCommandAttribute>& Buttons() {
  return Slot<Registered>().buttons;
}

// Leaves isOpen alone, so a hidden console stays hidden but will open on the log.
void ShowLogWindow() {
  Daddy::Instance()->isLogWindowOpen = true;
}

// Leaves isLogWindowOpen alone, so the console reopens on the view it was showing.
void HideMainWindow() {
  Daddy::Instance()->isOpen = false;
}

std::string LoadScene(const std::string& sceneName) {
  // Looked up first, so that an unknown name gives a red report and the current scene stays.
  const auto scene = engine::Resources::LoadScene(sceneName);
  if (!scene) return Failure("There is no scene " + sceneName);
  engine::Scenes::Load(scene);
  return ">>> DONE <<<\n";
}

std::string ShowPlayingSound(const std::string&) {
  std::string report = ">> Audios:\n";
  for (const auto& source : engine::FindObjectsOfType<engine::AudioSource>()) {
    // Sources without a clip are left out, as the report names a source by its clip.
    if (!source->clip()) continue;
    report +=
        fmt::format("    [ {} ] is {} playing\n", source->clip()->name(), source->isPlaying() ? "" : " NOT ");
  }
  return report;
}

std::string WriteKeyStringValue(const std::string& vals) {
  // Text needs no conversion, so a missing comma is the one way this can fail.
  const auto asItIs = [](const std::string& value) { return std::optional(value); };
  return WritePreference(vals, asItIs, Preferences::GetString, Preferences::SetString);
}

std::string WriteKeyIntValue(const std::string& vals) {
  return WritePreference(vals, text::ParseInt, Preferences::GetInt, Preferences::SetInt);
}

std::string WriteKeyFloatValue(const std::string& vals) {
  return WritePreference(vals, text::ParseFloat, Preferences::GetFloat, Preferences::SetFloat);
}

}  // namespace playpen::DaddyCommands
