/*
 * Checks how the client queues, signs, sends and stores its reports. Queue puts reports in through
 * ReportAd, and a pass sends at most five of them from the front. StoredApps then shows what is
 * still kept in the preferences, and SentApps what has reached the server, so a test compares the
 * two to see where a report went. Restarts in between show that the queue outlives the app.
 */
#include "promotion/client/report.h"

#include "engine/core/calendar.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "promotion_fixture.h"
#include "support/program.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Reports : public PromotionTest {
 protected:
  // The other arguments stay empty, so the app name alone tells the reports apart.
  static void Queue(const std::vector<std::string>& apps) {
    for (const std::string& app : apps) client()->ReportAd(app, "show", "", "", "", "", "", "", "", "");
  }

  static std::vector<std::string> StoredApps() {
    std::vector<std::string> apps;
    for (const auto& piece : text::Split(engine::Preferences::GetString("MORE_GAME_REPORT_EVENT"), "+++")) {
      if (!piece.empty()) apps.push_back(Json::Parse(piece)["promoteAppId"].AsString());
    }
    return apps;
  }

  std::vector<std::string> SentApps() const { return Reported("promoteAppId"); }
};

TEST_F(Reports, GoOutWithTheExactBodyAndASignatureThatMd5sumConfirms) {
  // The zone is given in minutes: 480 is eight hours, which the body shows as +08:00.
  engine::Calendar::Set({2024, 3, 7, 9, 5, 1}, 480);
  StartClient();
  client()->ReportAd("app", "click", "picture", "source", "type", "place", "entrance", "狮子", "video",
                     "name");
  NextPass();

  const std::string body =
      R"({"udid":")" + client()->udid() +
      R"(","appId":"org.example.playpen","promoteAppId":"app",)"
      R"("deviceType":"IOS","channel":"DESKTOP","version":"1.0.0","actionType":"click","adSource":"source",)"
      R"("adShowType":"type","entranceSource":"entrance","pictureId":"picture","videoName":"狮子",)"
      R"("videoId":"video","pictureName":"name","adLocation":"place","localTime":"2024-03-07 09:05:01",)"
      R"("localTimeZone":"+08:00"})";
  ASSERT_THAT(Bodies(kReports), ElementsAre(body));
  // The signature covers the body with one question mark for each of the two Chinese characters,
  // followed by the app id.
  const std::string file = folder.Write("signed", text::Replace(body, "狮子", "??") + "org.example.playpen");
  // The tool prints the digest, two spaces, the path and a line break, so the header is dressed up
  // the same way.
  EXPECT_EQ(server.Requests(kReports)[0].headers["sign"] + "  " + file + "\n",
            test::RunProgram({"md5sum", file}).output);
}

TEST(ReportZone, HasWholeHoursAndKeepsItsPlusSignWestOfGreenwich) {
  // Minutes are cut to whole hours toward zero: 330 gives 5, -30 gives 0 and so no minus, and -210
  // gives 3 with a minus before the plus.
  const std::pair<int, const char*> cases[] = {
      {330, "+05:00"}, {0, "+00:00"}, {-30, "+00:00"}, {-210, "-+03:00"}};
  for (const auto& [minutes, zone] : cases) EXPECT_EQ(Report::TimeZoneText(minutes), zone);
}

TEST_F(Reports, QueuedOfflineArriveWholeAndInOrderAfterARestartFiveToAPass) {
  // Three names contain the +++ that separates stored reports. If it were stored as it stands,
  // StoredApps would cut those reports apart and could not parse the pieces.
  const std::vector<std::string> apps = {"1", "a+++b", "+++++++", "}+++{", "5", "6", "7"};
  engine::Network::SetReachable(false);
  StartClient();
  Queue(apps);
  NextPass();
  EXPECT_EQ(StoredApps(), apps);
  EXPECT_THAT(server.Requests(), IsEmpty());
  EXPECT_TRUE(log.Has("Internet not reachable!"));

  Restart();
  client();
  Restart();  // Before its first frame.
  StartClient();
  NextPass();
  EXPECT_THAT(StoredApps(), ElementsAre("6", "7"));
  NextPass();
  EXPECT_EQ(SentApps(), apps);
  EXPECT_THAT(StoredApps(), IsEmpty());
}

TEST_F(Reports, LeaveTheQueueWhenAnsweredAndOtherwiseWaitBehindTheRest) {
  // The first four reports meet these failures in turn, and the fifth gets the usual reply.
  server.At(kReports).FailWith(503).HangUp().FailWith(403).FailWith(200, "");
  StartClient();
  Queue({"1", "2", "3", "4", "5", "6"});
  NextPass();
  EXPECT_THAT(SentApps(), ElementsAre("1", "2", "3", "4", "5"));
  // Report 6 was not sent yet, so it now stands before 1 and 2, which went to the back after the
  // 503 and the hang-up. The 403 and the empty 200 count as answers, so 3 and 4 are gone.
  EXPECT_THAT(StoredApps(), ElementsAre("6", "1", "2"));
  NextPass();
  EXPECT_THAT(SentApps(), ElementsAre("1", "2", "3", "4", "5", "6", "1", "2"));
  EXPECT_THAT(StoredApps(), IsEmpty());
  EXPECT_EQ(log.Count("<- MOREGAME: "), 3);
}

TEST_F(Reports, OneThatIsAlwaysRefusedHoldsUpNoneOfTheOthers) {
  server.Handle(kReports, [](const test::TestServer::Request& request) {
    const bool isRefused = Json::Parse(request.body)["promoteAppId"].AsString() == "refused";
    return test::TestServer::Reply{.status = isRefused ? 500 : 200, .body = R"({"act": 1})"};
  });
  StartClient();
  Queue({"refused", "2", "3", "4", "5", "6", "7"});
  NextPass();
  NextPass();
  // The first pass sends five and puts the refused one behind 6 and 7, so the second pass sends
  // these two before it tries again.
  EXPECT_THAT(SentApps(), ElementsAre("refused", "2", "3", "4", "5", "6", "7", "refused"));
  EXPECT_EQ(log.Count("HTTP status 500"), 2);
  Restart();
  EXPECT_THAT(StoredApps(), ElementsAre("refused"));
}

TEST_F(Reports, BeyondTwoThousandPushOutOnlyTheOldestEvenWhileItIsBeingSent) {
  StartClient();
  // The loop queues 2001 reports, 0 to 2000, so report 0 is pushed out.
  for (int i = 0; i <= 2000; ++i) Queue({std::to_string(i)});
  engine::NotifyApplicationPause(true);
  EXPECT_THAT(StoredApps(), SizeIs(2000));

  runtime().Step(10);
  // The queue is full again, so this pushes out report 1, which is on its way.
  Queue({"late"});
  Settle();
  EXPECT_THAT(SentApps(), ElementsAre("1", "2", "3", "4", "5"));
  // The answers to 2, 3, 4 and 5 take four more away from 2000. If the answer to 1 removed
  // whatever stood at the front instead, 1995 would be left.
  EXPECT_THAT(StoredApps(), SizeIs(1996));
}

}  // namespace
}  // namespace playpen
