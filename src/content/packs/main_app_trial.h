#pragma once

#include <optional>
#include <string>

// A main app that the server sends may install whole and still not come up: its launch template is missing,
// its scripts fail or wait for ever after asking for the summary, or it quits itself. Its scripts are what
// would fetch a better one, so the app itself has to notice and fall back to the built-in main app.
//
// Each start of an installed main app that differs from the built-in one is a trial, and so is the rest of a
// run once an update of the main app has been relaunched into before the main app came up. The main app has
// come up once the first scene that it loads in place of the first one is in (without scripts, once the
// launch template is in the scene): its launch hands over to that only when its own update check is done. It
// has failed once its launch template cannot be loaded, once it has spent `kSecondsToComeUp` on the engine's
// clock without coming up (not counting the fetching of its own update), or once it quits itself before; the
// next start then sets it aside for good. A start cut short before any of these (killed, or closed from
// outside) counts once, and two of those in a row set it aside for a while that grows each time, after which
// it is fetched again: a good main app whose slow start a child keeps closing is never lost. A main app is
// known by the digests of its configuration files.

namespace playpen::MainAppTrial {

/// How long a main app may take to come up, on the engine's unscaled clock.
constexpr double kSecondsToComeUp = 60;
/// Starts cut short in a row after which a main app is set aside.
constexpr int kUnprovenStarts = 2;
/// The most starts for which a main app set aside for starts cut short is not installed again.
constexpr int kLongestSpacing = 32;

/// At the start of a run, before the main app's manager launches: sets aside a main app that did not come up
/// before, and judges this run's.
void Begin();
/// The main app's manager launches again in this run, as it does after an update of the main app: unless this
/// run's main app has come up already, a main app other than the one on trial is judged from here on.
void Relaunched();
/// This run's main app has failed to come up, for `reason`. Unless it still comes up in this run, the next
/// start sets it aside.
void Fail(const std::string& reason);
/// This run's main app has come up.
void Pass();

/// Why the main app whose configuration files lie in `folder` may not be installed at this start, or nothing
/// when it may.
std::optional<std::string> WhySetAside(const std::string& folder);
/// Whether it may not.
bool WasSetAside(const std::string& folder);

}  // namespace playpen::MainAppTrial
