#include "app/wiring.h"

#include "foundation/channel.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/phone_info.h"

namespace playpen {
namespace {

void WireChannel() {
  Channel::hooks() = {.language = &QVChannelUtils::GetLanguageByChannel,
                      .name = &QVUtils::GetChannelName,
                      .appBundleId = &QVUtils::GetAppBundleID};
}

}  // namespace

void Wire() {
  WireChannel();
}

}  // namespace playpen
