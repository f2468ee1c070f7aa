#pragma once

#include "engine/core/delegate.h"

/// Keeps an eye on the scripts of every Lua environment: one that holds the frame too long is named in a
/// warning, and one that whoever runs the frames gives up on is stopped by a Lua error, which unwinds it to
/// the host. A script sees no difference until then. Main thread only.
namespace engine::ScriptWatch {

/// A script that runs this long without returning to the host is named, with its file and line, once.
inline constexpr double kStuckSeconds = 5;
/// How often a script that holds the frame asks the stop check.
inline constexpr double kCheckSeconds = 0.1;

/// Asked about every `kCheckSeconds` of a script that holds the frame, with how long it has held it. True
/// stops that script. Whoever steps the frames sets it, for the run.
using StopCheck = Delegate<bool(double heldSeconds)>;
void SetStopCheck(StopCheck check);

/// The calls that the end of the run makes (quit handlers, `OnDestroy`) share so many seconds on the watch's
/// clock, from the first of them: a handler that saves finishes, and once they are spent the call that runs
/// is stopped, and each later one at its first instruction. Whoever steps the frames sets it, for the run.
void SetEndSeconds(double seconds);

/// How many scripts the watch has stopped in this process, for the holding of the frame or for the memory
/// bound, so that a run can say so in its exit status.
int StoppedScripts();

/// How long a script has held the frame is measured on this clock, in seconds: by default the processor time
/// of the main thread. A test may replace it for the run.
void SetClock(double (*clock)());

}  // namespace engine::ScriptWatch
