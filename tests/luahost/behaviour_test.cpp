/*
 * Tests the component that binds a Lua class to a game object: its life cycle, injected values,
 * contact events and promise adapters. Bind instantiates an object whose component runs a given
 * script, and the script notes each hook it receives. TakeCalls then hands over the notes from one
 * Lua environment, and the tests compare their order. Faulty scripts must leave the component
 * without a table, and a component must fall silent once its environment has been replaced.
 */
#include "engine/asset/resources.h"
#include "engine/render/texture.h"
#include "lua_host_test.h"
#include "luahost/contact_forwarders.h"

namespace playpen {
namespace {

/// Its instances inherit a function for every hook, which notes the call.
constexpr const char* kToy = R"(
  own = true
  local Toy = {}
  Toy.__index = Toy
  function Toy.New() return setmetatable({ seen = size and size.intValue }, Toy) end
  for hook in ([[Awake Start OnEnable OnDisable OnDestroy Delete Wave OnApplicationFocus
                 ApplicationDidEnterBackground ApplicationWillEnterForeground]]):gmatch('%S+') do
    Toy[hook] = function(self) assert(self.this == this); note(hook) end
  end
  return Toy)";

class Behaviours : public LuaHostTest {
 protected:
  // The script has to be in place before the game is installed and played. Taking the calls at the
  // end discards those of the start-up, so each test sees only its own.
  void SetUp() override {
    LuaHostTest::SetUp();
    Script("Game/Ark", "Toy", kToy);
    Install();
    Play("Ark");
    TakeCalls(Game());
  }

  // The text in more is put inside the component's braces, right after the script path. It can add
  // fields, or begin with "}" to close the component and append others.
  Ref<GameObject> Bind(std::string_view source, std::string_view more = "",
                       const char* type = "LuaBehaviour") {
    const std::string path = fmt::format("Toy{}.lua.txt", ++m_scripts);
    AddResource(path, source);
    return InstantiateJson(fmt::format(
        R"({{"name": "Toy", "components": [{{"type": "{}", "luaScript": "Assets/Resources/{}" {}}}]}})", type,
        path, more));
  }

 private:
  // Gives each bound script a path of its own. The first one is Toy1, and the messages expected
  // for faulty scripts rely on that numbering.
  int m_scripts = 0;
};

TEST_F(Behaviours, TheObjectsLifeReachesTheInstance) {
  const auto toy = Bind(kToy);
  EXPECT_EQ(TakeCalls(Game()), "Awake OnEnable");
  // Awake and OnEnable already ran while the object was made; Start waits for this first step.
  Step();
  toy->SendMessage("ApplicationDidEnterBackground");
  toy->SendMessage("ApplicationWillEnterForeground");
  // The argument names the function to call. A name the script lacks is passed over without a
  // note.
  toy->SendMessage("AnimationCallback", {"Wave"});
  toy->SendMessage("AnimationCallback", {"Missing"});
  Destroy(toy);
  Step();
  EXPECT_EQ(
      TakeCalls(Game()),
      "Start ApplicationDidEnterBackground ApplicationWillEnterForeground Wave OnDisable Delete OnDestroy");
  // The script's global assignment stays in its own environment and does not leak into the game's.
  EXPECT_EQ(Game().Text("own"), "nil");

  TakeCalls(Container());
  // This type runs its script in the container's environment, so the notes are found there.
  Bind(kToy, "", "LuaBehaviourMain");
  EXPECT_EQ(TakeCalls(Container()), "Awake OnEnable");
}

TEST_F(Behaviours, InjectionsReachTheScriptAndTheInstanceAndTheScenesWin) {
  Bind(kToy, R"(, "sceneInjections": "#",
    "injections": [{"name": "size", "intValue": 1}, {"name": "me", "valueType": "ObjectValue", "objValue": "#"}]},
    {"type": "SceneInjections", "variables": [{"name": "size", "intValue": 2}])");
  auto lua = Game();
  lua.Run("toy = GameObject.Find('Toy'):GetComponent(LuaBehaviour):GetTable()");
  // The scene's 2 wins over the component's own 1. The field seen was filled while New ran, so the
  // injections have to reach the script before the instance is made.
  EXPECT_EQ(lua.Text("toy.seen, toy.size.intValue, toy.me.objValue.name"), "2, 2, Toy");
  EXPECT_TRUE(lua.Eval<bool>("toy.me.valueType == Injection.ValueType.ObjectValue"));
}

TEST_F(Behaviours, SetScriptStartsOneScriptOnce) {
  auto lua = Game();
  // A path that leads nowhere is only logged and does not use up the one chance to set a script.
  lua.Run("toy = GameObject():AddComponent(LuaBehaviour); toy:SetScript('Nothing')");
  EXPECT_TRUE(log.Has("your script path is error!please check filepath : Nothing"));
  lua.Run("toy:SetScript('LuaScripts/Toy.lua.txt'); toy:SetScript('LuaScripts/GameMain.lua.txt')");
  Step();
  // The second script is refused, so a single Awake and Start are noted. OnEnable is missing, as
  // the object was already active before it had a script.
  EXPECT_EQ(TakeCalls(lua), "Awake Start");
  EXPECT_TRUE(log.Has("the script was setup!Don't set again"));
}

TEST_F(Behaviours, AFaultyScriptLeavesItUnbound) {
  const std::pair<const char*, const char*> cases[] = {
      {"local nothing",
       "Not table returned! :Toy  ->  Assets/Resources/Toy1.lua.txt: a behaviour script must return its "
       "class table"},
      {"return 5",
       "Assets/Resources/Toy2.lua.txt: a behaviour script must return its class table, with a function"},
      {"return { New = print }",
       "Assets/Resources/Toy3.lua.txt: the \"New\" of its class must return the instance"},
      {"return { New = function() error('broken') end }", "Assets/Resources/Toy4.lua.txt:1: broken"},
  };
  // The cases must keep their order, because each message names the file that Bind numbered for
  // it. Clearing the log stops an earlier message from passing for this one.
  for (const auto& [source, message] : cases) {
    log.Clear();
    const auto toy = Bind(source);
    Step();
    EXPECT_TRUE(log.Has(message)) << source;
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    EXPECT_FALSE(toy->GetComponent<LuaBehaviour>()->GetTable());
  }
}

TEST_F(Behaviours, OneThatOutlivesItsEnvironmentIsInert) {
  const auto toy = Bind(kToy);
  // Playing another game replaces the environment the toy was bound in. Neither the message nor
  // its destruction may reach the old instance, so no Wave, OnDisable or OnDestroy is noted.
  Play("Barn");
  toy->SendMessage("AnimationCallback", {"Wave"});
  Destroy(toy);
  Step();
  EXPECT_EQ(TakeCalls(Game()), "Start");
}

TEST_F(Behaviours, ContactsReachTheFunctionsThatTheScriptHas) {
  // The class has none of the contact functions, so no forwarder is added for it.
  EXPECT_FALSE(Bind(kToy)->GetComponent<LuaBehaviourMessageBase>());
  TakeCalls(Game());
  InstantiateJson(
      R"({"name": "Hoop", "position": [0, -2], "components": [{"type": "BoxCollider2D", "isTrigger": true}]})");
  InstantiateJson(R"({"name": "Floor", "position": [0, -5], "components": [{"type": "BoxCollider2D"}]})");
  // The toy falls from height 0 through the hoop at -2 onto the floor at -5, which fixes the order
  // of the two notes. The instance has exactly two contact functions, hence the two forwarders
  // counted below.
  const auto toy = Bind(R"(return { New = function() return {
      OnTriggerExit2D = function(self, other) note('left ' .. other.name) end,
      OnCollisionEnter2D = function(self, hit) note('hit ' .. hit.gameObject.name) end } end })",
                        R"(}, {"type": "BoxCollider2D"}, {"type": "Rigidbody2D")");
  Advance(2);
  EXPECT_EQ(toy->GetComponents<LuaBehaviourMessageBase>().size(), 2u);
  EXPECT_EQ(Game().Text("calls[#calls - 1], calls[#calls]"), "left Hoop, hit Floor");
}

