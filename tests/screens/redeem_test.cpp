/*
 * Drives the redeem-code panel with taps and typing, and checks what it reports, shows, logs and
 * sends. A test opens the panel on a server's address and submits codes; the outcomes gather in
 * one list, and the message boxes are read back from the phone. One test talks to the services
 * program, the others to a test server that answers, stalls or is already gone.
 */
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/net/web_request.h"
#include "foundation/server_settings.h"
#include "screen_test.h"
#include "screens/popups/redeem_code.h"
#include "shell/bridge/phone_info.h"
#include "support/pixels.h"
#include "support/program.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace {

using namespace playpen;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kRoute = "exchange/client/validate";

class RedeemThreaded : public test::ScreenTest {
 protected:
  void Open(const std::string& address) {
    Servers().redeemServer = address;
    const auto report = [this](int outcome) { outcomes.push_back(outcome); };
    panel = RedeemCodeManager::Show(true, report, canvas, nullptr)->GetComponent<RedeemCodeScript>();
    AwaitOpening();
  }

  /// Types and submits, and waits for the answer with the engine's clock standing still.
  void Submit(const std::string& code) {
    Advance(0.3);
    test::Tap(CenterOf(panel->inputBar));
    test::Type(code);
    test::Tap(CenterOf(panel->submitBtn));
    // The loop reads the panel's mask, so the panel has to outlive it. A success closes the panel
    // only as engine time passes, which cannot happen while the clock stands still.
    test::StepUntilReal([this] { return !IsShown(panel->maskLoadingLayer); }, 0);
  }

  std::vector<std::string> MessageBoxes() { return phone().TextsOf(QVUtils::ACTION_VOID_CALLBACK_DIALOG_OK); }

  test::TestServer server;
  // Turns false once the panel is destroyed, which is how the tests see that it has closed.
  Ref<RedeemCodeScript> panel;
  // Keeps growing when a test opens a second panel, so one list can cover both.
  std::vector<int> outcomes;
};

TEST_F(RedeemThreaded, GetsEveryOutcomeFromTheServices) {
  const std::string codes = folder.Write("tree/redeem.json", R"({"codes": ["123456", "654321"]})");
  test::Program services({test::BuildPath("bin/playpen-services"), engine::io::ParentFolder(codes)});
  const std::string announcement = services.AwaitLine("http://");
  const std::string address = announcement.substr(announcement.find("http://"));

  Open(address);
  Submit("111111");
  Submit("123456");
  Advance(3.2);
  test::SaveScreenshot("redeemed");
  EXPECT_EQ(panel->congratImg->texture()->name(), "congratulations");
  EXPECT_THAT(panel->congratContainer->transform()->localScale(), test::Near(Vector3(1)));
  Advance(0.5);
  EXPECT_FALSE(panel);

  Open(address);
  Submit("123456");
  // The services keep running while their file is broken and then mended, and the next submission
  // already meets the change.
  engine::io::WriteFile(codes, "{");
  Submit("654321");
  EXPECT_TRUE(log.Has("Redeem Code validate ： server error"));
  engine::io::WriteFile(codes, R"({"codes": ["654321"]})");
  Submit("654321");
  Advance(0.5);
  // A tap ends the congratulation early: the panel is gone 0.85 s after the answer, where the
  // first one was still up after 3.2 s.
  test::Tap({10, 10});
  Advance(0.35);
  EXPECT_FALSE(panel);

  // In order: 111111 is unknown (1), 123456 is accepted (0), then already used (2), the broken
  // file is a server error (9), and 654321 is accepted (0). Only the 1 and the 2 bring up a
  // message box.
  EXPECT_THAT(outcomes, ElementsAre(1, 0, 2, 9, 0));
  EXPECT_THAT(MessageBoxes(), ElementsAre(HasSubstr("not valid"), HasSubstr("already been used")));
}

