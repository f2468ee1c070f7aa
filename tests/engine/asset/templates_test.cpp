/*
 * Writes templates as JSON, loads or instantiates them and checks the trees, references and error
 * messages that result. A reference beginning with "#" is looked up in the tree of the file that
 * states it, and one beginning with a path leads to the loaded asset itself. Most tests build on
 * the Lion template and the Roar text that the fixture adds.
 */
#include "engine/asset/importer.h"
#include "engine/asset/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "linked.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Templates : public AssetTest {
 protected:
  // The text starts with a UTF-8 byte order mark, which must not show up in text(). In Lion the
  // root refers to both children, and Mane refers back to the root through a bare "#".
  Templates() {
    AddResource("Roar.txt", "\xEF\xBB\xBFroar");
    AddResource("Lion.prefab", R"({"scale": [2, 2],
      "components": [{"type": "Linked", "count": 4, "size": [3, 4], "object": "#Tail", "other": "#Mane"}],
      "children": [{"name": "Tail"}, {"name": "Mane", "components": [{"type": "Linked", "object": "#"}]}]})");
  }
};

TEST_F(Templates, BuildsTheTreeAndLeadsReferencesToTheCopy) {
  const auto root =
      InstantiateJson(R"({"name": "Den", "position": [1, 2, 3], "rotation": [0, 0, 90], "layer": "UI",
    "components": [{"type": "Linked", "object": "#A/B", "part": "#A/B:Linked", "other": "Assets/Resources/Lion.prefab#Mane",
                    "words": "assets/resources/ROAR.txt"}],
    "children": [{"name": "A", "active": false, "children": [{"name": "B", "tag": "Cub", "components": [{"type": "Linked"}]}]}]})");
  const auto linked = root->GetComponent<Linked>();
  const auto cub = root->transform()->Find("A/B")->gameObject();

  EXPECT_EQ(root->name(), "Den");
  // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the position adds (1, 2, 3).
  EXPECT_THAT(root->transform()->TransformPoint({1, 0, 0}), test::Near(Vector3(1, 3, 3)));
  // The layer is stated on the root alone and passes down to the children.
  EXPECT_EQ(cub->layer(), Layers::kUI);
  EXPECT_EQ(cub->tag(), "Cub");
  EXPECT_FALSE(cub->activeInHierarchy());
  EXPECT_EQ(linked->object, cub);
  EXPECT_EQ(linked->part, cub->GetComponent<Linked>());
  EXPECT_EQ(linked->words->text(), "roar");
  // A reference into another file reaches the template, not a copy of it, so Mane's object is the
  // very Lion that Load returns.
  EXPECT_EQ(linked->other->object, Resources::Load<GameObject>("Lion"));
}

TEST_F(Templates, AVariantChangesAddsAndRemovesOnlyWhatItStates) {
  const auto cub = InstantiateJson(R"({"extends": "Assets/Resources/Lion.prefab", "layer": 9,
    "components": [{"type": "Linked", "size": {"y": 9}}, {"type": "Linked", "object": "#Bow"}],
    "children": [{"name": "Bow"}, {"name": "Mane", "remove": true}, {"name": "Tail", "position": [5, 0]}]})");
  // The first component is merged with the inherited one: only size.y is stated, so the count 4
  // and size.x 3 remain. The second has no counterpart and is added. Removing Mane clears the
  // reference to it, and Tail at 5 lies at 10 under the inherited scale of 2. Inherited children
  // come before new ones, which puts Bow at index 1.
  const auto linked = cub->GetComponents<Linked>();

  ASSERT_EQ(linked.size(), 2u);
  EXPECT_EQ(linked[0]->count, 4);
  EXPECT_EQ(linked[0]->size, Vector2(3, 9));
  EXPECT_FALSE(linked[0]->other);
  EXPECT_EQ(linked[0]->object->transform()->position().x, 10);
  EXPECT_EQ(linked[0]->object->layer(), 9);
  EXPECT_EQ(linked[1]->object->transform(), cub->transform()->GetChild(1));
  EXPECT_EQ(cub->transform()->childCount(), 2);
  EXPECT_EQ(Resources::Load<Linked>("Lion")->size, Vector2(3, 4));
}

