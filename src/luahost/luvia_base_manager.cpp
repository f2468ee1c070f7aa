/*
 * Owns one Lua environment and takes it through its life: build, run the entry, tick, restart and
 * quit. Building runs "CommonMain", binds the per-frame globals through `LuaUpdater`, then runs
 * "GameMain" and calls its start. Script calls go through `SafeCall` or `CallEntry`, which turn
 * engine errors into log lines. `luaEnv` is null between `Dispose` and the next build, so the
 * methods check it before use.
 */
#include "luahost/luvia_base_manager.h"

#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/script/classes.h"

namespace playpen {
namespace {

constexpr int kFramesBetweenCollections = 100;

// The entry's calls. Only "Start" must be there; the chunks get their arguments as "...", so that no name is
// ever spliced into their text.
constexpr std::string_view kStart = "GameMain.Start()";
constexpr std::string_view kSceneLoaded =
    "if GameMain.OnLevelWasLoaded ~= nil then GameMain.OnLevelWasLoaded(...) end";
constexpr std::string_view kQuit =
    "if GameMain.OnApplicationQuit ~= nil then GameMain.OnApplicationQuit() end";

// The per-frame globals are taken once "CommonMain" has run, so those that "GameMain" defines are never
// called.
constexpr std::string_view kPerFrameGlobals =
    "return { rawget(_G, 'Update') or false, rawget(_G, 'LateUpdate') or false, rawget(_G, 'FixedUpdate') or "
    "false }";
/// Answers a line for each per-frame global that differs from the snapshot: where its function is defined,
/// and its name.
constexpr std::string_view kLatePerFrameGlobals = R"(
local before, lines = ..., {}
for i, name in ipairs({ 'Update', 'LateUpdate', 'FixedUpdate' }) do
  local now = rawget(_G, name)
  if type(now) == 'function' and now ~= before[i] then
    local info = debug.getinfo(now, 'S')
    lines[#lines + 1] = string.format('%s:%d\t%s', (info.source:gsub('^[@=]', '')), info.linedefined, name)
  end
end
return table.concat(lines, '\n'))";

/// A module is its file, whatever name found it: every name that holds the same module is forgotten with it.
constexpr std::string_view kForgetModule = R"(
local name = ...
local module = package.loaded[name]
package.loaded[name] = nil
if type(module) ~= 'table' and type(module) ~= 'function' then return end
for other, value in pairs(package.loaded) do
  if rawequal(value, module) then package.loaded[other] = nil end
end)";

}  // namespace

void LuviaEnvStarter::Awake() {
  engine::RegisterScriptClasses();
}

void LuviaBaseManager::Awake() {
  // The starter is put in place before the singleton's own `Awake`. If it is missing, that is
  // logged and the start goes on.
  if (const auto starter = engine::Resources::Load<GameObject>("LuaEnvStarter")) {
    Instantiate(starter);
  } else {
    Log::Error("You haven't generated luvia wrap classes!!!");
  }
  MonoSingletonBase::Awake();
}

void LuviaBaseManager::Init() {
  BuildEnvironment();
  // Subscribed here and not in `BuildEnvironment`, so that a restart does not add a second
  // handler. Scenes loaded before the entry has started are not reported to it.
  engine::Scenes::OnLoaded().Add(this, [this](const Ref<engine::Scene>& scene, engine::LoadSceneMode) {
    if (statics().HasGameStart) CallEntry("GameMain.OnLevelWasLoaded()", kSceneLoaded, {scene->name()});
  });
}

void LuviaBaseManager::BuildEnvironment() {
  // The order matters: the loader must be there for the first `require`, and "CommonMain" must
  // have run before the updater binds its globals and before "GameMain" builds on it.
  InitLuaEnv();
  OnInit();
  StartGame();
  StartHotfix(false);
}

void LuviaBaseManager::InitLuaEnv() {
  luaEnv = New<engine::LuaEnv>();
  // Nothing of the previous environment's entry may carry over: the path decides whether
  // `CallEntry` logs, the flag whether scene loads and quitting are passed on.
  m_entryPath.reset();
  statics().HasGameStart = false;
  luaEnv->AddLoader(GetCustomLoader());
}

void LuviaBaseManager::OnInit() {
  Require("CommonMain");
  // Looked at again, in case the environment is gone by the time the script returns.
  if (!luaEnv) return;
  // A restart finds the same component again and rebinds its functions to the new environment.
  luaUpdater = gameObject()->GetOrAddComponent<LuaUpdater>();
  luaUpdater->OnInit(*luaEnv);
}

void LuviaBaseManager::StartGame() {
  if (!luaEnv || !CanStartGame()) return;
  // The snapshot has to precede "GameMain". If "CommonMain" defines `Update` and "GameMain"
  // replaces it, the two functions differ and a warning follows, while the updater goes on calling
  // the first.
  const auto perFrame = SafeCall(kPerFrameGlobals, {}, false);
  m_entryPath = Require("GameMain");
  CallEntry("GameMain.Start()", kStart, {});
  // After the start too, which may define them anew.
  if (perFrame && !perFrame->empty()) WarnOfLatePerFrameGlobals(perFrame->front());
  // Also reached when the entry's start raised an error, since `CallEntry` does not let it
  // through.
  statics().HasGameStart = true;
}

