/*
 * Checks how the game's configuration is found and used: setting assets, server addresses, the
 * store channel, translated texts, cached files and curves. The tests supply assets under the
 * names the code looks up and replace the channel's hooks with lambdas, then read the result
 * through G, I18N and the setting readers. Several answers are kept once worked out, so files and
 * hooks have to be in place before the first use, and Restart begins a new run.
 */
#include "foundation/settings.h"

#include "engine/io/files.h"
#include "engine/render/font.h"
#include "foundation/animation_curve_asset.h"
#include "foundation/channel.h"
#include "foundation/constants.h"
#include "foundation/extensions.h"
#include "foundation/i18n.h"
#include "foundation/server_settings.h"
#include "support/engine_test.h"
#include "support/lua.h"

namespace playpen {
namespace {

using engine::SystemLanguage;
using engine::Resources::AddFile;
using testing::ElementsAre;

class Configuration : public test::EngineTest {
 protected:
  // The tests expect English answers until they say otherwise, so the language of the machine must
  // not show through.
  void PrepareRun() override { engine::Device::SetSystemLanguage(SystemLanguage::English); }
};

TEST_F(Configuration, TheSubGameSettingsWinAndTheFirstFoundStay) {
  // Neither of the two names has an asset, which leads to the null answer and the log entry.
  struct LostReader : IScriptableObjectReader<LostReader, SettingAsset> {
    std::string ScriptableObjectAssetNameInResources() const override { return "Lost"; }
    std::string SubGameScriptableObjectAssetNameInResources() const override { return "SubGameLost"; }
  };
  EXPECT_FALSE(LostReader::ScriptableObject());
  EXPECT_TRUE(log.Has("配置文件 -> Lost"));

  AddFile("SubGameSettingAsset.asset", R"({"type": "SettingAsset", "CommandPostions": ["Left", 1],
      "code1": "1", "code2": "2", "code3": "3", "code4": "4", "code5": "5", "code6": "6"})");
  // A position may be given by name or by number: "Left" is matched by its name, and 1 becomes
  // Top.
  EXPECT_THAT(Settings()->CommandPostions, ElementsAre(CommandPosEnum::Left, CommandPosEnum::Top));
  EXPECT_EQ(Settings()->GetCopyRightString(), "6 3 2\n1 4 5");
  Settings()->GameName = "Changed";
  // The changed name survives the unloading, so the settings in use are not dropped and read again
  // from the asset.
  engine::Resources::UnloadUnusedAssets();
  EXPECT_EQ(Settings()->GameName, "Changed");
}

TEST_F(Configuration, ScriptsMayOnlyConstructTheReader) {
  AddFile("SettingAsset.asset", R"({"type": "SettingAsset", "GameName": "Ark"})");
  test::Lua lua;
  lua.Set("settings", Settings());
  // Scripts can make a reader, but its ScriptableObject, and the fields and methods of a settings
  // object handed to them, stay out of reach.
  EXPECT_TRUE(lua.Eval<bool>("SettingReader() ~= nil"));
  EXPECT_THAT(lua.ErrorOf("return SettingReader.ScriptableObject.GameName"),
              testing::HasSubstr("ScriptableObject"));
  EXPECT_THAT(lua.ErrorOf("return settings.GameName"), testing::HasSubstr("GameName"));
  EXPECT_THAT(lua.ErrorOf("return settings:GetBaseUrl()"), testing::HasSubstr("GetBaseUrl"));
}

TEST_F(Configuration, OneServicesAddressReplacesEveryServer) {
  EXPECT_EQ(G::REPORT_URL_AD(), "https://reports.playpen.invalid/v2/promo");
  // The trailing slash is cut off, so that paths joined to the address do not start with two. The
  // option takes effect with the restart.
  options.services = "http://127.0.0.1:9/";
  Restart();
  EXPECT_EQ(G::AD_ICON_ENTRY_URL(), "http://127.0.0.1:9/promote_app/more/icon_info/v1");
  EXPECT_EQ(Servers().redeemServer, "http://127.0.0.1:9");
}

TEST_F(Configuration, TheChannelChoosesTheStorePageAndThePromotions) {
  AddFile("SettingAsset.asset", R"({"type": "SettingAsset", "PromoteGames": [
      {"key": "cat_GOOGLE", "value": "a"}, {"key": "Cat_google", "value": "b"}, {"key": "dog_other", "value": "c"}]})");
  Servers().googlePlayDeveloperPage = "page";
  Channel::hooks().appBundleId = [] { return "org.example"; };
  Channel::hooks().name = [] { return "Google"; };
  EXPECT_EQ(G::DEFAULT_URL_ANDROID(), "page");
  // The choice is random, but only b may come out of it: the two cat keys differ just in case, and
  // the dog entry is for another channel.
  EXPECT_EQ(I18N::GetRandomPromoteGame()->value, "b");
  Channel::hooks().name = [] { return "GOOGLE_PLAY"; };
  EXPECT_EQ(G::DEFAULT_URL_ANDROID(), "market://details?id=org.example");
  // No key carries this channel's name, so there is nothing to promote.
  EXPECT_FALSE(I18N::GetRandomPromoteGame());
}