TEST_F(Templates, ANestedTemplateKeepsItsReferencesWithinItself) {
  const auto pride = InstantiateJson(R"({"children": [{"extends": "Assets/Resources/Lion.prefab"},
    {"name": "Cub", "extends": "Assets/Resources/Lion.prefab", "components": [{"type": "Linked", "part": "#Lion"}]}]})");
  // Cub's inherited "#Tail" and "#Mane" stay within Cub, although its sibling has children of the
  // same names. "#Lion" is stated in the outer text and so finds the sibling, which takes its name
  // from the file.
  const auto cub = pride->transform()->Find("Cub");

  EXPECT_EQ(cub->GetComponent<Linked>()->object->transform()->parent(), cub);
  EXPECT_EQ(cub->GetComponent<Linked>()->other->object, cub->gameObject());
  EXPECT_EQ(cub->GetComponent<Linked>()->part, pride->transform()->GetChild(0));
}

TEST_F(Templates, TwoTemplatesMayReferToEachOther) {
  AddResource("Hen.prefab",
              R"({"components": [{"type": "Linked", "other": "Assets/Resources/Egg.prefab"}]})");
  AddResource("Egg.prefab",
              R"({"components": [{"type": "Linked", "other": "Assets/Resources/Hen.prefab"}]})");
  Resources::Load<Linked>("Hen");
  const auto egg = Resources::Load<Linked>("Egg");
  // Hen is held by nothing but Egg's reference, and that has to be enough to keep it.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(egg->other->other, egg);
}

TEST_F(Templates, AFaultIsOneMessageWithTheFileAndThePlace) {
  AddResource("Base.prefab", R"({"components": [{"type": "Linked", "count": "many"}]})");
  const std::pair<std::string, std::string> cases[] = {
      {"[]", "expected an object, found []"},
      {"{\n\"name\" 1}", "parse error at line 2"},
      {R"({"children": [{"postion": 1}]})", "children[0].postion: an object has no such field"},
      {R"({"children": [{"name": "Cub", "postion": 1}]})",
       "children[0].postion (\"Cub\"): an object has no such field"},
      {R"({"children": [{"name": "Den", "children": [{"name": "Cub", "components": [{"type": "Linked", "other": "#X"}]}]}]})",
       "children[0].children[0].components[0].other (\"Cub\"): no Linked at #X"},
      {R"({"children": [{"extends": "Assets/Resources/Lion.prefab", "components": [{"type": "Linked", "cont": 1}]}]})",
       "children[0].components[0].cont (\"Lion\"): Linked has no such field"},
      {R"({"children": {}})", "children: expected an array"},
      {R"({"layer": 32})", "layer: expected one of the 32 layers"},
      {R"({"components": [{}]})", "components[0]: expected an object with a \"type\""},
      {R"({"components": [{"type": "Lnked"}]})", "components[0].type: unknown type \"Lnked\""},
      {R"({"components": [{"type": "Vector3"}]})", "components[0]: Vector3 is not a component"},
      {R"({"components": [{"type": "Linked", "cont": 1}]})", "components[0].cont: Linked has no such field"},
      {R"({"components": [{"type": "Linked", "other": "#X"}]})", "components[0].other: no Linked at #X"},
      {R"({"components": [{"type": "Linked", "words": "Assets/X.txt"}]})",
       "components[0].words: no file Assets/X.txt"},
      {R"({"components": [{"type": "Linked", "object": "Assets/Resources/Roar.txt"}]})",
       "components[0].object: Assets/Resources/Roar.txt is no GameObject"},
      {R"({"children": [{"name": "X", "remove": true}]})", "children[0]: nothing like it is inherited"},
      {R"({"children": [{"extends": "Assets/Resources/Bad.prefab"}]})",
       "children[0].extends: Assets/Resources/Bad.prefab extends itself"},
      {R"({"extends": "Assets/Resources/Base.prefab"})",
       "Assets/Resources/Base.prefab: components[0].count: expected"},
  };
  // Adding the file again under the same path replaces its text, so each pass loads the new case.
  // The message begins with the file and the place, followed by the name of the object if it has
  // one; the rest is left open. A fault in an extended file names both files, the extending one
  // first.
  for (const auto& [text, message] : cases) {
    Resources::AddFile("Bad.prefab", text);
    EXPECT_FALSE(Resources::Load<GameObject>("Bad"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(testing::StartsWith("Assets/Resources/Bad.prefab: " + message)));
  }
}

TEST_F(Templates, TheRootsOfASceneMayReferToEachOther) {
  AddResource("Scenes/Savanna.scene", R"({"children": [{"name": "Sun"},
    {"extends": "Assets/Resources/Lion.prefab", "components": [{"type": "Linked", "object": "#Sun"}]}]})");
  // The scene is found by its bare name in any case, but keeps the spelling of its file. A frame
  // has to pass before its objects are looked for.
  Scenes::Load(Resources::LoadScene("savanna"));
  Step();

  EXPECT_EQ(Scenes::Active()->name(), "Savanna");
  EXPECT_EQ(GameObject::Find("/Lion")->GetComponent<Linked>()->object, GameObject::Find("/Sun"));
  EXPECT_FALSE(Resources::LoadScene("Tundra"));
}

