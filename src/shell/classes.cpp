/*
 * Makes the shell's classes, static functions and enums known to the engine's class registry under
 * the names that scripts use. `RegisterShellClasses` is the entry point and runs the groups one
 * after another: utilities, channel classes, the app object with its sound manager, and the UI
 * components. The members of `QVUtils` come from many describe functions that all add to one
 * static class.
 */
#include "shell/classes.h"

#include "shell/bridge/ads.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/phone_info.h"
#include "shell/describe.h"
#include "shell/qv_application.h"
#include "shell/qv_sound_2d.h"
#include "shell/ui/advanced_image.h"
#include "shell/ui/event_trigger_listener.h"
#include "shell/ui/floating_image.h"
#include "shell/ui/focus_input_fields.h"
#include "shell/ui/safe_area_fitter.h"
#include "shell/ui/sort_layer_helper_script.h"
#include "shell/ui/web_image.h"
#include "shell/utils/capture.h"
#include "shell/utils/files.h"

namespace playpen {
namespace {

// Covers the static `QVUtils` members, then the types and enums that go with them.
void RegisterUtils() {
  using namespace QVUtils;
  // The braced list works because all the describe functions have the same signature. A new family
  // must be added here as well as declared in `describe.h`, or its members stay unregistered.
  for (const auto describe :
       {DescribeBridge, DescribeRewardVideo, DescribeAds, DescribePhoneInfo, DescribePhoneRequests,
        DescribeNotifications, DescribeObjects, DescribeHitTests, DescribeFiles, DescribeDictionaries,
        DescribeCapture, DescribeAlbum, DescribeGeometry, DescribeValues}) {
    engine::RegisterStatic("QVUtils", describe);
  }
  engine::Register<AppendWatermarkInfo>();
  // Registered without a name of its own, unlike the three enums after it, which pass a name that
  // begins with "QVUtils.".
  engine::RegisterEnum<Encoding>({{"UTF8", Encoding::UTF8},
                                  {"ASCII", Encoding::ASCII},
                                  {"Unicode", Encoding::Unicode},
                                  {"BigEndianUnicode", Encoding::BigEndianUnicode}});
  engine::RegisterEnum<ChartboostLocation>({{"Default", ChartboostLocation::Default},
                                            {"Startup", ChartboostLocation::Startup},
                                            {"HomeScreen", ChartboostLocation::HomeScreen},
                                            {"LevelComplete", ChartboostLocation::LevelComplete}},
                                           "QVUtils.ChartboostLocation");
  engine::RegisterEnum<GDPRConsentStatus>({{"SDK_NOT_INITIALIZED", GDPRConsentStatus::SDK_NOT_INITIALIZED},
                                           {"HAS_USER_CONSENT", GDPRConsentStatus::HAS_USER_CONSENT},
                                           {"NO_USER_CONSENT", GDPRConsentStatus::NO_USER_CONSENT}},
                                          "QVUtils.GDPRConsentStatus");
  // Ties each name to the C++ enumerator, so the values follow the header: -1, 0 and 1 in this
  // order.
  engine::RegisterEnum<ReviewStatus>({{"Uninitialized", ReviewStatus::Uninitialized},
                                      {"NotInReview", ReviewStatus::NotInReview},
                                      {"InReview", ReviewStatus::InReview}},
                                     "QVUtils.ReviewStatus");
}

// `using enum` lets the table below name the enumerators without their long prefix, and keeps
// those short names inside this function.
void RegisterAppObject() {
  using enum QVApplication::MoreGameEvent;
  engine::Register<QVApplication, QVSound2D, QVSound2D::PlayingEffectInfo>();
  engine::RegisterEnum<QVApplication::MoreGameEvent>(
      {{"Show", Show}, {"Close", Close}, {"Selected", Selected}});
}

void RegisterUiComponents() {
  using enum SafeAreaFitter::SimDevice;
  engine::Register<EventTriggerListener, FocusInputFields, FloatingImage, SafeAreaFitter,
                   SortLayerHelperScript>();
  engine::Register<AdvancedImage, ExtendImage, ExtendRawImage, RoundCornerRawImage, WebImage>();
  engine::RegisterEnum<SafeAreaFitter::SimDevice>(
      {{"None", None}, {"iPhoneX", iPhoneX}, {"iPhoneXsMax", iPhoneXsMax}});
}

}  // namespace

// The three helpers above are local to this source file, so a new group has to be called from here
// to take effect.
void RegisterShellClasses() {
  RegisterUtils();
  RegisterChannelClasses();
  RegisterAppObject();
  RegisterUiComponents();
}

}  // namespace playpen
