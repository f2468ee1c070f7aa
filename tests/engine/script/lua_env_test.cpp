#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"
#include "support/lua.h"

namespace engine {
namespace {

using testing::HasSubstr;

class LuaEnvironment : public test::EngineTest {
 protected:
  test::Lua lua;
};

TEST_F(LuaEnvironment, RequiresModulesThroughItsLoaders) {
  const auto bytecode = lua.Eval<std::string>("string.dump(function() end)");
  lua.env->AddLoader([](std::string&) { return std::optional<std::string>(); });
  lua.env->AddLoader([&](std::string& name) -> std::optional<std::string> {
    if (name == "missing") return std::nullopt;
    name += ".txt";
    return name == "dumped.txt" ? bytecode : "\xEF\xBB\xBFreturn function() error('no') end";
  });
  EXPECT_EQ(lua.ErrorOf("require('toy')()"), "toy.txt:1: no");
  EXPECT_THAT(lua.ErrorOf("require('missing')"), HasSubstr("module 'missing' not found"));
  EXPECT_THAT(lua.ErrorOf("require('dumped')"), HasSubstr("binary chunk"));
}

// A handler that the host calls, such as a tap's, runs outside any coroutine.
TEST_F(LuaEnvironment, AYieldThatCannotYieldNamesItsLine) {
  const auto handler = lua.Eval<Delegate<void()>>("function()\n  coroutine.yield()\nend");
  try {
    handler();
    ADD_FAILURE() << "the yield was not refused";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "chunk:2: attempt to yield from outside a coroutine");
  }
  EXPECT_EQ(lua.Text("select(2, coroutine.resume(coroutine.create(function() coroutine.yield(5) end)))"),
            "5");
  EXPECT_EQ(lua.Text("coroutine.wrap(function() return coroutine.yield(1) end)()"), "1");
}

TEST_F(LuaEnvironment, RunsAChunkInAScopeOfItsOwn) {
  const auto scope = lua.env->NewTable();
  const auto fallThrough = lua.env->NewTable();
  fallThrough->Set("__index", lua.env->Global());
  scope->SetMetaTable(fallThrough);
  scope->Set("given", 2);

  const auto results =
      lua.env->DoString("made = Vector2(given, 0); print(made, nil); return 1, 'a'", "own", scope);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].As<std::string>(), "a");
  EXPECT_EQ(scope->Get<Vector2>("made").x, 2);
  EXPECT_FALSE(lua.env->Global()->Has("made"));
  EXPECT_TRUE(log.Has("(2, 0)\tnil"));
}

TEST_F(LuaEnvironment, AnErrorCarriesItsTraceback) {
  try {
    lua.env->DoString("local function inner() error('deep') end\nfunction outer() inner() end\nouter()",
                      "toy");
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "toy:1: deep");
    EXPECT_THAT(error.trace(), HasSubstr("toy:2: in function 'outer'"));
  }
}

TEST_F(LuaEnvironment, ItsFunctionsAreNoSubscribersOnceItIsDisposed) {
  const auto callback = lua.Eval<Delegate<int(int)>>("function(n) return n + 1 end");
  const auto table = lua.env->NewTable();
  EXPECT_EQ(callback(1), 2);

  lua.env->Dispose();
  EXPECT_FALSE(callback);
  EXPECT_EQ(callback(1), 0);
  EXPECT_FALSE(table->isAlive());
  EXPECT_THROW(table->Get("a"), Error);
  EXPECT_THROW(lua.Run(""), Error);
}

TEST_F(LuaEnvironment, CanBeDroppedFromInsideItsOwnCall) {
  lua.Set("drop", Action([this] { lua.env = nullptr; }));
  const auto run =
      lua.Eval<Delegate<std::string()>>("function() drop(); return GameObject('after').name end");
  EXPECT_EQ(run(), "after");
  EXPECT_FALSE(run);
}

TEST_F(LuaEnvironment, LetsGoOfWhatTheHostNoLongerHolds) {
  lua.Run("weak = setmetatable({{}}, {__mode = 'v'}); collectgarbage('stop')");
  auto held = lua.Eval<Ref<LuaTable>>("weak[1]");
  lua.env->FullGc();
  EXPECT_EQ(lua.Eval<int>("#weak"), 1);
  held = nullptr;
  lua.env->FullGc();
  EXPECT_EQ(lua.Eval<int>("#weak"), 0);
}