struct Menu : Object {
  Ref<TextAsset> words;
  static void Describe(ClassBuilder<Menu>& type) { type.Field("words", &Menu::words); }
};

// Settings for the .dots importer, read from the .meta file beside the asset.
struct Repeats {
  int times = 1;
  static void Describe(ClassBuilder<Repeats>& type) { type.Field("times", &Repeats::times); }
};

TEST_F(Templates, TheTypeChoosesAmongFilesOfOneNameAndAmongImportersOfOneFile) {
  Register<Menu>();
  RegisterImporter<TextAsset>({".dots"}, [](const AssetFile& file) {
    return New<TextAsset>(file.ReadBytes() + std::string(file.Settings<Repeats>().times, '.'));
  });
  RegisterImporter<Menu>({".dots"}, [](const AssetFile& file) {
    auto menu = New<Menu>();
    // As must hand out the shared TextAsset instead of importing a second one, as the comparison
    // with Load<Object> below shows.
    menu->words = file.As<TextAsset>();
    return menu;
  });
  AddResource("Roar.asset", R"({"type": "Menu", "words": "Assets/Resources/Roar.txt"})");
  AddResource("Soup.dots", "soup");
  AddResource("Soup.dots.meta", R"({"times": 3})");

  // Two files are called Roar, and the requested type picks between them. Soup is one file with
  // two importers, and a plain Object request gets its text. The settings add three dots: "soup"
  // becomes "soup...".
  EXPECT_EQ(Resources::Load<Menu>("roar")->words, Resources::Load<TextAsset>("Roar"));
  EXPECT_EQ(Resources::Load<Menu>("Soup")->words, Resources::Load<Object>("Soup"));
  EXPECT_EQ(Resources::Load<TextAsset>("Soup")->text(), "soup...");
  EXPECT_EQ(Resources::Load<TextAsset>("Soup")->name(), "Soup");
  EXPECT_FALSE(Resources::Load<GameObject>("Roar"));
}

TEST_F(Templates, UnusedAssetsGoButATemplateStaysWhileAnyPartOfItIsHeld) {
  const WeakRef<TextAsset> roar = Resources::Load<TextAsset>("Roar");
  const WeakRef<GameObject> lion = Resources::Load<GameObject>("Lion");
  // Holds a component of a child only. That must keep the whole template, since Mane refers to its
  // root, while Roar, which nothing refers to, goes.
  Ref<Linked> mane = lion.get()->GetComponent<Linked>()->other;

  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(roar);
  EXPECT_TRUE(lion && mane);

  mane = nullptr;
  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(lion);
  // An unloaded template is built anew when it is asked for again.
  EXPECT_TRUE(Resources::Load<GameObject>("Lion"));
}

}  // namespace
}  // namespace engine
