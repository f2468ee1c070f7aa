#pragma once

#include <string>

// A main app that the server sends may install whole and still not come up: its launch template is missing,
// or its start never ends. Its scripts are what would fetch a better one, so the app itself has to notice and
// fall back to the built-in main app.
//
// Each start of an installed main app that differs from the built-in one is a trial. The start passes once
// the main app's scripts ask for the summary (without scripts, once the launch template is in the scene). A
// start that fails outright sets the main app aside at the next start; one that ends in no verdict (the app
// was killed, or hung) counts once, and two of those in a row do the same. A main app that was set aside is
// known by the digests of its configuration files. One that failed outright, or that is set aside a second
// time, is not installed again, so the next start against a corrected server installs what it serves.

namespace playpen::MainAppTrial {

/// At the start of a run, before the main app's manager launches.
void Begin();
/// This run's main app has failed to come up, for `reason`.
void Fail(const std::string& reason);
/// This run's main app has come up.
void Pass();

/// Whether the main app whose configuration files lie in `folder` has been set aside before.
bool WasSetAside(const std::string& folder);

}  // namespace playpen::MainAppTrial
