#pragma once

namespace playpen {

/// The part of `RegisterContentClasses` that is about downloads.
void RegisterDownloadClasses();

}  // namespace playpen
