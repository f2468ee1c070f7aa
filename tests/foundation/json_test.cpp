/*
 * Pins the behaviour of the lenient JSON reader, its object and array types, and the writer. Text
 * flows through JSONTokener into JSONObject or JSONArray, and comes back through ToString, Write
 * or Quote. Most tests are tables of inputs with exact results or messages, so a changed wording
 * or position count fails here. Reading reports errors by exception, while ToString answers an
 * empty optional when a value cannot be written.
 */
#include <gmock/gmock.h>

#include <random>
#include <sstream>

#include "foundation/json/json_array.h"
#include "foundation/json/json_object.h"
#include "foundation/json/json_tokener.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The message of the JSONException that the action raises.
template <class Action>
std::string ErrorOf(Action action) {
  // Only JSONException is caught; another type escapes and fails the test. When nothing is thrown,
  // "no error" turns up in the failed comparison.
  try {
    action();
  } catch (const JSONException& error) {
    return error.what();
  }
  return "no error";
}

std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

TEST(JsonReader, TurnsWordsIntoNumbersOnlyWhenTheyFit) {
  // A leading 0 means octal, so 010 is 8, but 09 is no octal number and is read as decimal. Hex
  // wraps to 32 bits, giving -1 for 0xFFFFFFFF. What does not fit stays text: 2147483648 is one
  // above the largest int, and 1e999 is beyond a double.
  const std::pair<const char*, JSONValue> cases[] = {
      {"010", 8},         {"0x1F", 31},
      {"09", 9},          {"0xFFFFFFFF", -1},
      {"0x", "0x"},       {"-12", -12},
      {"+7", 7},          {"+-7", "+-7"},
      {"0.5", 0.5},       {".5", 0.5},
      {"1e3", 1000.0},    {"1e999", "1e999"},
      {"true", "true"},   {"null", "null"},
      {"", ""},           {"2147483648", "2147483648"},
      {"1.2.3", "1.2.3"}, {"-nan(e)", "-nan(e)"},
  };
  for (const auto& [word, value] : cases) EXPECT_EQ(JSONObject::StringToValue(word), value) << word;
}

TEST(JsonReader, AcceptsLenientText) {
  // A semicolon separates like a comma, a gap between commas is null, and a trailing comma adds
  // nothing. Bare words keep inner spaces, and an array used as a key becomes its compact text.
  // Escaped surrogate pairs are joined, while a lone half turns into U+FFFD.
  const std::pair<const char*, const char*> cases[] = {
      {"{a:1; b:'x',}", R"({"a":1,"b":"x"})"},
      {"[1,,2]", "[1,null,2]"},
      {"[,]", "[null]"},
      {"[1,]", "[1]"},
      {"[ hello world , 你好 ]", R"(["hello world","你好"])"},
      {"{7:{}, [1, 2]:[]} trailing", R"({"7":{},"[1,2]":[]})"},
      {R"(['\u4e2d\ud83d\ude00\ud83d!\t\'\/'])", "[\"中😀\uFFFD!\\t'/\"]"},
  };
  for (const auto& [text, compact] : cases) EXPECT_EQ(JSONTokener(text).NextValue().ToString(), compact);
}

TEST(JsonReader, SaysWhatIsWrongAndWhere) {
  // Positions count characters, not bytes: in {中=1} the '=' is the third, although 中 takes three
  // bytes. Reaching the end does not advance the count, so "{" fails at character 1.
  const std::pair<const char*, const char*> cases[] = {
      {"[1]", "A JSONObject text must begin with '{' at character 1"},
      {"{", "A JSONObject text must end with '}' at character 1"},
      {"{a:1,", "Missing value at character 5"},
      {"{中=1}", "Expected a ':' after a key at character 3"},
      {"{a:1]", "Expected a ',' or '}' at character 5"},
      {"{a:}", "Missing value at character 3"},
      {"{a:'x\ny'}", "Unterminated string at character 6"},
      {R"({a:'\q'})", "Illegal escape. at character 6"},
      {R"({a:'\u12)", "Substring bounds error at character 8"},
      {"{a:(1)}", "A JSONArray text must start with '[' at character 4"},
      {"{a:[1;2]}", "Expected a ',' or ']' at character 6"},
      {"{a:1,a:2}", "Duplicate key \"a\""},
  };
  // The braces matter: JSONObject(text); would be read as declaring a new variable called text,
  // and nothing would be parsed.
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf([&] { JSONObject{text}; }), message);
  EXPECT_THROW(JSONObject(R"({a:'\u12xy'})"), std::invalid_argument);
}

