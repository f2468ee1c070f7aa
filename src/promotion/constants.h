#pragma once

#include "foundation/constants.h"

namespace playpen::MoreGame {

/// Promotion's name for the vocabulary of its reports and for the stores' addresses, which are shared
/// constants.
namespace C = G;

}  // namespace playpen::MoreGame
