#include "foundation/server_settings.h"

#include "engine/asset/resources.h"
#include "engine/core/class.h"
#include "engine/core/runtime.h"

namespace playpen {
namespace {

constexpr std::string ServerSettings::*kServers[] = {
    &ServerSettings::contentServer,
    &ServerSettings::developmentContentServer,
    &ServerSettings::promotionServer,
    &ServerSettings::legacyMoreGamesServer,
    &ServerSettings::reportServer,
    &ServerSettings::redeemServer,
    &ServerSettings::miniGamePromotionServer,
};

engine::Ref<ServerSettings> LoadServerSettings() {
  auto settings = engine::Resources::Load<ServerSettings>("ServerSettings");
  if (!settings) settings = engine::New<ServerSettings>();
  const std::string& services = engine::Runtime::Current().options().services;
  for (const auto server : kServers) {
    std::string& address = (*settings).*server;
    if (!services.empty()) address = services;
    while (address.ends_with('/')) address.pop_back();
  }
  return settings;
}

struct SettingsInForce {
  engine::Ref<ServerSettings> settings = LoadServerSettings();
};

}  // namespace

ServerSettings& Servers() {
  return *engine::Slot<SettingsInForce>().settings;
}

void ServerSettings::Describe(engine::ClassBuilder<ServerSettings>& type) {
  using engine::kSaved;
  type.Field("contentServer", &ServerSettings::contentServer, kSaved)
      .Field("developmentContentServer", &ServerSettings::developmentContentServer, kSaved)
      .Field("promotionServer", &ServerSettings::promotionServer, kSaved)
      .Field("legacyMoreGamesServer", &ServerSettings::legacyMoreGamesServer, kSaved)
      .Field("reportServer", &ServerSettings::reportServer, kSaved)
      .Field("redeemServer", &ServerSettings::redeemServer, kSaved)
      .Field("miniGamePromotionServer", &ServerSettings::miniGamePromotionServer, kSaved)
      .Field("promotionAppId", &ServerSettings::promotionAppId, kSaved)
      .Field("awardPage", &ServerSettings::awardPage, kSaved)
      .Field("googlePlayDeveloperPage", &ServerSettings::googlePlayDeveloperPage, kSaved)
      .Field("iosDeveloperPage", &ServerSettings::iosDeveloperPage, kSaved)
      .Field("iosEducationDeveloperPage", &ServerSettings::iosEducationDeveloperPage, kSaved)
      .Field("consoleAddress", &ServerSettings::consoleAddress, kSaved)
      .Field("consolePort", &ServerSettings::consolePort, kSaved);
}

}  // namespace playpen
