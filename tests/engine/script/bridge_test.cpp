/*
 * Tests the Lua binding from both sides: a chunk changes C++ state and the test reads the fields,
 * or C++ changes state and the test reads it back as Lua text. A few small types describe their
 * members to a ClassBuilder and between them cover structs copied by value, objects shared by
 * reference, lists, maps, events and overloads. The fixture registers types, spawns one Crate and
 * publishes it as the global `crate`, which the chunks of a test then share. Errors that a chunk
 * raises come back as text, so the later tests compare messages instead of results.
 */
#include <map>

#include "engine/core/promise.h"
#include "support/engine_test.h"
#include "support/lua.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A value type that can contain itself through parts, so a script can build one from nested
// tables, and a table that lists itself in its own parts would have no end.
struct Sticker {
  std::string text;
  std::vector<int> marks;
  std::vector<Sticker> parts;

  static void Describe(ClassBuilder<Sticker>& type) {
    type.Constructor<>()
        .Field("text", &Sticker::text)
        .Field("marks", &Sticker::marks)
        .Field("parts", &Sticker::parts);
  }
};

// The fixture does not name this type when it registers the others; scripts meet it through
// Crate's receipt field or a Ref set as a global. Held by Ref, it is shared, where a Sticker is
// copied.
struct Receipt : Record {
  int total = 0;

  static void Describe(ClassBuilder<Receipt>& type) { type.Field("total", &Receipt::total); }
};

// Added to an object that already has a plain Transform, it takes that transform's place, and a
// script's earlier reference must then answer as a Hinge.
struct Hinge : Transform {
  int swing = 7;

  static void Describe(ClassBuilder<Hinge>& type) { type.Field("swing", &Hinge::swing); }
};

struct Crate : Component {
  // The gap between 1 and 5 gives the tests a number, 2, that lies between the values but names no
  // enumerator and must be refused.
  enum class Lid { Open = 1, Shut = 5 };

  Lid lid = Lid::Open;
  // Eight bits wide, which puts the edge within easy reach: a script may store 255, and 256 is
  // refused.
  std::uint8_t weight = 0;
  int secret = 0;
  std::optional<std::string> note;
  std::vector<float> sizes;
  std::vector<std::string> names;
  std::map<std::string, std::vector<int>> shelves;
  Sticker sticker;
  Ref<Receipt> receipt;
  Any stored;
  Delegate<void(int)> OnFilled;
  Delegate<bool(Ref<Crate>)> MayOpen;

  // Fill called without an amount passes 3, the value in Defaults. Divide hands its reference
  // parameter back as a second result: for 7 and 2 the comma expression stores 7 % 2 = 1 in rest,
  // then returns 7 / 2 = 3, and Lua passes just a and b. Halve shrinks the list it is given, so a
  // script's own table has to be updated after the call. The Kind functions share one name and
  // return the parameter type that was chosen.
  static void Describe(ClassBuilder<Crate>& type) {
    type.Field("lid", &Crate::lid)
        .Field("weight", &Crate::weight)
        .Field("secret", &Crate::secret, kSaved)
        .Field("note", &Crate::note)
        .Field("sizes", &Crate::sizes)
        .Property("names", &Crate::names,
                  [](Crate& self, std::vector<std::string> names) { self.names = names; })
        .Field("shelves", &Crate::shelves)
        .Field("sticker", &Crate::sticker)
        .Field("receipt", &Crate::receipt)
        .Field("stored", &Crate::stored, kScript)
        .Event("OnFilled", &Crate::OnFilled)
        .Event("MayOpen", &Crate::MayOpen)
        .Method("Fill", [](Crate& self, int amount) { self.OnFilled(amount); })
        .Defaults({3})
        .Static("Spill", [] { throw std::out_of_range("all over the floor"); })
        .Static("Halve", [](std::vector<float>& list) { list.resize(list.size() / 2); })
        .Static("Divide", [](int a, int& rest, int b) { return rest = a % b, a / b; })
        .Static("Kind", [](const Any&) { return std::string("any"); })
        .Static("Kind", [](float) { return std::string("float"); })
        .Static("Kind", [](int) { return std::string("int"); })
        .Static("Kind", [](Vector2) { return std::string("Vector2"); })
        .Static("Kind", [](Vector3) { return std::string("Vector3"); })
        .Static("Kind", [](Ref<Component>) { return std::string("Component"); })
        .Static("Kind", [](Ref<Crate>) { return std::string("Crate"); });
  }
};

