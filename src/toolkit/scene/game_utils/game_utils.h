#pragma once

// `GameUtils`, the library for everyday scene work, has a header for each family; this one gathers the most
// used. Throughout, an object that is absent or destroyed is no error: it gives a neutral answer and nothing
// is done.

#include "toolkit/scene/game_utils/drag.h"
#include "toolkit/scene/game_utils/images.h"
#include "toolkit/scene/game_utils/objects.h"
#include "toolkit/scene/game_utils/screen.h"
#include "toolkit/scene/game_utils/text.h"
#include "toolkit/scene/game_utils/values.h"
