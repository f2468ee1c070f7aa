#pragma once

#include "promotion/display_models.h"

/// How the interstitial screens tell the app and the report server what happens on them.
namespace playpen::InterstitialEvents {

// These three go through the bridge, as those of the phone's own interstitials do.

/// Silences the app.
void NotifyStarted();
/// Brings its sound back.
void NotifyStopped();
void NotifyFailed();

void ReportShow(const DisplayInterstitialModel& model);
void ReportClick(const DisplayInterstitialModel& model);

/// Hands the promoted app's link to the phone.
void OpenStoreLink(const DisplayInterstitialModel& model);

}  // namespace playpen::InterstitialEvents