class Bridge : public test::EngineTest {
 protected:
  Bridge() {
    Register<Crate, Sticker, Hinge>();
    RegisterEnum<Crate::Lid>({{"Open", Crate::Lid::Open}, {"Shut", Crate::Lid::Shut}});
    crate = Spawn<Crate>();
    lua.Set("crate", crate);
  }

  // The first string of a pair is a comma-separated list of Lua expressions, whose results are
  // compared as one joined text.
  void ExpectTexts(std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (const auto& [expressions, text] : cases) EXPECT_EQ(lua.Text(expressions), text) << expressions;
  }

  // Declared before crate and therefore destroyed after it: the fixture's own reference goes
  // first, then the environment with whatever its globals still hold.
  test::Lua lua;
  Ref<Crate> crate;
};

TEST_F(Bridge, ClassesAreGlobalsThatConstructAndHoldStaticsAndNestedClasses) {
  ExpectTexts({{"GameObject('a').name, GameObject.Find('a'), GameObject.Find('b')", "a, a (GameObject), nil"},
               {"Crate.Lid.Shut, crate.lid == Crate.Lid.Open, Time.timeScale", "5, true, 1.0"},
               {"crate:GetComponent(Crate) == crate, crate:GetComponent('Crate') == crate", "true, true"},
               {"crate.note, crate.receipt, Unheard", "nil, nil, nil"}});
  // In Lua 510 / 2 is the float 255.0, so this also checks that a whole float is accepted for an
  // integer field. The doubled backslash leaves the escape for Lua to read, which puts a zero byte
  // inside the string.
  lua.Run("Time.timeScale = 2; crate.lid = Crate.Lid.Shut; crate.note = 'a\\0b'; crate.weight = 510 / 2");
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(crate->lid, Crate::Lid::Shut);
  // Without the length, the expected string would end at the zero byte and hold just "a".
  EXPECT_EQ(crate->note, std::string("a\0b", 3));
  EXPECT_EQ(crate->weight, 255);
}

TEST_F(Bridge, ClassesSurviveAScriptsOwnMetatableForTheGlobals) {
  // Color must still resolve after _G gets this metatable, while the unknown Colour must reach the
  // script's own handler and raise its message.
  lua.Run("setmetatable(_G, {__index = function(_, name) error('undeclared ' .. name) end})");
  EXPECT_EQ(lua.Text("Color.white"), "(1, 1, 1, 1)");
  EXPECT_THAT(lua.ErrorOf("return Colour"), HasSubstr("undeclared Colour"));
}

TEST_F(Bridge, OverloadsAreChosenByTheArguments) {
  // Lua's integer and float subtypes pick different overloads, and the string '1' is not converted
  // to a number but falls to the Any overload. A table with z fits Vector3, not Vector2. Both
  // object overloads fit a Crate, and the more derived one wins.
  ExpectTexts(
      {{"Crate.Kind(1), Crate.Kind(1.0), Crate.Kind('1')", "int, float, any"},
       {"Crate.Kind(Vector2.one), Crate.Kind(Vector3.one), Crate.Kind({z = 1})", "Vector2, Vector3, Vector3"},
       {"Crate.Kind(crate), Crate.Kind(crate.transform)", "Crate, Component"},
       {"Crate.Divide(7, 2)", "3, 1"}});
}

