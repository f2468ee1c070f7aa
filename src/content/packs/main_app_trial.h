#pragma once

#include <optional>
#include <string>

#include "foundation/vocabulary.h"

// A main app that the server sends may install whole and still not come up: its launch template is missing,
// its scripts fail or wait for ever, show a scene of their own and then break, or quit themselves. Its
// scripts are what would fetch a better one, so the app itself has to notice, and fall back to the built-in
// main app. It is judged by what the container sees, never by the order in which its scripts promise to do
// things.
//
// Each start of an installed main app that differs from the built-in one is a trial, and so is the rest of a
// run once an update of the main app has been relaunched into before the main app came up. The main app has
// come up once, since it went on trial, a scene has been loaded (in any mode), the summary routine has ended,
// and the summary then offers no newer main app than the installed one, or an update of the main app's pack
// has begun and has not been cancelled. (Without scripts, once its launch template is in the scene.) It has
// failed once its launch template cannot be loaded, once it quits itself before, or once it has spent
// `kSecondsToComeUp` on the engine's clock without coming up, in this start and in the starts before that
// did not come up, added together. The clock stands still only while bytes of its own update arrive, and for
// at most `kLongestStandStill` in a start. A main app that fails is set aside for good, and the built-in one
// takes over in the same start where a launcher has said how (`FallBack`), or else at the next start.
//
// A start cut short before any of these (killed, or closed from outside) counts once, and two of those in a
// row set it aside for a while that grows each time, after which it is fetched again: a good main app whose
// slow start a child keeps closing is never lost. A main app is known by the digests of its configuration
// files.

namespace playpen {
struct MainAppResInfo;
}

namespace playpen::MainAppTrial {

/// How long a main app may take to come up, on the engine's unscaled clock, over all its starts that did not.
constexpr double kSecondsToComeUp = 60;
/// The longest that the clock of one start stands still while the main app's own update arrives.
constexpr double kLongestStandStill = 600;
/// Bytes of its update that arrived this long ago, or less, still hold the clock.
constexpr double kArrivalSeconds = 2;
/// Starts cut short in a row after which a main app is set aside.
constexpr int kUnprovenStarts = 2;
/// The most starts for which a main app set aside for starts cut short is not installed again.
constexpr int kLongestSpacing = 32;

/// At the start of a run, before the main app's manager launches: sets aside a main app that did not come up
/// before, and judges this run's. Later calls in the same run do nothing.
void Begin();
/// The main app's manager launches again in this run, as it does after an update of the main app: unless this
/// run's main app has come up already, a main app other than the one on trial is judged from here on.
void Relaunched();
/// The main app's manager is about to put the built-in main app in place of the installed one, which is
/// damaged: its trial ends. Answers whether it is refused from now on, as it is when an update of this run
/// installed it, for then the server sent it so.
bool SetAsideTheDamaged();
/// The summary routine has ended; `offer` is what the summary that it accepted says of the main app, nothing
/// when it accepted none or the summary says nothing of it.
void SummaryLoaded(const MainAppResInfo* offer);
/// This run's main app has failed to come up, for `reason`: it is set aside for good. Answers whether the
/// fall-back has taken over.
bool Fail(const std::string& reason);
/// This run's main app has come up, whatever it has shown.
void Pass();

/// What takes this run from a main app that failed to the built-in one: it answers whether it does. It calls
/// `SetAsideTheFailed` once nothing of the failed main app runs any more. Set by the launcher.
Delegate<bool()>& FallBack();
/// Deletes the main app that failed in this run, and stops its update, so that the main app's manager
/// installs the built-in one at its next launch.
void SetAsideTheFailed();

/// Why the main app whose configuration files lie in `folder` may not be installed at this start, or nothing
/// when it may.
std::optional<std::string> WhySetAside(const std::string& folder);
/// Whether it may not.
bool WasSetAside(const std::string& folder);

}  // namespace playpen::MainAppTrial
