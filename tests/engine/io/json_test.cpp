/*
 * Feeds Json literal texts and checks what parsing keeps, what dumping writes back, and how errors
 * and missing values are reported.
 */
#include "engine/io/json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Json, WritesBackWhatItReadInTheSameOrder) {
  // The number is 2^53 + 1, which a double cannot hold, so a parser that read every number as a
  // double would fail here.
  std::string text = R"({"z":[1,-2.5,true,null,{}],"a":"星\n\"","big":9007199254740993,"m":{"y":[],"b":0}})";
  EXPECT_EQ(Json::Parse("\xEF\xBB\xBF" + text).Dump(), text);
  EXPECT_EQ(Json::Parse(Json::Parse(text).DumpIndented()), Json::Parse(text));
  // The last value wins, but stays where the key first stood.
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
}

TEST(Json, KeepingTheFirstOfARepeatedKeyNotesEachPlaceOnce) {
  std::vector<Json::RepeatedKey> repeated;
  const Json document = Json::ParseKeepingFirst(
      R"({"a":1,"m":{"b":[],"b":{"c":1,"c":2}},"a":{"x":1,"x":2},"l":[{"k":1,"k":2}],"a":3,"m":0})", "",
      repeated);
  EXPECT_EQ(document.Dump(), R"({"a":1,"m":{"b":[]},"l":[{"k":1}]})");
  std::vector<std::pair<std::string, int>> places;
  for (const auto& [place, count] : repeated) places.emplace_back(place, count);
  // Places come in the order in which each key is first seen to repeat, with the count of all its
  // occurrences. The c and x keys are absent, because they repeat only inside values that were
  // themselves dropped.
  EXPECT_THAT(places, testing::ElementsAre(std::pair("m.b", 2), std::pair("a", 3), std::pair("l[0].k", 2),
                                           std::pair("m", 2)));
}

TEST(Json, AlwaysWritesATextThatCanBeReadAgain) {
  // A float is written in its own shortest form, NaN as null, and an invalid UTF-8 byte as U+FFFD.
  Json odd = Json::Array().Add(0.1f).Add(NAN).Add("\xFF");
  EXPECT_EQ(odd.Dump(), "[0.1,null,\"\xEF\xBF\xBD\"]");
}

TEST(Json, NamesTheSourceAndTheLineOfASyntaxError) {
  EXPECT_THAT([] { Json::Parse("{\n\"a\": }", "menu.prefab"); },
              ThrowsMessage<JsonError>(AllOf(HasSubstr("menu.prefab: "), HasSubstr("line 2, column 6"))));
  // Empty text, trailing text, a number beyond a double's range and very deep nesting must each
  // fail without an exception.
  for (std::string text :
       {std::string(), std::string("{} x"), std::string("1e999"), std::string(100'000, '[')}) {
    EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 10);
  }
}

TEST(Json, LookupsChainThroughMissingValuesAndStrictReadsSayWhatTheyFound) {
  const Json document = Json::Parse(R"({"list":[{"n":2.0}],"half":0.5})");
  EXPECT_EQ(document["list"][0]["n"].AsInteger(), 2);
  EXPECT_EQ(document["none"][3]["n"].IntegerOr(7), 7);
  EXPECT_THAT([&] { document["half"].AsInteger(); },
              ThrowsMessage<JsonError>("expected a whole number, found 0.5"));
}

}  // namespace
}  // namespace engine