TEST(JsonReader, RefusesTextsThatWouldExhaustStackOrMemory) {
  EXPECT_THAT(ErrorOf([] { JSONArray(Repeat("[", 1'000'000)); }), StartsWith("Nesting too deep"));
  EXPECT_THAT(ErrorOf([] { JSONObject(Repeat("{a:", 1'000'000)); }), StartsWith("Nesting too deep"));
  // Here each object is the key of the one around it. A key is kept as text, and quoting it
  // escapes the quotes and backslashes inside again, which about doubles them at each level. Sixty
  // levels are therefore refused although a hundred nested arrays pass.
  EXPECT_THAT(ErrorOf([] { JSONObject(Repeat("{", 60) + "a" + Repeat(":1}", 60)); }),
              StartsWith("Nesting too deep"));
  EXPECT_NO_THROW(JSONArray(Repeat("[", 100) + Repeat("]", 100)));
}

TEST(JsonReader, AnswersAnyBytesWithAValueOrAnError) {
  const std::string sound = R"({"a":[1,-2.5e3,0x1F,{b:'c\u4e2d\n'},,],"中":true;d:{}})";
  // The fixed seed repeats the same damaged texts on every run, so a failure can be reproduced.
  std::mt19937 random(1);
  int values = 0;
  int errors = 0;
  // The reader prints some of its errors to standard output; capturing keeps them out of the
  // test's own output and lets one be checked below.
  testing::internal::CaptureStdout();
  for (int round = 0; round < 3000; ++round) {
    std::string text = sound;
    for (int edits = 1 + random() % 3; edits > 0; --edits) {
      // Half of the edits put in a random byte, the others a byte from the sound text, which more
      // often leaves something that still parses.
      text[random() % text.size()] =
          random() % 2 ? static_cast<char>(random()) : sound[random() % sound.size()];
    }
    try {
      // An empty answer adds nothing here and raises no error, so the sum checked below would fall
      // short of 3000.
      values += JSONObject(text).ToString().has_value();
    } catch (const JSONException&) {
      ++errors;
    } catch (const std::invalid_argument&) {
      ++errors;
    }
  }
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("JSONException=Missing value"));
  EXPECT_EQ(values + errors, 3000);
  // Guards against a reader that passes simply by refusing nearly everything.
  EXPECT_GT(values, 100);
}

TEST(JsonTokener, StepsThroughAStream) {
  std::istringstream stream("ab中d  x ,y\nz{k:1}rest");
  JSONTokener tokener(stream);
  // Only one character can be given back, and none before the first has been read.
  EXPECT_EQ(ErrorOf([&] { tokener.Back(); }), "Stepping back two steps is not supported");
  EXPECT_EQ(tokener.next('a'), 'a');
  tokener.Back();
  EXPECT_EQ(ErrorOf([&] { tokener.Back(); }), "Stepping back two steps is not supported");
  EXPECT_EQ(tokener.Next(3), "ab中");
  // The unexpected 'd' is consumed all the same, so the next read goes on after it.
  EXPECT_EQ(ErrorOf([&] { tokener.next('c'); }), "Expected 'c' and instead saw 'd' at character 4");
  // The result is trimmed and the delimiter stays unread, which is why the next answer begins with
  // the comma. That one ends at the line break, without meeting its ';'.
  EXPECT_EQ(tokener.NextTo(','), "x");
  EXPECT_EQ(tokener.NextTo(";"), ",y");
  // The brace is found but left unread, because the JSONObject made from the tokener has to read
  // it itself.
  EXPECT_EQ(tokener.SkipTo('{'), '{');
  EXPECT_EQ(JSONObject(tokener).GetInt("k"), 1);
  // The object takes nothing from the stream beyond its closing brace, so the caller can go on
  // reading there.
  EXPECT_EQ(stream.peek(), 'r');
  // A failed search answers 0 and uses up the stream, yet the position still names character 17,
  // the closing brace.
  EXPECT_EQ(tokener.SkipTo('!'), 0);
  EXPECT_EQ(tokener.ToString(), " at character 17");
  EXPECT_FALSE(tokener.More());
  EXPECT_EQ(CharAtExtention::CharAt("a中b", 1), "中");
  EXPECT_EQ(CharAtExtention::CharAt("a中b", 3), "");
}

