#pragma once

#include <vector>

#include "engine/io/json.h"
#include "pack/pack_files.h"

namespace playpen::pack {

/// The project's own summary with the version and the checksums of every pack filled in.
engine::Json CompleteSummary(engine::Json summary, const std::vector<PackFiles>& packs);

}  // namespace playpen::pack