void LuviaBaseManager::WarnOfLatePerFrameGlobals(const Any& before) {
  const auto late = SafeCall(kLatePerFrameGlobals, {before}, false);
  if (!late || late->empty()) return;
  const auto lines = late->front().TryAs<std::string>();
  if (!lines) return;
  for (const std::string& line : text::Split(*lines, "\n")) {
    const auto placeAndName = text::Split(line, "\t");
    // A line such as "GameMain.lua:12", a tab and "Update" gives two parts. Anything else is
    // passed over, such as the empty text when no global was late.
    if (placeAndName.size() != 2) continue;
    Log::Warning(
        "{0}: the global {1} is never called, since the per-frame globals are taken once \"CommonMain\" has "
        "run: "
        "define {1} in \"CommonMain\"",
        placeAndName[0], placeAndName[1]);
  }
}

void LuviaBaseManager::StopPerFrameCalls() {
  if (luaUpdater) luaUpdater->OnDispose();
}

void LuviaBaseManager::Restart() {
  // The hotfix is stopped while the old environment still exists.
  StopHotfix();
  Dispose();
  BuildEnvironment();
}

void LuviaBaseManager::Dispose() {
  // The updater lets go of its functions first, so that no per-frame call reaches an environment
  // that is disposed of.
  if (luaUpdater) luaUpdater->OnDispose();
  // The member is null before the disposal begins, so whatever runs during it finds no
  // environment.
  if (const auto old = std::exchange(luaEnv, nullptr)) old->Dispose();
}

void LuviaBaseManager::Update() {
  if (!luaEnv) return;
  if (const auto bound = luaEnv->TakeMemoryStop()) OnMemoryBoundPassed(*bound);
  // Checked once more, in case handling the passed bound has disposed of the environment.
  if (!luaEnv) return;
  luaEnv->Tick();
  // Goes by the application's frame count, so a full collection falls on frames 100, 200 and so
  // on, however old the environment is.
  if (Time::frameCount() % kFramesBetweenCollections == 0) luaEnv->FullGc();
}

void LuviaBaseManager::OnMemoryBoundPassed(const std::string& bound) {
  // Collects at once what the stopped script has let go of, without waiting for the next periodic
  // collection.
  luaEnv->FullGc();
  Log::Error("A script of {} was stopped: {}", GetClass().name(), bound);
}

void LuviaBaseManager::OnApplicationQuit() {
  if (!luaEnv || !statics().HasGameStart) return;
  // No scene load is reported to the entry once it is told of the quit.
  engine::Scenes::OnLoaded().Remove(this);
  CallEntry("GameMain.OnApplicationQuit()", kQuit, {});
}

void LuviaBaseManager::SafeDoString(std::string_view scriptContent, bool isLoggingError) {
  SafeCall(scriptContent, {}, isLoggingError);
}

std::optional<std::string> LuviaBaseManager::Require(const std::string& module) {
  const auto results = SafeCall("return require(...)", {module}, true);
  // Nothing means that the module failed to load. `StartGame` keeps this result as `m_entryPath`,
  // so a missing entry also silences `CallEntry`.
  if (!results) return std::nullopt;
  // The loader's name for what it found comes second, but only from the require that loaded it.
  const auto path = results->size() > 1 ? (*results)[1].TryAs<std::string>() : std::nullopt;
  // A module that was loaded before yields no path, and its own name stands in for it.
  return path.value_or(module);
}

void LuviaBaseManager::ReloadScript(const std::string& scriptName) {
  // Scripts that still hold the old module keep using it, and only a later `require` gets the new
  // one. If loading fails, the name stays forgotten.
  SafeCall(kForgetModule, {scriptName}, true);
  Require(scriptName);
}

std::optional<std::vector<Any>> LuviaBaseManager::SafeCall(std::string_view source,
                                                           const std::vector<Any>& arguments,
                                                           bool isLoggingError) {
  // Nothing stands for a missing environment or a failed call, whereas an empty list is a call
  // that succeeded without results.
  if (!luaEnv) return std::nullopt;
  try {
    return luaEnv->Compile(source)->Call(arguments);
  } catch (const engine::Error& error) {
    if (isLoggingError) Log::Error("xLuvia exception : {0}\n {1}", error.what(), error.trace());
    return std::nullopt;
  }
}

void LuviaBaseManager::CallEntry(std::string_view call, std::string_view source,
                                 const std::vector<Any>& arguments) {
  if (!luaEnv) return;
  try {
    luaEnv->Compile(source)->Call(arguments);
  } catch (const engine::Error& error) {
    // Without an entry every call fails, and the require has told why.
    if (m_entryPath) {
      // `call` is the short form for the log, while `source` is the chunk that really ran, with
      // its check for a missing function.
      Log::Error("xLuvia exception : {0}\n {1}\n  in {2} of {3}", error.what(), error.trace(), call,
                 *m_entryPath);
    }
  }
}

void LuviaBaseManager::Describe(ClassBuilder<LuviaBaseManager>& type) {
  // The default belongs to `SafeDoString`: a script that leaves out the second argument gets its
  // errors logged.
  type.Method("Startup", &LuviaBaseManager::Startup)
      .Method("SafeDoString", &LuviaBaseManager::SafeDoString)
      .Defaults({true})
      .Method("ReloadScript", &LuviaBaseManager::ReloadScript)
      .Method("Restart", &LuviaBaseManager::Restart)
      .Method("StartHotfix", &LuviaBaseManager::StartHotfix)
      .Method("StopHotfix", &LuviaBaseManager::StopHotfix);
}

}  // namespace playpen