// However a script gets at memory, past the bound it is stopped at its own line, and the memory is free
// again.
TEST_F(LuaEnvironment, AScriptThatPassesTheMemoryBoundIsStoppedAtItsLine) {
  constexpr std::size_t kBound = 8 << 20;
  lua.env->SetMemoryBound(kBound);
  lua.Run(R"(function fill()
    kept = {}
    while true do kept[#kept + 1] = string.rep('x', 1 << 16) .. #kept end
  end)");
  const std::pair<const char*, const char*> hogs[] = {
      {"fill()", "chunk:3: "},
      {"while true do pcall(fill) end", "chunk:3: "},
      {"coroutine.wrap(fill)()", "chunk:3: "},
      {"local ok = coroutine.resume(coroutine.create(fill))\nwhile true do end", "chunk:3: "},
      {"kept = {}\nfor i = 1, 1e9 do kept[i] = i end", "toy:2: "},
      {"local line = string.rep('x', 64 << 20)", "toy:1: "},
  };
  for (const auto& [hog, place] : hogs) {
    try {
      lua.env->DoString(hog, "toy");
      ADD_FAILURE() << hog << " was not stopped";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string(place) + "the script was stopped: its Lua environment would hold more than 8 MB")
          << hog;
      EXPECT_THAT(error.trace(), HasSubstr(place)) << hog;
    }
    EXPECT_TRUE(lua.env->TakeMemoryStop()) << hog;
    // Still at its bound, the environment has no room even to let go of what it keeps.
    lua.env->SetMemoryBound(2 * kBound);
    lua.Run("kept = nil; collectgarbage()");
    lua.env->SetMemoryBound(kBound);
    EXPECT_LT(lua.env->memoryInUse(), kBound / 4) << hog;
    EXPECT_EQ(lua.Eval<int>("1 + 1"), 2) << hog;
  }
  EXPECT_GE(lua.env->peakMemoryInUse(), kBound - (1 << 16));
  EXPECT_LE(lua.env->peakMemoryInUse(), kBound + (1 << 20));

  // Garbage past the bound is collected, and the script goes on.
  lua.Run("collectgarbage('stop'); for i = 1, 1000 do local line = string.rep('x', 1 << 16) .. i end");
  EXPECT_FALSE(lua.env->TakeMemoryStop());
}

// A hoard of small values is stopped at the first allocation that a full collection cannot make room for,
// not after a collection at every allocation near the bound.
TEST_F(LuaEnvironment, AHoardOfSmallValuesIsStoppedAfterAFewCollections) {
  constexpr std::size_t kBound = 4 << 20;
  lua.env->SetMemoryBound(kBound);
  for (const char* hog : {"kept = {}\nfor i = 1, 1e9 do kept[i] = { i } end",
                          "kept = {}\nfor i = 1, 1e9 do kept[i] = Vector3(i, i, i) end",
                          "kept = {}\nwhile true do pcall(function() kept[#kept + 1] = { #kept } end) end"}) {
    const std::size_t before = lua.env->boundCollections();
    EXPECT_EQ(lua.ErrorOf(hog),
              "chunk:2: the script was stopped: its Lua environment would hold more than 4 MB")
        << hog;
    EXPECT_LE(lua.env->boundCollections() - before, 8u) << hog;
    EXPECT_TRUE(lua.env->TakeMemoryStop()) << hog;
    // Still at the bound, the environment has no room even to let go of its hoard.
    lua.env->SetMemoryBound(2 * kBound);
    lua.Run("kept = nil; collectgarbage()");
    lua.env->SetMemoryBound(kBound);
  }

  // Near the bound, garbage is still collected, and a script that keeps less goes on.
  const std::size_t before = lua.env->boundCollections();
  lua.Run(R"(kept = {}
    for i = 1, 40 do kept[i] = string.rep('k', 64 << 10) .. i end
    for i = 1, 2000 do local line = string.rep('x', 16 << 10) .. i end
    kept = nil)");
  EXPECT_FALSE(lua.env->TakeMemoryStop());
  EXPECT_LT(lua.env->boundCollections() - before, 2000u);  // Fewer than one for each line made.
}

// The pixels, lists and objects that a script has the host make count against a bound of their own: past it,
// the script is stopped at its line, however it catches errors, and what it made is given back with it.
TEST_F(LuaEnvironment, WhatAScriptMakesOutsideLuaIsBoundedAndStoppedAtItsLine) {
  constexpr std::size_t kBound = 8 << 20;
  lua.env->SetMadeMemoryBound(kBound);
  lua.Run(R"(corners = {}
    for i = 1, 1000 do corners[i] = Vector3(i, i, 0) end
    family = GameObject('family')
    for i = 1, 30 do GameObject('child').transform:SetParent(family.transform, false) end
    function drop() for _, made in ipairs(kept) do Object.Destroy(made) end end)");
  for (const char* make : {"Texture2D(512, 512)", "RenderTexture(512, 512, 0)",
                           "(function() local made = Mesh(); made.vertices = corners; return made end)()",
                           "GameObject('toy')", "Object.Instantiate(family)"}) {
    for (const char* loop : {"kept = {}\nwhile true do kept[#kept + 1] = MADE end",
                             "kept = {}\nwhile true do pcall(function() kept[#kept + 1] = MADE end) end"}) {
      const std::string hog = text::Replace(loop, "MADE", make);
      EXPECT_EQ(
          lua.ErrorOf(hog),
          "chunk:2: the script was stopped: what its scripts made outside Lua would hold more than 8 MB")
          << hog;
      EXPECT_LE(lua.env->madeMemoryInUse(), kBound) << hog;
      EXPECT_GT(lua.env->madeMemoryInUse(), kBound - (2 << 20)) << hog;
      EXPECT_EQ(lua.env->TakeMemoryStop(), "what its scripts made outside Lua would hold more than 8 MB")
          << hog;
      lua.Run("drop(); kept = nil; collectgarbage()");
      Step();
      EXPECT_LT(lua.env->madeMemoryInUse(), 64u << 10) << hog;
    }
  }
  // Nothing is charged to a script that the host makes things for of its own.
  const auto texture = New<Texture2D>(2048, 2048);
  EXPECT_LT(lua.env->madeMemoryInUse(), 64u << 10);
}

}  // namespace
}  // namespace engine