TEST(JsonObject, GettersConvertOrNameTheKey) {
  const JSONObject object("{s:'12', half:2.5, odd:3.5, big:1e20, word:abc, yes:TRUE, zero:0, o:{}, a:[]}");
  EXPECT_EQ(object.GetInt("s"), 12);
  // Halves are rounded to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(object.GetInt("half"), 2);
  EXPECT_EQ(object.GetInt("odd"), 4);
  EXPECT_EQ(object.GetFloat("half"), 2.5f);
  EXPECT_TRUE(object.GetBool("yes"));
  EXPECT_FALSE(object.GetBool("zero"));
  EXPECT_EQ(object.GetString("o"), "{}");
  EXPECT_EQ(ErrorOf([&] { object.GetInt("none"); }), R"(JSONObject["none"] not found.)");
  EXPECT_EQ(ErrorOf([&] { object.GetInt("word"); }), R"(JSONObject["word"] is not an int.)");
  EXPECT_EQ(ErrorOf([&] { object.GetInt("big"); }), R"(JSONObject["big"] is not an int.)");
  EXPECT_EQ(ErrorOf([&] { object.GetFloat("word"); }), R"(JSONObject["word"] is not an Float.)");
  EXPECT_THAT(ErrorOf([&] { object.GetBool("s"); }), HasSubstr("\"s\""));
  EXPECT_EQ(ErrorOf([&] { object.GetJSONObject("a"); }), R"(JSONObject["a"] is not a JSONObject.)");
  EXPECT_EQ(ErrorOf([&] { object.GetJSONArray("o"); }), R"(JSONObject["o"] is not a JSONArray.)");
}

TEST(JsonObject, PutAddsAndRemovesButNeverReplaces) {
  JSONObject object("{a:1, b:2, c:3}");
  EXPECT_THROW(object.Put("a", 5), std::invalid_argument);
  EXPECT_EQ(ErrorOf([&] { object.Put(std::nullopt, 5); }), "Null key.");
  // An empty value makes Put remove the key, while PutOnce ignores it, so a goes and b stays.
  // Looking up c afterwards checks that the removal did not disturb the keys behind it.
  object.Put("a", {}).Put("d", true).PutOnce("b", {});
  EXPECT_THAT(object.GetKeys(), ElementsAre("b", "c", "d"));
  EXPECT_EQ(object.GetInt("c"), 3);
}

TEST(JsonArray, OptNeverFailsAndGetNamesTheIndex) {
  JSONArray array("[7,,x]");
  EXPECT_TRUE(array.Opt(-1).IsNone());
  EXPECT_TRUE(array.IsNull(1));
  // An index past the end counts as null too, just like the gap at index 1.
  EXPECT_TRUE(array.IsNull(3));
  EXPECT_EQ(array.OptString(0), "7");
  EXPECT_EQ(array.OptString(1, "default"), "default");
  EXPECT_EQ(ErrorOf([&] { array.Get(3); }), "JSONArray[3] not found.");
  // GetString does not convert a number, though OptString above does.
  EXPECT_EQ(ErrorOf([&] { array.GetString(0); }), "JSONArray[0] not a string.");
  EXPECT_EQ(ErrorOf([&] { array.GetJSONObject(2); }), "JSONArray[2] is not a JSONObject.");
  EXPECT_EQ(array.Join("; "), R"(7; null; "x")");
  EXPECT_TRUE(array.Remove(1));
  // The removal left two items, so index 2 no longer exists.
  EXPECT_FALSE(array.Remove(2));
  // Names and values are paired by position, and the surplus name c is dropped. Without any names
  // there is no object at all.
  EXPECT_EQ(array.ToJSONObject(JSONArray("[a,b,c]"))->ToString(), R"({"a":7,"b":"x"})");
  EXPECT_FALSE(array.ToJSONObject(JSONArray()));
}

TEST(JsonWriter, SpreadsOnlyListsOfSeveralItems) {
  std::ostringstream text;
  // The outer object has two keys and [1,2] two items, so both are spread. The array and the
  // object between them hold one item each and stay on their line, adding no indent.
  JSONObject("{a:0.5, b:[{c:[1,2]}]}").Write(text, 2, 0);
  EXPECT_EQ(text.str(), "{\n  \"a\": \"0.5\",\n  \"b\": [{\"c\": [\n    1,\n    2\n  ]}]\n}");
}

TEST(JsonWriter, QuotesInTwoForms) {
  const std::string text = "</a/\"\\\n\x01\u0085\u2028中";
  std::ostringstream written;
  JSONObject::Quote(text, written);
  EXPECT_EQ(written.str(), R"("<\/a/\"\\\n\u0001\u0085\u2028中")");
  EXPECT_EQ(JSONObject::Quote(text), "\"<\\/a/\\\"\\\\\\n\u0085\u2028中\"");
  EXPECT_EQ(JSONObject::Quote(""), "\"\"");
}

TEST(JsonWriter, AnswersNothingWhenAValueFails) {
  struct Broken : JSONString {
    std::optional<std::string> ToJSONString() const override { throw std::runtime_error("broken"); }
  };
  const JSONValue broken(std::make_shared<const Broken>());
  // The standard exception thrown by the value arrives as a JSONException with the same message;
  // ErrorOf would not catch it otherwise.
  EXPECT_EQ(ErrorOf([&] { JSONObject::ValueToString(broken); }), "broken");
  EXPECT_EQ(JSONObject().Put("a", broken).ToString(), std::nullopt);
  EXPECT_EQ(JSONArray().Put(broken).ToString(), std::nullopt);
}

}  // namespace
}  // namespace playpen
