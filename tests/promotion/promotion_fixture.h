#pragma once

#include "engine/io/json.h"
#include "engine/net/network.h"
#include "promotion/promote_manager.h"
#include "support/app_test.h"
#include "support/pixels.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace playpen {

/// The app against a server on loopback that has nothing to promote until a test says so. The promotion log
/// is on. The engine's clock stands still while a request is under way, so passes are counted exactly.
class PromotionTest : public test::AppTest {
 protected:
  using Json = engine::Json;

  static constexpr char kIcons[] = "promote_app/more/icon_info/v1";
  static constexpr char kInterstitials[] = "promote_app/cross/ad_info/v1";
  static constexpr char kReports[] = "v2/promo";

  PromotionTest();
  void PrepareRun() override;
  void SetUp() override;

  static Ref<PromoteManager> client() { return PromoteManager::Instance(); }
  static std::string Png(const Color& color, int width = 80);

  /// The "data" of an interstitial reply, whose media are at these paths of the server.
  Json Picture(const std::string& path);
  Json Video(const std::string& path);
  /// The server hands these out, one for each request.
  void Offer(std::vector<Json> interstitials);

  /// Runs frames of no length until nothing is under way any more.
  void Settle();
  /// Starts the client, and waits for the requests of its first pass.
  void StartClient();
  /// Lets the client's rest go by, and waits for its reports and for the requests of the next pass.
  void NextPass();

  /// The bodies posted to a path, oldest first.
  std::vector<std::string> Bodies(const std::string& path) const;
  /// One field of every report that the server has got.
  std::vector<std::string> Reported(const std::string& field) const;

  void SpeakChinese(bool isChinese);
  void SetChannel(const std::string& name);

  test::TestServer server;
};

}  // namespace playpen
