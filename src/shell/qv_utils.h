#pragma once

// All of `QVUtils`, the bridge to the phone and the helpers around it. A source that needs one family
// compiles faster with that family's header alone.

#include "shell/bridge/ads.h"
#include "shell/bridge/native_bridge.h"
#include "shell/bridge/notifications.h"
#include "shell/bridge/phone_info.h"
#include "shell/bridge/phone_requests.h"
#include "shell/bridge/reward_video.h"
#include "shell/utils/album.h"
#include "shell/utils/capture.h"
#include "shell/utils/dictionaries.h"
#include "shell/utils/files.h"
#include "shell/utils/geometry.h"
#include "shell/utils/hit_tests.h"
#include "shell/utils/objects.h"
#include "shell/utils/values.h"
