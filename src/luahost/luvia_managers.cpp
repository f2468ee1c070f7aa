#include "luahost/luvia_managers.h"

#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "engine/asset/resources.h"
#include "engine/asset/text_asset.h"
#include "engine/core/text.h"
#include "foundation/settings.h"
#include "luahost/game_manager.h"

namespace playpen {
namespace {

using engine::TextAsset;

constexpr const char* kScriptExtension = ".lua.txt";
constexpr std::string_view kEntryModule = "GameMain";

struct ContainerScripts {
  std::string folder = "Assets/MainApp/LuaScripts/";
};

Ref<TextAsset> BuiltInScript(const std::string& modulePath) {
  return engine::Resources::Load<TextAsset>(LuviaBaseManager::frameworkPathFolder + modulePath + ".lua");
}

std::optional<std::string> BytesOf(const Ref<TextAsset>& script, const std::string& filepath) {
  if (script) return script->bytes();
  Log::Error("Load lua script error with all paths:{}", filepath);
  return std::nullopt;
}

/// Until the sub-game bundles serve the game, the main app would stand in for each of the game's scripts, and
/// the game's environment would run the container's.
bool CanReadGameScripts() {
  if (!UsesBundles(ResourcesManager::LoadPattern()->ResourcesLoadPatternEnum())) return true;
  const auto bundles = AssetBundleSubGameManager::ExistingInstance();
  return bundles && bundles->IsReady &&
         bundles->GamePackName == text::ToLower(LuviaManager::CurrentGameFolder());
}

/// While the pack cannot be read, only a built-in copy of the script is taken.
Ref<TextAsset> GameScript(const std::string& path) {
  if (CanReadGameScripts()) return ResourcesManager::Load<TextAsset>(path, false);
  if (!UsesBuiltIn(ResourcesManager::LoadPattern()->ResourcesLoadPatternEnum())) return nullptr;
  return ResourcesManager::LoadResources<TextAsset>(path);
}

/// A loader as scripts call it: the rewritten name comes back as a second result.
template <auto Loader>
std::optional<std::string> LoadForScript(const std::string& module, std::string& filepath) {
  filepath = module;
  return Loader(filepath);
}

/// The loader that an environment asks. It answers as `CustomLoader` does, but names the chunk by the
/// script's path in the project, since the rewritten name is the same for the main app's "CommonMain" and
/// every game's.
template <auto Find>
std::optional<std::string> LoadUnderProjectPath(std::string& filepath) {
  const Ref<TextAsset> script = Find(filepath);
  if (script && !script->path().empty()) filepath = script->path();
  return BytesOf(script, filepath);
}

Ref<TextAsset> FindContainerScript(std::string& filepath) {
  filepath = text::Replace(filepath, ".", "/");
  if (auto builtIn = BuiltInScript(filepath)) return builtIn;

  filepath += kScriptExtension;
  auto script = ResourcesManager::Load<TextAsset>(LuviaManagerMain::containerPathFolder() + filepath, true);
  return script ? script : ResourcesManager::Load<TextAsset>(filepath, true);
}

/// The running game's own entry, asked of its pack alone: the main app stands in for what a game lacks.
Ref<TextAsset> GameEntry() {
  const std::string path = GameEntryPath(LuviaManager::CurrentGameFolder());
  const LoadPatternEnum pattern = ResourcesManager::LoadPattern()->ResourcesLoadPatternEnum();
  Ref<TextAsset> script;
  if (UsesBundles(pattern) && CanReadGameScripts())
    script = AssetBundleSubGameManager::Instance()->LoadAsset<TextAsset>(path);
  return script || !UsesBuiltIn(pattern) ? script : ResourcesManager::LoadResources<TextAsset>(path);
}

Ref<TextAsset> FindGameScript(std::string& filepath) {
  const std::string modulePath = text::Replace(filepath, ".", "/");
  filepath = modulePath + kScriptExtension;
  if (modulePath == kEntryModule) return GameEntry();

  auto script = GameScript(LuviaManager::gamePathFolder() + filepath);
  if (!script) script = BuiltInScript(modulePath);
  return script ? script : GameScript(filepath);
}

}  // namespace

std::string GameEntryPath(const std::string& game) {
  return fmt::format("Assets/Game/{}/LuaScripts/{}{}", game, kEntryModule, kScriptExtension);
}

std::string& LuviaManagerMain::containerPathFolder() {
  return Slot<ContainerScripts>().folder;
}

std::optional<std::string> LuviaManagerMain::CustomLoader(std::string& filepath) {
  return BytesOf(FindContainerScript(filepath), filepath);
}

engine::LuaEnv::Loader LuviaManagerMain::GetCustomLoader() const {
  return &LoadUnderProjectPath<&FindContainerScript>;
}

void LuviaManagerMain::Describe(ClassBuilder<LuviaManagerMain>& type) {
  DescribeHost(type);
  type.StaticField("containerPathFolder", &containerPathFolder)
      .Static("CustomLoader", &LoadForScript<&CustomLoader>);
}

void LuviaManager::Init() {
  if (ResourcesManager::GAME_FOLDER().empty()) ResourcesManager::SetGameFolderName(Settings()->GameName);
  CurrentGameFolder() = ResourcesManager::GAME_FOLDER();
  LuviaBaseManager::Init();
}

void LuviaManager::InitLuaEnv() {
  m_lacksGamePack = !CanReadGameScripts();
  LuviaBaseManager::InitLuaEnv();
}

// Without its pack the loader finds none of the game's scripts, and says so itself; a damaged bundle that
// holds the entry has been named already, and the entry itself is not what is missing.
bool LuviaManager::CanStartGame() {
  if (m_lacksGamePack || GameEntry()) return true;
  const auto pack = AssetBundleSubGameManager::Instance();
  if (pack && pack->IsAssetInUnreadableBundle(GameEntryPath(CurrentGameFolder()))) return false;
  Log::Error("The game \"{}\" cannot start without its own {}", CurrentGameFolder(),
             GameEntryPath(CurrentGameFolder()));
  return false;
}

void LuviaManager::OnMemoryBoundPassed(const std::string& bound) {
  const std::string game = CurrentGameFolder();
  Log::Error("The game \"{}\" goes back to the menu: {}", game, bound);
  Dispose();
  QuitGame();
  if (const auto manager = GameManager::ExistingInstance()) manager->TellGameStopped(game);
}

std::optional<std::string> LuviaManager::CustomLoader(std::string& filepath) {
  return BytesOf(FindGameScript(filepath), filepath);
}

engine::LuaEnv::Loader LuviaManager::GetCustomLoader() const {
  return &LoadUnderProjectPath<&FindGameScript>;
}

Routine LuviaManager::RestartGame() {
  if (CurrentGameFolder() != ResourcesManager::GAME_FOLDER() || m_lacksGamePack) {
    CurrentGameFolder() = ResourcesManager::GAME_FOLDER();
    StopHotfix();
    Dispose();
    while (!AssetBundleSubGameManager::Instance()->WaitForLaunch()) co_await NextFrame();
    if (!GetLuaEnv()) BuildEnvironment();  // Another restart may have been waiting too.
  }
  co_await NextFrame();
}

void LuviaManager::QuitGame() {
  CurrentGameFolder().clear();
  StopPerFrameCalls();
}

void LuviaManager::Describe(ClassBuilder<LuviaManager>& type) {
  DescribeHost(type);
  type.Static("CustomLoader", &LoadForScript<&CustomLoader>)
      .Method("RestartGame", &LuviaManager::RestartGame)
      .Method("QuitGame", &LuviaManager::QuitGame);
}

}  // namespace playpen
