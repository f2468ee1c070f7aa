/*
 * Runs the app against a loopback server and moves its promotion client forward in countable
 * passes. The constructor puts default replies on the server and its address into the options, so
 * both are ready when SetUp restarts the app. A test then changes the replies it cares about,
 * calls StartClient, calls NextPass for each later pass, and reads back from the server what the
 * client posted.
 */
#include "promotion_fixture.h"

#include "engine/net/web_request.h"
#include "foundation/i18n.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/native_actions.h"

namespace playpen {

PromotionTest::PromotionTest() {
  server.Serve(kIcons, R"({"act": 0})");
  server.Serve(kInterstitials, "");
  server.Serve(kReports, R"({"act": 1, "msg": "ok", "data": {}})");
  options.services = server.address();
}

void PromotionTest::SetUp() {
  Restart();  // With the server's address.
}

void PromotionTest::PrepareRun() {
  AppTest::PrepareRun();
  PromoteManager::isPromoteLogEnabled() = true;
}

std::string PromotionTest::Png(const Color& color, int width) {
  return test::PlainTexture(color, width, width)->EncodeToPNG();
}

engine::Json PromotionTest::Picture(const std::string& path) {
  Json data = Json::Parse(R"({"appLink": "store://zoo", "appName": "Zoo", "appId": "org.zoo", "linkType": 1,
      "appLaunchUrl": "zoo://", "videoJumpDelay": "1.5", "isVideoSkip": true, "materialType": "pic"})");
  return data.Set("materials", Json::Object().Set("pic", server.Url(path)));
}

engine::Json PromotionTest::Video(const std::string& path) {
  Json materials = Json::Parse(R"({"name": "Trailer", "desc": "Feed the lions", "pic": ""})");
  materials.Set("vid", server.Url(path));
  // Picture supplies the fields that both kinds share. Its materials are replaced as a whole, so
  // the picture address it has built does not survive.
  return Picture("").Set("materialType", "vid").Set("materials", materials);
}

void PromotionTest::Offer(std::vector<Json> interstitials) {
  // The handler keeps its own list and index between requests. With two entries, the first two
  // requests get them in order and each later one gets a default Reply.
  server.Handle(kInterstitials, [interstitials, next = size_t{0}](const auto&) mutable {
    if (next == interstitials.size()) return test::TestServer::Reply{};
    return test::TestServer::Reply{.body = Json().Set("act", 1).Set("data", interstitials[next++]).Dump()};
  });
}

void PromotionTest::Settle() {
  // One frame runs first, so that a request due in it exists before the live ones are counted.
  // Otherwise the count could be zero at once and the wait would end too early.
  runtime().Step(0);
  test::StepUntilReal([] { return engine::CountLiveObjects(engine::ClassOf<engine::WebRequest>()) == 0; }, 0);
}

void PromotionTest::StartClient() {
  client();
  Settle();
}

void PromotionTest::NextPass() {
  runtime().Step(10);
  Settle();
}

std::vector<std::string> PromotionTest::Bodies(const std::string& path) const {
  std::vector<std::string> bodies;
  for (const auto& request : server.Requests(path)) bodies.push_back(request.body);
  return bodies;
}

std::vector<std::string> PromotionTest::Reported(const std::string& field) const {
  std::vector<std::string> values;
  for (const std::string& body : Bodies(kReports)) values.push_back(Json::Parse(body)[field].AsString());
  return values;
}

void PromotionTest::SpeakChinese(bool isChinese) {
  // The answer must be set before the lookup below, which would otherwise still meet the old one.
  phone().SetAnswer(QVChannelUtils::ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE, isChinese ? "chinese" : "english");
  I18N::Get("SKIP");  // It is asking for a text that switches the language.
}

void PromotionTest::SetChannel(const std::string& name) {
  phone().SetAnswer(QVUtils::_ACTION_RETSTR_GET_KESTO_CHANNEL_NAME, name);
}

}  // namespace playpen
