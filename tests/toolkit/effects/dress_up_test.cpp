/*
 * Dresses a skeleton doll through its attachment, skin and cloth components and checks the result
 * in pixels on a 400 x 400 screen. OnDoll puts the component beside an animated skeleton, the test
 * changes a slot's texture, and Shown runs a frame and measures where a colour appears. With the
 * skeleton's scale of 0.01 and the object's of 100, one skeleton unit is one pixel, counted from
 * the screen's centre at (200, 200). A colour that shows on hat and shirt together is measured as
 * one rectangle around both.
 */
#include "picture_test.h"
#include "support/lua.h"
#include "toolkit/effects/dress_up/attachment_change.h"
#include "toolkit/effects/dress_up/cloth_render.h"
#include "toolkit/effects/dress_up/skin_change.h"
#include "toolkit/effects/players/skeleton_animation_ex.h"

namespace playpen {
namespace {

using engine::kWhite;
using engine::SkeletonView;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::NearRect;
using test::PlainTexture;
using testing::HasSubstr;

using DressUp = PictureTest;

TEST_F(DressUp, ASwappedAttachmentStretchesAWholeTextureOverItsShape) {
  const auto change = OnDoll<SprelAttachmentChange>();
  const auto doll = change->GetComponent<SkeletonView>();
  const auto wear = [&](const char* slot, Ref<engine::Texture> texture) {
    change->ChangeTexture(doll->skeleton(), doll, slot, texture);
  };
  // The doll has no slot "tail", and its slot "empty" holds no attachment. Red must then be found
  // in the shirt's lower left quarter alone, which shows that neither call drew anything.
  wear("tail", PlainTexture(kRed));
  wear("empty", PlainTexture(kRed));
  wear("shirt", test::QuarteredTexture());
  EXPECT_THAT(Shown(kRed), NearRect({180, 180, 20, 20}));
  EXPECT_THAT(Shown(kBlue), NearRect({180, 200, 20, 20}));

  wear("hat", nullptr);
  wear("shirt", nullptr);
  EXPECT_THAT(Shown(kWhite), NearRect(kShirt));
  change->UpdateRenderQuene(3100);
  wear("hat", test::QuarteredTexture());
  EXPECT_THAT(Shown(kGreen), NearRect({200, 280, 20, 10}));
  EXPECT_EQ(doll->skeleton()->FindSlot("hat")->attachment->region->material->renderQueue(), 3100);
}

TEST_F(DressUp, ScriptsDressSeveralSlotsAndMustBringEnoughSprites) {
  test::Lua lua;
  const auto first = OnDoll<SprelAttachmentChange>();
  lua.Set("first", first);
  lua.Set("second", first->gameObject()->AddComponent<SprelAttachmentChange2>());
  lua.Set("red", test::PlainSprite(kRed, 32, 32));
  lua.Set("green", test::PlainSprite(kGreen));
  lua.Run("doll = first:GetComponent('AnimatedSkeleton')");
  // One sprite for two slots is an error, and no red may show afterwards, so the call has to fail
  // before it dresses the hat.
  EXPECT_THAT(lua.ErrorOf("first:ChangeTexture(doll.Skeleton, doll, {'hat', 'shirt'}, {red})"),
              HasSubstr("as many sprites"));
  EXPECT_THAT(lua.ErrorOf("second:ChangeTexture(doll, {'hat', 'shirt'}, {red})"),
              HasSubstr("as many sprites"));
  EXPECT_TRUE(Shown(kRed).isEmpty());
  lua.Run(
      "second:ChangeTexture(doll, {'hat'}, {red}); first:ChangeTexture(doll.Skeleton, doll, {'shirt'}, "
      "{green})");
  EXPECT_THAT(Shown(kRed), NearRect(kHat));
  EXPECT_THAT(Shown(kGreen), NearRect(kShirt));
}

TEST_F(DressUp, APrivateSkinOutlastsTheSetupPoseAndComesOffCleanly) {
  const auto change = OnDoll<SprelAttachmentChange2>();
  SkeletonView& doll = *change->GetComponent<SkeletonView>();
  change->ChangeTexture(doll, "hat", PlainTexture(kRed, 32, 32), 8, 0, false);
  change->ChangeTexture(doll, "shirt", PlainTexture(kGreen), 8, 0, true);
  change->ChangeTexture(doll, "shirt", PlainTexture(kBlue), 8, 1, false);
  EXPECT_TRUE(log.Has("Not attachment found for slot: shirt"));
  doll.ClearState();
  EXPECT_THAT(Shown(kRed), NearRect(kHat));
  EXPECT_THAT(Shown(kGreen), NearRect(kShirt));

  change->ChangeTexture(doll, "hat", nullptr, 8, 0, false);
  Step();
  doll.ClearState();
  EXPECT_THAT(Shown(kWhite), NearRect(kHat));
}

TEST_F(DressUp, TheMaskAppliesToAllMaterialsAndPremultiplyingToTheSpriteShaderOnly) {
  const auto change = OnDoll<SprelAttachmentChange2>();
  SkeletonView& doll = *change->GetComponent<SkeletonView>();
  const auto materialOf = [&](const char* slot) {
    return doll.skeleton()->FindSlot(slot)->attachment->region->material;
  };
  change->ChangeTexture(doll, "hat", PlainTexture(kRed), 8, 0, true);
  // Set between the two calls, so the hat's material is made without it and the shirt's with the
  // sprite shader. Of the two, the shirt's is the one expected to have 1 and the keyword.
  change->sourceMaterial = New<engine::Material>(engine::Shader::Find("Sprel/Sprite/Unlit"));
  change->ChangeTexture(doll, "shirt", PlainTexture(kRed), 3, 0, true);
  EXPECT_EQ(materialOf("hat")->GetInt("_SrcBlend"), 5);
  EXPECT_EQ(materialOf("shirt")->GetInt("_SrcBlend"), 1);
  EXPECT_TRUE(materialOf("shirt")->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_TRUE(Shown(kRed).isEmpty());  // Nothing has written the stencil that both now compare with.
}

TEST_F(DressUp, AMarkerTakesThePicturesSizeAndATrimmedPictureItsPlace) {
  const auto change = OnDoll<SprelAttachmentChange2>();
  const auto doll = change->GetComponent<SkeletonView>();
  // The bald skin's hat is the 4 x 4 region "dot". A 60 x 30 picture is not squeezed into it but
  // centred on the slot at (200, 290), hence 200 - 30 = 170 and 290 - 15 = 275.
  change->ChangeSkin(doll, "bald", false, true);
  change->ChangeTexture(*doll, "hat", PlainTexture(kRed, 60, 30), 8, 0, false);
  EXPECT_THAT(Shown(kRed), NearRect({170, 275, 60, 30}));

  const auto data = New<DynamicAssetData>();
  data->path = Ship("Bow", kGreen, 30, 10);
  data->trimInfo = New<TrimInfo>();
  // The untrimmed 100 x 100 picture would span (150, 240) to (250, 340) around the slot, and the
  // trim offset (60, 20) puts the part that is left at (210, 260).
  data->trimInfo->originWidth = data->trimInfo->originHeight = 100;
  data->trimInfo->trimRect = {60, 20, 30, 10};
  change->ChangeTexture2(*doll, "hat", *data, 8, 0);
  Advance(3);
  EXPECT_THAT(Shown(kGreen), NearRect({210, 260, 30, 10}));
}

TEST_F(DressUp, ChangingTheSkinCarriesTheClothesOfThisDollOnly) {
  const auto change = OnDoll<SprelAttachmentChange2>();
  const auto doll = change->GetComponent<SkeletonView>();
  change->ChangeTexture(*doll, "shirt", PlainTexture(kGreen), 8, 0, false);
  change->ChangeSkin(doll, "unknown", true, true);
  change->ChangeSkin(doll, "bald", true, false);
  EXPECT_THAT(Shown(kGreen), NearRect(kShirt));
  EXPECT_THAT(Shown(kWhite), NearRect({198, 288, 4, 4}));
  // Slot 1 is the shirt. The asset's own skin must stay without the green attachment, since other
  // dolls can share the asset.
  EXPECT_FALSE(doll->skeletonAsset->FindSkin("bald")->GetAttachment(1, "shirt"));

  // Here the clothes are not carried over, and the unknown name leaves the default look: white
  // from the shirt's bottom at 180 to the hat's top at 300.
  change->ChangeSkin(doll, "unknown", false, true);
  EXPECT_THAT(Shown(kWhite), NearRect({180, 180, 40, 120}));
}

TEST_F(DressUp, ClothIsPaintedUprightOverOneRegionOfThisDollsPage) {
  const auto cloth = OnDoll<SprelClothRender>();
  test::Lua lua;
  lua.Set("cloth", cloth);
  lua.Set("quarters", test::QuarteredTexture());
  ASSERT_FALSE(cloth->isReady());
  // Both calls come before the cloth is ready, so they have to be kept until it is. The doll has
  // no region "tail", and that request must not disturb the one for the hat.
  lua.Run("cloth:ChangeTexture(nil, nil, 'hat', quarters); cloth:ChangeTexture(nil, nil, 'tail', quarters)");
  Step(2);
  EXPECT_THAT(Shown(kRed), NearRect({180, 280, 20, 10}));
  EXPECT_THAT(Shown(kBlue), NearRect({180, 290, 20, 10}));
  EXPECT_EQ(test::PixelAt(kShirt.center()), kWhite);

  // Watches the page without holding it, so that the check below can tell that unloading let it
  // go.
  const engine::WeakRef<engine::Texture> source =
      cloth->GetComponent<SkeletonView>()->sharedMaterial()->mainTexture();
  cloth->UnloadAssetWithCloth();
  cloth->ChangeTexture("shirt", PlainTexture({1, 1, 0, 1}));
  EXPECT_THAT(Shown({1, 1, 0, 1}), NearRect(kShirt));
  EXPECT_FALSE(source);

  // Another doll of the same asset gets the plain page back.
  const auto plain = SkeletonAnimationEx::CreateObject(cloth->GetComponent<SkeletonView>()->skeletonAsset);
  plain->transform()->SetLocalScale({100, 100, 1});
  Destroy(cloth->gameObject());
  EXPECT_THAT(Shown(kWhite), NearRect({180, 180, 40, 120}));
  EXPECT_EQ(plain->sharedMaterial()->mainTexture()->name(), "Page");
}

TEST_F(DressUp, ClothIsPaintedOnTheCopyOfItsOwnPageWhenPagesShareAName) {
  for (const char* folder : {"Left", "Right"}) {
    AddResource(fmt::format("{}/Page.png", folder), PlainTexture(kWhite, 64, 64)->EncodeToPNG());
    AddResource(fmt::format("{}/Page.png.meta", folder), R"({"filterMode": "Point"})");
  }
  // Both page textures are called "Page". A lookup by name would paint hat and shirt on one copy
  // and leave the other page white, so the test needs one region on each page.
  AddResource("Twins.skeleton", R"({"scale": 0.01,
      "pages": [{"texture": "Assets/Resources/Left/Page.png", "regions": {"hat": {"rect": [0, 0, 40, 20]}}},
                {"texture": "Assets/Resources/Right/Page.png", "regions": {"shirt": {"rect": [24, 0, 40, 40]}}}],
      "bones": [{"name": "root"}, {"name": "head", "parent": "root", "position": [0, 90]}],
      "slots": [{"name": "hat", "bone": "head", "attachment": "hat"},
                {"name": "shirt", "bone": "root", "attachment": "shirt"}]})");
  const auto cloth = Make<SprelClothRender>(
      "", R"({"type": "AnimatedSkeleton", "skeletonAsset": "Assets/Resources/Twins.skeleton"})",
      R"("scale": [100, 100, 1])");
  Step(3);
  ASSERT_TRUE(cloth->isReady());
  cloth->ChangeTexture("shirt", PlainTexture(kRed));
  cloth->ChangeTexture("hat", PlainTexture(kBlue));
  EXPECT_THAT(Shown(kRed), NearRect(kShirt));
  EXPECT_THAT(Shown(kBlue), NearRect(kHat));
}

TEST_F(DressUp, TheUnscaledSkeletonPlaysThroughAPause) {
  const auto doll = Make<SkeletonAnimationEx>(Doll() + R"(, "_animationName": "nod", "timeScale": 0.5)");
  const auto angle = [&] { return doll->skeleton()->FindBone("head")->pose.rotation; };
  Time::SetTimeScale(0);
  Advance(1);
  EXPECT_NEAR(angle(), 30, 0.01);
  // Neither the running name nor an unknown one may restart the clip. At half speed 1.5 s make
  // 0.75 s of the clip, so the angle is 0.75 x 60 = 45 degrees; a restart would give 15.
  for (const char* name : {"nod", "unknown"}) doll->SetAnimationName(name);
  Advance(0.5);
  EXPECT_NEAR(angle(), 45, 0.01);
  EXPECT_EQ(doll->animationName(), "nod");

  // Added in reverse, so the order in the story comes from the update and not from the
  // subscriptions.
  doll->UpdateComplete.Add([this](auto) { story += "complete "; });
  doll->UpdateWorld.Add([this](auto) { story += "world "; });
  doll->UpdateLocal.Add([this](auto) { story += "local "; });
  doll->SetAnimationName("");
  Step();
  EXPECT_EQ(story, "local world complete ");
  EXPECT_EQ(doll->animationName(), "");
}

TEST_F(DressUp, ADollMayGoWhileItsPagesAreCopiedOrFromInsideItsOwnUpdate) {
  const auto cloth = OnDoll<SprelClothRender>();
  cloth->ChangeTextureWhenReady("hat", PlainTexture(kRed));
  // Destroyed before another frame has run, while the request for the hat is still waiting.
  Destroy(cloth->gameObject());
  Step(3);
  EXPECT_FALSE(cloth);

  const auto dancer = Make<SkeletonAnimationEx>(Doll() + R"(, "_animationName": "nod", "loop": true)");
  int updates = 0;
  dancer->UpdateComplete.Add([&](Ref<engine::Component> sender) {
    ++updates;
    Destroy(sender->gameObject());
  });
  dancer->UpdateWorld.Add([](auto) {});
  Step(3);
  EXPECT_FALSE(dancer);
  EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace playpen
