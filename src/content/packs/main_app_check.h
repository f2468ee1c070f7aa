#pragma once

#include <string>
#include <vector>

#include "foundation/vocabulary.h"

// The installed main app is what fetches every later one, so a damaged file of it (a bundle written over, a
// few bytes changed, a manifest gone) would keep a device from its menu at every start, where no server can
// help. At each launch of its pack, before any of its scripts run, each of its files is checked against its
// manifests, as a game's are checked before a download: the length that ResourcesManifest.cfg gives, and the
// MD5 that AssetBundle gives. That reads the whole main app: about half a megabyte and a millisecond for the
// sample's, within the frame, and off the main thread for one of more than 16 MiB.

namespace playpen::MainAppCheck {

/// A file of the installed main app that is not what its manifests describe.
struct Fault {
  std::string file;  ///< A bundle's name, or a configuration file's.
  std::string why;
  /// The built-in copy holds the very bytes that the installed manifests describe.
  bool hasBuiltInCopy = false;
};

/// Every fault of the installed main app.
Routine FindFaults(std::vector<Fault>& faults);

/// Puts the built-in copy in place of each faulty bundle that has one, and answers whether the rest of the
/// faults, if any, ask for the built-in main app in place of the installed one. Logs one line.
Routine Mend(bool& replaceWithBuiltIn);

/// Deletes the installed main app, and what an unfinished update of it left.
void RemoveInstalled();

/// Before a hot fix lays the files below `unpacked` over the bundles' folder: those of the main app's pack
/// are remembered, so that the check takes them as they are, though the manifests that the fix left describe
/// the bundles they replaced. Off the main thread; `record` is `HotFixRecordPath()`.
void NoteHotFixed(const std::string& unpacked, const std::string& record);
std::string HotFixRecordPath();

}  // namespace playpen::MainAppCheck