TEST_F(Configuration, TextsFollowTheChannelsLanguage) {
  // A '#' line is a comment. The key ends at the first '=', so the text may hold another; \n
  // written out becomes a line break. "|||" parts the English text from the Chinese one, and a
  // third part is dropped. The space in " B" belongs to the key.
  AddFile("words.txt", "#A=x|||y\r\nA=a=1\\nb|||甲|||dropped\r\n\n B=b|||\n");
  std::string answer = "";
  // The hook reads the variable by reference, so assigning to answer switches the language from
  // then on.
  Channel::hooks().language = [&] { return Channel::LanguageOfAnswer(answer); };
  EXPECT_EQ(I18N::Get("A"), "a=1\nb");
  answer = "chinese";
  // The flag still tells the language of the last lookup; the Get that follows brings it up to
  // date.
  EXPECT_FALSE(I18N::isChinese());
  EXPECT_EQ(I18N::Get("A"), "甲");
  // An empty translation is a valid text and logs nothing, unlike the unknown key below.
  EXPECT_EQ(I18N::Get(" B"), "");
  EXPECT_TRUE(I18N::isChinese());
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  EXPECT_EQ(I18N::Get("#A"), "");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No text for :#A"));

  engine::Device::SetSystemLanguage(SystemLanguage::ChineseTraditional);
  // An answer that names no language falls back to the system's, where Traditional Chinese counts
  // as Chinese. A named language wins over the system.
  EXPECT_EQ(Channel::LanguageOfAnswer("?"), SystemLanguage::Chinese);
  EXPECT_EQ(Channel::LanguageOfAnswer("english"), SystemLanguage::English);
}

TEST_F(Configuration, ABadLineEndsTheLoadOfTheTexts) {
  // One line lacks the separator, the other repeats a key. Entries before the bad line stay, and
  // those after it are never read.
  for (const std::string line : {"B=no separator", "A=again|||"}) {
    Restart();
    AddFile("words.txt", "A=a|||甲\n" + line + "\nC=c|||丙");
    EXPECT_EQ(I18N::Get("A"), "a");
    EXPECT_EQ(I18N::Get("C"), "");
    // One error comes from the load and one from looking up C.
    EXPECT_EQ(log.TakeErrors().size(), 2) << line;
  }
}

TEST_F(Configuration, TheLanguageNameIsWorkedOutOnce) {
  EXPECT_EQ(I18N::Get("NUM_1"), "one");
  EXPECT_NE(I18N::Font(true), I18N::Font(false));
  Channel::hooks().language = [] { return SystemLanguage::Chinese; };
  EXPECT_EQ(LocalizeUtil::GetLanguage(), "chinese");
  EXPECT_EQ(Settings()->Language, SystemLanguage::Chinese);
  Channel::hooks().language = [] { return SystemLanguage::English; };
  // The hook now says English, but the name worked out at the first question is kept.
  EXPECT_TRUE(LocalizeUtil::IsChinese());
}

TEST_F(Configuration, ACachedFileLastsOneDay) {
  engine::Calendar::Set({2024, 3, 7, 9, 5, 1}, 480);
  const int64_t dayAgo = engine::Calendar::UnixMilliseconds() / 1000 - 24 * 3600;
  const std::string file = folder.Write("cached", "");
  // A file of exactly 86400 seconds is still valid, and one second more is too old. The last case
  // lies 913599 seconds in the future and is valid as well.
  for (const auto& [written, valid] :
       {std::pair{dayAgo, true}, {dayAgo - 1, false}, {dayAgo + 999'999, true}}) {
    engine::io::SetModifiedTime(file, written);
    EXPECT_EQ(G::IsCacheValid(file), valid);
  }
  EXPECT_FALSE(G::IsCacheValid(folder / "missing"));
  // This form leaves day and month without leading zeros, while the other pads every part to a
  // fixed width.
  EXPECT_EQ(G::GetDateString(), "2024-3-7");
  EXPECT_EQ(Extensions::GetKestoDateString(engine::Calendar::Now()), "20240307090501");
}

TEST_F(Configuration, ACurveAssetLoadsAndDefaultsToALine) {
  // The keys are given out of order on purpose. Between them the start tangent of 4 over 2 seconds
  // adds 8 x 0.125 = 1 to the middle value 4, which makes 5 at time 1. Past the end the curve runs
  // back, so time 3 gives 5 again, and before the start it holds 0.
  AddFile("Bounce.asset", R"({"type": "AnimationCurveAsset", "curve": {"postWrapMode": "PingPong",
      "keys": [{"time": 2, "value": 8}, {"time": 0, "value": 0, "outTangent": 4}]}})");
  const auto asset = engine::Resources::Load<AnimationCurveAsset>("Bounce");
  EXPECT_EQ(asset->ToString(), "Bounce");
  for (const auto& [time, value] : {std::pair{-1.f, 0.f}, {1, 5}, {2, 8}, {3, 5}, {4, 0}}) {
    EXPECT_FLOAT_EQ(AnimationCurveAsset::ToCurve(asset).Evaluate(time), value) << time;
  }
  // Without an asset the curve is the straight line from which 0.25 comes back unchanged.
  EXPECT_FLOAT_EQ(AnimationCurveAsset::ToCurve(nullptr).Evaluate(0.25f), 0.25f);
}

}  // namespace
}  // namespace playpen
