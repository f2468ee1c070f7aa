/*
 * Packs small file sets into bundles, opens them from disk or memory and checks what loading,
 * unloading and damage do to the assets. Assets are found by path or bare name within a bundle,
 * while references inside a template are looked up among the open bundles and the built-in
 * resources. The order of opening and unloading therefore decides what a load can find.
 */
#include "engine/asset/asset_bundle.h"
#include "engine/asset/asset_error.h"
#include "engine/asset/bundle_file.h"
#include "engine/asset/bundle_manifest.h"
#include "engine/asset/resources.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "linked.h"

namespace engine {
namespace {

using testing::ElementsAre;

const FileSet kTexts = {
    {"Assets/Zoo/Roar.txt", "roar"}, {"Assets/Zoo/Empty.txt", ""}, {"Assets/Zoo/Purr.txt", "purr"}};
// The first component needs a text from whichever bundle holds kTexts, the second a built-in
// resource that the fixture adds.
const FileSet kLion = {{"Assets/Zoo/Lion.prefab", R"({"components": [
  {"type": "Linked", "words": "Assets/Zoo/Roar.txt", "object": "#"}, {"type": "Linked", "words": "Assets/Resources/Hi.txt"}]})"}};

class Bundles : public AssetTest {
 protected:
  Bundles() { AddResource("Hi.txt", "hi"); }
  Ref<AssetBundle> Open(const FileSet& files) {
    return AssetBundle::LoadFromFile(folder.Write("bundle", EncodeBundle("zoo/a_ab", files)));
  }
  static Ref<AssetBundle> InMemory(const FileSet& files) {
    return AssetBundle::LoadFromMemory(EncodeBundle("b", files));
  }
};

// Opening alone does not notice damage inside an asset's bytes, so each entry is read as well.
void ReadEverything(const std::string& bytes) {
  const BundleFile file = BundleFile::FromBytes(bytes, "test");
  for (const auto& entry : file.entries()) file.Read(entry);
}

TEST(BundleFile, DamageAtAnyByteAndAnyOtherLengthIsNoticed) {
  const std::string intact = EncodeBundle("zoo/a_ab", kTexts);
  ReadEverything(intact);
  // Flips each single bit in turn, then cuts the file off before this byte. Starting at 0 covers
  // the empty file too.
  for (std::size_t i = 0; i < intact.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = intact;
      damaged[i] ^= static_cast<char>(1 << bit);
      EXPECT_THROW(ReadEverything(damaged), AssetError) << "byte " << i;
    }
    EXPECT_THROW(ReadEverything(intact.substr(0, i)), AssetError) << "length " << i;
  }
  EXPECT_THROW(ReadEverything(intact + '\0'), AssetError);
}

TEST_F(Bundles, LoadsByPathOrNameEvenAfterTheFileIsGone) {
  const auto bundle = Open(kTexts);
  io::RemoveFile(folder / "bundle");

  EXPECT_EQ(bundle->name(), "zoo/a_ab");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("assets/zoo/roar.txt")->text(), "roar");
  // Both calls must yield the same object, whether by bare name or by full path.
  EXPECT_EQ(bundle->LoadAsset<Object>("Roar"), bundle->LoadAsset<TextAsset>("Assets/Zoo/Roar.txt"));
  EXPECT_FALSE(bundle->LoadAsset<GameObject>("Assets/Zoo/Roar.txt"));
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Assets/Zoo/Bark.txt"));
  // A missing file and one that is no bundle give null, where a wrong checksum throws.
  EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "bundle"));
  EXPECT_FALSE(AssetBundle::LoadFromFile(folder.Write("page", "<html>")));
}

TEST_F(Bundles, ADamagedAssetSpoilsOnlyItselfUnlessTheWholeIsChecked) {
  std::string bytes = EncodeBundle("a", kTexts);
  const std::uint32_t crc = io::Crc32(bytes);
  EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes, crc));
  // The last byte belongs to Roar, so the bundle still opens without a checksum and Purr still
  // loads. Given the checksum of the intact bytes, opening fails at once.
  bytes.back() = 'x';

  EXPECT_THROW(AssetBundle::LoadFromMemory(bytes, crc), AssetError);
  const auto bundle = AssetBundle::LoadFromMemory(bytes);
  EXPECT_TRUE(bundle->LoadAsset<TextAsset>("Purr"));
  EXPECT_THROW(bundle->LoadAsset<TextAsset>("Roar"), AssetError);
}

TEST_F(Bundles, ReferencesLeadToOtherOpenBundlesAndToBuiltInResources) {
  const auto templates = InMemory(kLion);
  // The bundle with Roar is not open yet. The failed load must leave nothing behind, since the
  // same call succeeds once that bundle is there.
  EXPECT_THROW(templates->LoadAsset<GameObject>("Lion"), AssetError);

  const auto texts = InMemory(kTexts);
  const auto linked = templates->LoadAsset<GameObject>("Lion")->GetComponents<Linked>();
  EXPECT_EQ(linked[0]->words, texts->LoadAsset<TextAsset>("Roar"));
  EXPECT_EQ(linked[1]->words->text(), "hi");
}

TEST_F(Bundles, UnloadingKeepsWhatIsHeldUnlessToldToDestroyIt) {
  const auto texts = InMemory(kTexts);
  const auto templates = InMemory(kLion);
  Ref<Linked> held = templates->LoadAsset<Linked>("Lion");
  const WeakRef<GameObject> lion = held->gameObject();

  // Unload(false) ends the bundle but leaves its loaded template alive and fit to copy.
  // Unload(true) destroys the text as well, so even a held reference to it turns false.
  templates->Unload(false);
  EXPECT_FALSE(templates);
  EXPECT_EQ(Instantiate(held)->words->text(), "roar");
  texts->Unload(true);
  EXPECT_FALSE(held->words);

  held = nullptr;
  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(lion);
}

TEST_F(Bundles, RequestsFinishInALaterFrameWhateverBecomesOfTheirBundle) {
  const auto kept = InMemory(kTexts);
  const auto unloaded = InMemory(kTexts);
  const auto found = kept->LoadAssetAsync("Roar", ClassOf<TextAsset>());
  const auto orphan = unloaded->LoadAssetAsync("Roar", ClassOf<TextAsset>());
  // The request is already under way. It must still finish in the next frame, with no asset, so
  // that nobody waits for it forever.
  unloaded->Unload(false);
  EXPECT_FALSE(found->isDone());

  Step();
  EXPECT_TRUE(found->isDone() && orphan->isDone());
  EXPECT_EQ(found->asset(), kept->LoadAsset<TextAsset>("Roar"));
  EXPECT_FALSE(orphan->asset());
}

TEST_F(Bundles, AManifestTravelsInABundleAndOutlivesIt) {
  const auto bundle =
      AssetBundle::LoadFromMemory(AssetBundleManifest::EncodeAsBundle({{"b", "B1", {"a"}}, {"a", "A1"}}));
  const auto manifest = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
  // The manifest has been loaded and no longer needs its bundle. It keeps the order given, "b"
  // before "a", and answers an unknown name with an empty hash.
  bundle->Unload(false);

  EXPECT_THAT(manifest->GetAllAssetBundles(), ElementsAre("b", "a"));
  EXPECT_THAT(manifest->GetAllDependencies("b"), ElementsAre("a"));
  EXPECT_EQ(manifest->GetAssetBundleHash("a"), "A1");
  EXPECT_EQ(manifest->GetAssetBundleHash("c"), "");
}

}  // namespace
}  // namespace engine
