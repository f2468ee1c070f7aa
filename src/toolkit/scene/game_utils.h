#pragma once

// `GameUtils`, the library for everyday scene work, has a header for each family; this one gathers the most
// used. Throughout, an object that is absent or destroyed is no error: it gives a neutral answer and nothing
// is done.

#include "toolkit/scene/game_utils_drag.h"
#include "toolkit/scene/game_utils_images.h"
#include "toolkit/scene/game_utils_objects.h"
#include "toolkit/scene/game_utils_screen.h"
#include "toolkit/scene/game_utils_text.h"
#include "toolkit/scene/game_utils_values.h"
