#pragma once

#include <string>

namespace engine {

/// The installed app's "app.json", which is optional, as is each of its keys.
struct AppInfo {
  std::string productName = "Playpen";
  std::string identifier = "org.example.playpen";
  std::string version = "1.0.0";
  bool allowPlainHttp = false;      ///< Lets code come over plain HTTP from other machines.
  std::string trustedCertificates;  ///< A PEM file in the app, of authorities trusted besides the system's.
};

/// The running app: its folders, its identity and its end. Paths are absolute and have no final "/".
namespace Application {

/// The installed app, which is read-only.
const std::string& appPath();
const std::string& streamingAssetsPath();

/// The two writable folders, which exist from the first time that either is asked for.
const std::string& persistentDataPath();
const std::string& temporaryCachePath();

/// A malformed "app.json" is logged, and counts as absent.
const AppInfo& info();
const std::string& productName();
const std::string& identifier();
const std::string& version();

/// Ends the run after this frame.
void Quit(int exitCode = 0);
/// Whether the run is ending because the app called `Quit`, and not its window, a signal, the phone or the
/// frame limit, which asked first.
bool hasQuitItself();

}  // namespace Application
}  // namespace engine