TEST_F(Bridge, MathValuesAreCopiesWithOperators) {
  // Reading t.position yields a copy, so p.x = 9 leaves the transform at (1, 2, 0). With p = (9,
  // 2, 0), the first operator case is -(10, 3, 0) / 2 = (-5, -1.5, 0).
  lua.Run("t = crate.transform; t.position = Vector2(1, 2); p = t.position; p.x = 9");
  ExpectTexts(
      {{"t.position, p", "(1, 2, 0), (9, 2, 0)"},
       {"-(p + Vector2(1, 1)) / 2, 2 * p - p, Color.white * 0.5",
        "(-5, -1.5, 0), (9, 2, 0), (0.5, 0.5, 0.5, 0.5)"},
       {"Quaternion.Euler(0, 0, 45) * Quaternion.Euler(0, 0, 45) * Vector3.right == Vector3.up", "true"},
       {"Rect(0, 0, 1, 1) == Rect(0, 0, 1, 2), Color.clear == Vector4.zero, p == crate",
        "false, false, false"}});
}

TEST_F(Bridge, StructsAndRecordsAreMadeFromTables) {
  // Adding to copy.marks leaves the crate's sticker empty until the copy is assigned back. The
  // receipt is a shared object instead, so writing its total through crate.receipt changes it in
  // place, from 2 to 3.
  lua.Run(R"(crate.sticker = {text = 'a', parts = {{text = 'b'}}}
             local copy = crate.sticker
             copy.marks:Add(4)
             assert(#crate.sticker.marks == 0)
             crate.sticker = copy
             crate.receipt = {total = 2}
             crate.receipt.total = crate.receipt.total + 1)");
  EXPECT_EQ(crate->sticker.parts.at(0).text, "b");
  EXPECT_THAT(crate->sticker.marks, ElementsAre(4));
  EXPECT_EQ(crate->receipt->total, 3);
}

TEST_F(Bridge, AnObjectIsAlwaysTheSameValueAndKnowsWhenItIsDestroyed) {
  // These values are taken before the Hinge arrives, so that the checks below show an old
  // reference and an old table key still matching crate.transform.
  lua.Run("t = crate.transform; seen = {[t] = true}; x = t.position.x; sizes = crate.sizes");
  crate->gameObject()->AddComponent<Hinge>();
  EXPECT_EQ(lua.Text("t.swing, seen[crate.transform], crate:IsNull(), Object.IsNull(nil)"),
            "7, true, false, true");
  EXPECT_THAT(lua.ErrorOf("return GameObject().transform.swing"), HasSubstr("Transform has no member"));

  lua.Run("Object.Destroy(crate.gameObject)");
  // The destruction is checked after a frame has run. The Lua value outlives the object: IsNull
  // and conversion to text still work on it, while member access and the list view taken earlier
  // raise an error.
  Step();
  EXPECT_EQ(lua.Text("crate:IsNull(), t"), "true, destroyed Hinge");
  for (const char* use : {"return crate.lid", "crate.lid = 1", "crate:Fill()", "sizes:Add(1)"}) {
    EXPECT_THAT(lua.ErrorOf(use), HasSubstr("the object has been destroyed")) << use;
  }
}

TEST_F(Bridge, AScriptKeepsAnObjectAliveOnlyWhileItHoldsIt) {
  WeakRef<Receipt> receipt;
  {
    // The inner block ends this strong reference, which leaves the Lua global as the sole owner
    // and lets the WeakRef show what the collector does.
    const auto made = New<Receipt>();
    receipt = made;
    lua.Set("receipt", made);
  }
  lua.env->FullGc();
  EXPECT_TRUE(receipt);
  lua.Run("receipt = nil");
  lua.env->FullGc();
  EXPECT_FALSE(receipt);
}

TEST_F(Bridge, ListsAreLiveViews) {
  // The view is 1-based, and an index outside it reads as nil. With the element pushed from C++
  // the list is 3, 0.1, 2, 1. Remove(0.1) must match although the element is stored as a float and
  // Lua passes a double.
  lua.Run("crate.sizes = {3, 0.1}; sizes = crate.sizes; sizes:Add(2); crate.names:Add('a')");
  crate->sizes.push_back(1);
  EXPECT_EQ(lua.Text("#sizes, sizes.Count, sizes[1], sizes[0], sizes[5]"), "4, 4, 3.0, nil, nil");
  EXPECT_EQ(lua.Text("sizes:Remove(0.1), sizes:Remove(8)"), "true, false");
  lua.Run(R"(table.sort(sizes)
             sum = 0
             for i, size in ipairs(sizes) do sum = sum + i * size end
             for i, size in pairs(sizes) do sum = sum + i * size end
             table.remove(sizes, 1))");
  // Sorted, the list is 1, 2, 3, so one loop adds 1 + 4 + 9 = 14, and ipairs and pairs together
  // give 28.
  EXPECT_EQ(lua.Eval<int>("sum"), 28);
  EXPECT_THAT(crate->sizes, ElementsAre(2, 3));
  EXPECT_THAT(crate->names, ElementsAre("a"));

  lua.Run("own = {1, 2, 3, 4}; Crate.Halve(own); Crate.Halve(sizes); crate.names:Clear()");
  EXPECT_THAT(lua.Eval<std::vector<int>>("own"), ElementsAre(1, 2));
  EXPECT_THAT(crate->sizes, ElementsAre(2));
  EXPECT_TRUE(crate->names.empty());
}

TEST_F(Bridge, MapsAreLiveViews) {
  lua.Run(R"(crate.shelves = {a = {1}, b = {2}, c = {3}}
             shelves = crate.shelves
             top = shelves.a
             top:Add(5)
             shelves.d = {}
             order = ''
             for key, shelf in pairs(shelves) do order = order .. key .. #shelf; shelves.b = nil end)");
  // The loop removes b while it visits a, so b must be skipped and the walk must go on. Shelf a
  // has two elements because top:Add(5) went through a view into the map.
  EXPECT_EQ(lua.Text("order, shelves.Count, shelves.b, shelves:ContainsKey('c')"), "a2c1d0, 3, nil, true");
  EXPECT_THAT(crate->shelves["a"], ElementsAre(1, 5));
  EXPECT_THAT(lua.ErrorOf("shelves:Clear(); top:Add(1)"), HasSubstr("no longer has this element"));
}

TEST_F(Bridge, EventsTakeFunctions) {
  lua.Run(R"(total = 0
             function add(amount) total = total + amount end
             crate.OnFilled:Add(add)
             crate.OnFilled:Add(add)
             crate:Fill()
             crate.OnFilled:Remove(add)
             crate.OnFilled(10)
             crate.MayOpen = function(asked) return asked == crate end)");
  // Added twice, the function runs twice for Fill's default of 3, giving 6. Remove drops one
  // subscription, so the call with 10 adds 10 once: 16.
  EXPECT_EQ(lua.Eval<int>("total"), 16);
  EXPECT_TRUE(crate->MayOpen(crate));
  // A handler that returns nothing must count as false for a delegate with a bool result, and
  // assigning nil must leave the event without subscribers.
  lua.Run("crate.MayOpen = function() end; crate.OnFilled = nil");
  EXPECT_FALSE(crate->MayOpen(crate));
  EXPECT_FALSE(crate->OnFilled);
}

TEST_F(Bridge, WhatAScriptStoresComesBackAsItself) {
  lua.Run(
      R"(for _, value in ipairs{{}, print, coroutine.create(print), crate, Crate, 1 << 40, 0.1, 'a', false} do
               crate.stored = value
               assert(rawequal(crate.stored, value), tostring(value))
             end
             crate.stored = {answer = 42})");
  // A table stored by one environment stays usable from another, where it is read through Get.
  test::Lua other;
  other.Set("crate", crate);
  EXPECT_EQ(other.Eval<int>("crate.stored:Get('answer')"), 42);
}

TEST_F(Bridge, PromisesCallBack) {
  const auto promise = Promise<int>::Pending();
  lua.Set("promise", promise);
  lua.Run("promise:Then(function(n) got = n; error('late') end):Catch(function(e) caught = e end)");
  // No frame runs between this call and the check, so Resolve itself must run both callbacks. The
  // error raised in Then goes on to Catch and is also logged with its traceback.
  promise.Resolve(4);
  EXPECT_EQ(lua.Text("got, caught"), "4, chunk:1: late");
  EXPECT_TRUE(log.Has("stack traceback"));
}

TEST_F(Bridge, AWrongCallNamesTheClassTheMemberAndWhatWasExpected) {
  // The cases share one crate, and their order matters: the refused {1, 'a'} must leave sizes
  // empty, which is why the next case allows just index 1, the place to append.
  const std::pair<const char*, const char*> cases[] = {
      {"crate:Fill('a')", "chunk:1: Crate.Fill expects ([integer]), got (string)"},
      {"crate:Fill(1, 2)", "Crate.Fill expects ([integer]), got (integer, integer)"},
      {"crate:Fill(1.5)", "got (number)"},
      {"crate.Fill(1)", "Crate.Fill expects Crate before the \":\", got integer"},
      {"crate.Fill(crate.transform)", "got Transform"},
      {"crate.Fill(crate.sizes)", "got list of number"},
      {"crate.Fill(io.stdout)", "got userdata"},
      {"crate.transform:SetParent(crate)", "Transform.SetParent expects (Transform"},
      {"crate.weight = 256", "Crate.weight expects integer"},
      {"crate.lid = 2", "Crate.lid expects Crate.Lid"},
      {"crate.sizes = {1, 'a'}", "Crate.sizes expects list of number, got table"},
      {"crate.sizes[3] = 1", "Crate.sizes expects an index from 1 to 1"},
      {"crate.sizes.Add(1)", "before the \":\""},
      {"crate.OnFilled:Add(1)", "Crate.OnFilled expects function, got integer"},
      {"crate.sticker = {txet = ''}", "Crate.sticker expects Sticker"},
      {"local s = {}; s.parts = {s}; crate.sticker = s", "nested too deeply"},
      {"return crate.secret", "Crate has no member \"secret\""},
      {"crate.Fill = 1", "Crate.Fill is a method"},
      {"crate.transform = nil", "Component.transform cannot be written"},
      {"return Crate.lid", "Crate.lid needs an object"},
      {"Crate()", "Crate has no constructor"},
      {"crate:GetComponent('Nothing')", "GetComponent expects (class)"},
      {"return Vector3.one + 1", "There is no Vector3 + integer"},
      {"Crate.Spill()", "Crate.Spill: all over the floor"},
  };
  for (const auto& [chunk, message] : cases) EXPECT_THAT(lua.ErrorOf(chunk), HasSubstr(message)) << chunk;
}

TEST_F(Bridge, AHostileScriptGetsErrorsOnly) {
  // The first two chunks recurse through Fill and its event without end, the second in a new
  // coroutine at each level. The third yields out of a handler called by C++. Others reach for
  // metatables and binary chunks, raise an error whose own text conversion raises, or revive a
  // Sticker from a finalizer.
  for (const char* chunk : {
           "crate.OnFilled = function() crate:Fill() end; crate:Fill()",
           "crate.OnFilled = function() coroutine.wrap(crate.Fill)(crate) end; crate:Fill()",
           "crate.OnFilled = coroutine.yield; coroutine.wrap(crate.Fill)(crate)",
           "getmetatable(crate).__gc(crate)",
           "debug.setmetatable(io.stdout, {})",
           "debug.getinfo(2, 'f').func(crate)",
           "assert(load(string.dump(function() end), 'dumped', 'b'))",
           "error(setmetatable({}, {__tostring = error}))",
           R"(setmetatable({held = Sticker()}, {__gc = function(self) risen = self.held end})
              collectgarbage()
              return risen.text)",
       }) {
    EXPECT_NE(lua.ErrorOf(chunk), "") << chunk;
  }
  // The global keeps this table reachable, so its finalizer waits for Dispose and then creates an
  // object and stores a table while the environment is closing. Passing means that Dispose
  // returns.
  lua.Run("last = setmetatable({}, {__gc = function() crate.stored = {GameObject()} end})");
  lua.env->Dispose();
}

}  // namespace
}  // namespace engine
