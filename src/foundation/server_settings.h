#pragma once

#include <string>

#include "engine/core/object.h"

namespace playpen {

/// Where the maker's servers and pages are: the built-in asset "ServerSettings".
/// A server is a scheme and a host, perhaps with a path, and without a final "/".
class ServerSettings : public engine::Object {
 public:
  std::string contentServer;
  std::string developmentContentServer;
  std::string promotionServer;
  std::string legacyMoreGamesServer;
  std::string reportServer;
  std::string redeemServer;
  std::string miniGamePromotionServer;

  std::string promotionAppId;  ///< The app's id on the mini-game promotion server.
  std::string awardPage;
  std::string googlePlayDeveloperPage;
  std::string iosDeveloperPage;
  std::string iosEducationDeveloperPage;

  /// Where the debug console listens once it is switched on: by default on every interface.
  std::string consoleAddress = "0.0.0.0";
  int consolePort = 55055;

  static void Describe(engine::ClassBuilder<ServerSettings>& type);
};

/// The settings in force. When the run was given one address for all services, every server has that one.
ServerSettings& Servers();

}  // namespace playpen
