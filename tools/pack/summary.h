#pragma once

#include <vector>

#include "engine/io/json.h"
#include "pack/pack_files.h"
#include "pack/project_json.h"

namespace playpen::pack {

/// Throws for a summary whose games' list and entries do not match, which would give the menu cards without a
/// name or a picture, or none at all.
void CheckSummary(const Project& project);

/// Throws for a summary, completed by the packer, that the app cannot read into its records: it would then
/// offer no game at all.
void CheckSummaryRecords(const engine::Json& summary, const JsonLines& lines);

/// The project's own summary with the version and the checksums of every pack filled in.
engine::Json CompleteSummary(engine::Json summary, const std::vector<PackFiles>& packs);

}  // namespace playpen::pack
