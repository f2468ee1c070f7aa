#pragma once

#include <optional>
#include <vector>

#include "engine/device/input_script.h"

namespace engine {

/// Settings and scripts hold these as numbers.
enum class SystemLanguage {
  Chinese = 6,
  English = 10,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

/// The machine that the app runs on.
namespace Device {

/// From the locale variables LC_ALL, LC_MESSAGES and LANG, unless a test has set it.
SystemLanguage systemLanguage();
void SetSystemLanguage(SystemLanguage language);

/// Frames per second; with 0 or less the runner keeps its own pace.
int targetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Whether the screen is kept from going to sleep.
bool neverSleep();
void SetNeverSleep(bool never);

/// Whether frames go on while the window is minimised.
bool runInBackground();
void SetRunInBackground(bool run);

/// From now on, every frame begins with what the window and the phone's side have reported. The calls below,
/// and `SetJavaSide`, imply it.
void Listen();

/// Makes the event happen at the start of the next frame.
void Post(DeviceEvent event);

/// Makes each event happen at the start of its frame.
void Play(std::vector<ScriptedEvent> script);
/// A wait that the played script has reached and stands still at.
struct HeldWait {
  LogWait wait;
  bool holdsLinesBack = false;  ///< Whether lines come after it.
};
/// The wait that the played script has reached and stands still at, if any.
std::optional<HeldWait> UnmetWait();

}  // namespace Device
}  // namespace engine
