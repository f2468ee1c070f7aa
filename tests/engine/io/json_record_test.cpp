/*
 * Tests how C++ types with a Describe are read from JSON and written back, with Zoo and Animal
 * supplying the kinds of field. Strict reading, used for content, refuses what it does not expect
 * and names the place; the default reading bends a server's loose types into shape. The fixture
 * registers the names of Diet and keeps a Runtime alive during each test.
 */
#include "engine/io/json_record.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/io/ordered_map.h"

namespace engine {
namespace {

using testing::ThrowsMessage;

enum class Diet { Plants, Meat };

struct Animal : Record {
  // One byte wide, so 256 is the first value out of range.
  std::uint8_t legs = 4;
  Diet diet = Diet::Plants;
  // As a reference this can lead back to the same animal, a ring that JSON cannot express.
  Ref<Animal> mate;

  static void Describe(ClassBuilder<Animal>& type) {
    type.Field("legs", &Animal::legs).Field("diet", &Animal::diet).Field("mate", &Animal::mate);
  }
};

// Unlike Animal this has no base class; a Describe is enough to read and write it.
struct Zoo {
  std::string name = "unnamed";
  bool open = false;
  std::optional<std::int64_t> founded;
  Vector3 gate{1, 1, 1};
  Color paint;
  // Keeps the order of the file, wolf before emu, where a std::map would sort emu first.
  OrderedMap<Ref<Animal>> animals;
  std::map<int, std::vector<float>> prices;
  // Registered with kScript, which keeps it out of JSON: it is not written, and strict reading
  // calls it unknown.
  int visitors = 0;

  static void Describe(ClassBuilder<Zoo>& type) {
    type.Field("name", &Zoo::name)
        .Field("open", &Zoo::open)
        .Field("founded", &Zoo::founded)
        .Field("gate", &Zoo::gate)
        .Field("paint", &Zoo::paint)
        .Field("animals", &Zoo::animals)
        .Field("prices", &Zoo::prices)
        .Field("visitors", &Zoo::visitors, kScript);
  }
};

class JsonRecord : public testing::Test {
 protected:
  // Needed for reading "Meat" by name and for listing the choices in an error; writing uses the
  // number.
  JsonRecord() { RegisterEnum<Diet>({{"Plants", Diet::Plants}, {"Meat", Diet::Meat}}); }
  Runtime runtime;
};

TEST_F(JsonRecord, WritesBackWhatItReadInTheOrderOfTheFile) {
  const std::string text =
      R"({"name":"Z","open":true,"founded":null,"gate":[0.1,2,3],"paint":[1,0.5,0,1],"animals":{)"
      R"("wolf":{"legs":4,"diet":1,"mate":null},"emu":{"legs":2,"diet":0,"mate":null}},"prices":{"7":[1.5]}})";
  // Comparing the text checks order, nulls and number forms at once. The 0.1 passes through a
  // float and must not come back as 0.10000000149.
  EXPECT_EQ(ToJson(FromJsonText<Zoo>(text, Strictness::Strict)).Dump(), text);
}

TEST_F(JsonRecord, ContentMayUseShortFormsAndLeaveDefaults) {
  const Zoo zoo = FromJsonText<Zoo>(
      R"({"gate":[5,6],"paint":"#ff000033","animals":{"wolf":{"diet":"Meat"}}})", Strictness::Strict);
  EXPECT_EQ(zoo.name, "unnamed");
  // The third value is missing and stays at the default 1. A single value, by contrast, is refused
  // in the next test.
  EXPECT_EQ(zoo.gate, Vector3(5, 6, 1));
  // The last pair of digits is the alpha: 0x33 is 51, and 51 / 255 = 0.2.
  EXPECT_EQ(zoo.paint, (Color{1, 0, 0, 0.2f}));
  EXPECT_EQ(zoo.animals.Get("wolf")->diet, Diet::Meat);
  EXPECT_EQ(zoo.animals.Get("wolf")->legs, 4);
}

TEST_F(JsonRecord, AFaultInContentIsToldWithItsFileAndPlace) {
  // A message gives the path to the value and then the fault: prices.7[1] is the second number
  // under the key 7.
  const std::pair<const char*, const char*> cases[] = {
      {R"([1])", "[0]: expected a text, found 1"},
      {R"({"nmae":"Z"})", "nmae: Zoo has no such field"},
      {R"({"visitors":3})", "visitors: Zoo has no such field"},
      {R"({"name":null})", "name: expected a text, found null"},
      {R"({"gate":[1]})", "gate: expected the 3 values of a Vector3, found [1]"},
      {R"({"paint":"#ff00zz"})", R"(paint: expected a colour such as "#ff8000", found "#ff00zz")"},
      {R"({"prices":{"7":[1,"2"]}})", R"(prices.7[1]: expected a number, found "2")"},
      {R"({"animals":{"ant":{"legs":256}}})", "animals.ant.legs: 256 is out of range"},
      {R"({"animals":{"ant":{"diet":"Sugar"}}})",
       R"(animals.ant.diet: expected one of Plants, Meat, found "Sugar")"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([text = text] { FromJsonText<Zoo>(text, Strictness::Strict, "a.asset"); },
                ThrowsMessage<JsonError>(std::string("a.asset: ") + message));
  }
}

TEST_F(JsonRecord, AServersAnswerIsReadLenientlyButNotAtAnyPrice) {
  // Without a strictness the lenient reading applies: the unknown key is skipped, 7 turns into
  // text, the quoted numbers turn into true and 1999, and null leaves gate as it was.
  const Zoo zoo = FromJsonText<Zoo>(R"({"extra":[],"name":7,"open":"1","founded":"1999","gate":null})");
  EXPECT_EQ(zoo.name, "7");
  EXPECT_TRUE(zoo.open);
  EXPECT_EQ(zoo.founded, 1999);
  EXPECT_EQ(zoo.gate, Vector3(1));
  // Text that is no number and a list in place of a map still fail.
  EXPECT_THROW(FromJsonText<Zoo>(R"({"founded":"long ago"})"), JsonError);
  EXPECT_THROW(FromJsonText<Zoo>(R"({"animals":[]})"), JsonError);
}

TEST_F(JsonRecord, ARingOfRecordsIsAnErrorRatherThanACrash) {
  Ref<Animal> animal = New<Animal>();
  animal->mate = animal;
  // Writing follows mate back to the same animal without end, so the ring has to be noticed before
  // the stack runs out.
  EXPECT_THROW(ToJson(*animal), JsonError);
}

TEST(OrderedMap, KeepsItsOrderAndItsKeysAcrossAnErase) {
  OrderedMap<int> map;
  map["c"] = 1;
  map["a"] = 2;
  map["b"] = 3;
  // Erasing the first entry moves the others up, and "b" must still lead to 3. An unknown key is
  // ignored.
  map.erase("c");
  map.erase("none");
  EXPECT_EQ(map.begin()->first, "a");
  EXPECT_EQ(map.Get("b"), 3);
  EXPECT_FALSE(map.Find("c"));
}

}  // namespace
}  // namespace engine