TEST_F(Behaviours, PromiseAdaptersHandOverTheWantedKindOrReject) {
  auto lua = Game();
  lua.Set("toy", Bind(kToy));
  lua.Set("picture", engine::Resources::Load<engine::Texture2D>("ad"));
  // Resolves a promise with the value, applies the adapter and records either what its callback
  // got or the message of the rejection. The assertion checks that the original value, not the
  // converted one, is passed on to the next Then.
  lua.Run(R"(shelf = GameObject('Shelf')
    function try(adapter, value, ...)
      local promise, outcome = PromiseOrrin(function(resolve) resolve(value) end), ''
      promise[adapter](promise, function(got) outcome = tostring(got) end, ...)
        :Then(function(loaded) assert(loaded == value) end)
        :Catch(function(message) outcome = message end)
      return outcome
    end)");
  // An object is accepted where the wanted component can be found on it, as Toy is for its
  // transform; Shelf has no LuaBehaviour and is rejected. The copy is placed below the shelf,
  // which raises its child count to 1. In the array an unsuitable item becomes nil and keeps its
  // place.
  const std::pair<const char*, const char*> cases[] = {
      {"try('ToTexture2D', picture)", "ad (Texture2D)"},
      {"try('ToTransform', toy)", "Toy (Transform)"},
      {"try('ToLuaBehaviour', toy)", "Toy (LuaBehaviour)"},
      {"try('ToGameObjectInstantiate', toy, shelf.transform), shelf.transform.childCount",
       "Toy (GameObject), 1"},
      {"try('ToGameObject', picture)", "vlaue is ad (Texture2D)"},
      {"try('ToLuaBehaviour', shelf)", "vlaue is Shelf (GameObject)"},
      {"try('ToGameObjectInstantiate', nil)", "vlaue is "},
      {"table.unpack(LuaExtensions.ToTextureArray{toy, picture})", "nil, ad (Texture2D)"},
  };
  for (const auto& [expressions, text] : cases) EXPECT_EQ(lua.Text(expressions), text) << expressions;

  // A failed load has to pass through the adapter to Catch, so its message is noted and print is
  // never called.
  lua.Run("ResourcesManager.LoadByRelativePathPromise('None.prefab'):ToGameObject(print):Catch(note)");
  Advance(1);
  EXPECT_THAT(TakeCalls(lua), testing::HasSubstr(".prefab"));
  // The errors logged by this load are expected and are taken off the log.
  log.TakeErrors();
}

}  // namespace
}  // namespace playpen
