#pragma once

#include "shell/bridge/channel.h"

/// Shows the app's own interstitials, one at a time. On Google Play it also keeps ads from piling up: while
/// more than one kind is on the screen, the big more-games buttons are hidden.
namespace playpen::PromoteUIManager {

/// Begins to watch the ads, on the channel that asks for it. The launcher calls it once.
void InitCallback();

/// False when none is ready, or one is still on the screen.
bool ShowInterstitial();
/// One time in four tries an interstitial of the app's own; otherwise it is the phone's side that shows one.
void ShowAds(QVAdUtils::ChartboostLevel location);

/// Whether there are games to promote, and no ad is in the way.
bool isMoreGameCanShow();

/// Counts what is on the screen, and hides or brings back the big buttons.
void CheckAdStatus();
/// Looks which big buttons can be seen.
void CheckMoreGameStatus();

}  // namespace playpen::PromoteUIManager