TEST_F(RedeemThreaded, SendsOnlySixDigitsWhateverTheButtonLooksLike) {
  server.Serve(kRoute, R"({"code": 200})");
  Open(server.address());
  Submit("12345a");
  EXPECT_EQ(panel->submitBtn->sprite(), panel->enableSprite);
  Submit("12345");
  EXPECT_THAT(MessageBoxes(), ElementsAre(HasSubstr("six digits"), HasSubstr("six digits")));
  // Seven characters leave the button looking disabled, yet the code is sent, without its space.
  Submit(" 123456");
  EXPECT_EQ(panel->submitBtn->sprite(), panel->disableSprite);

  // Stops the test if nothing was sent, as the next line takes the first request. A count of one
  // also proves that the two refused codes stayed here.
  ASSERT_EQ(server.Requests().size(), 1u);
  const auto request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body,
            fmt::format(R"({{"deviceId":"{}","bundleId":"{}","channel":"DESKTOP","code":"123456"}})",
                        QVUtils::GetDeviceUID(), QVUtils::GetAppBundleID()));
  EXPECT_THAT(outcomes, ElementsAre(0)) << "a missing \"data\" reads as 0";
}

TEST_F(RedeemThreaded, AFailureIsLoggedAndLeavesThePanelUsable) {
  Open(server.address());
  const auto expectFailure = [this](const char* logged) {
    Submit("123456");
    // Taking the errors empties the log, so each call sees exactly the one error of its own
    // submission.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(logged)));
    EXPECT_FALSE(IsShown(panel->maskLayer));
  };
  server.Serve(kRoute, "<html>").FailWith(500);
  expectFailure("/exchange/client/validate  <- REQUEST:");
  // The status 500 is spent on one request, so this one receives the page itself, which is not
  // JSON. It is logged but reports no outcome.
  expectFailure("");
  server.Serve(kRoute, R"({"code": 403, "message": "closed"})");
  expectFailure("  <- REDEEM CODE: closed");

  server.Serve(kRoute, R"({"code": 200, "data": 5})");
  Submit("123456");
  EXPECT_FALSE(IsShown(panel->maskLayer));

  EXPECT_EQ(panel->timeoutSeconds, 30);
  // The limit runs in real time: it ends the wait although the engine's clock stands still.
  panel->timeoutSeconds = 0.05f;
  server.At(kRoute).Stall();
  const double began = engine::Time::WallSeconds();
  expectFailure("  <- REQUEST:");
  // A silent server is also given up by the transport, but only after a minute.
  EXPECT_LT(engine::Time::WallSeconds() - began, engine::WebRequest::kDefaultStallSeconds / 2)
      << "the panel's own limit ends the wait";
  // The error status and the silence are failed requests; the others were answers.
  EXPECT_THAT(outcomes, ElementsAre(9, 9));
  EXPECT_THAT(MessageBoxes(), ElementsAre(HasSubstr("check your network"), HasSubstr("check your network")));
}

TEST_F(RedeemThreaded, OfflineTheChildIsToldToCheckTheNetwork) {
  std::string address;
  {
    // The server lives only in this block, so its address is a real one where nobody listens any
    // more.
    test::TestServer gone;
    address = gone.address();
  }
  Open(address);
  Submit("123456");
  EXPECT_THAT(MessageBoxes(), ElementsAre("Please check your network connection."));
  EXPECT_THAT(outcomes, ElementsAre(9));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("  <- REQUEST:")));
  EXPECT_FALSE(IsShown(panel->maskLayer));
}

TEST_F(RedeemThreaded, ThereIsOnePanelAtATime) {
  server.Serve(kRoute, "").Stall();
  Open(server.address());
  // The second call returns the open panel and does not replace its callback with the null one.
  EXPECT_EQ(RedeemCodeManager::Show(false, nullptr, canvas, nullptr), panel->gameObject());
  EXPECT_TRUE(panel->onRedeemUsed);

  // Submit would wait for the mask to go, and this server never answers.
  panel->inputBar->SetText("123456");
  Touch(panel->submitBtn);
  test::SaveScreenshot("redeeming");
  Touch(panel->closeBtn);
  EXPECT_FALSE(panel->isClosing()) << "the mask is up while it waits";
  RedeemCodeManager::Close();
  // The old panel is still closing here, but it no longer counts as the open one, so a new object
  // is made.
  EXPECT_NE(RedeemCodeManager::Show(false, nullptr, canvas, nullptr), panel->gameObject());
  Advance(0.3);
  EXPECT_FALSE(panel);
}

}  // namespace
