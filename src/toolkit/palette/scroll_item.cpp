/*
 * Builds a palette cell and gets it ready for touches. Generate instantiates a template and fills
 * in the data; Awake finds the children by name, listens to the pictures and hides them; Start
 * needs the Template, and loads, sizes and shows the one picture that mIsSprite picks. Start also
 * saves the cell's transform and, where the frame is prepared, its colour, which the touch effects
 * later restore. Coin questions from the store adapter are passed on to the scripts, and the
 * visible range is worked out from marker objects.
 */
#include "toolkit/palette/scroll_item.h"

#include "content/loading/resources_manager.h"
#include "engine/core/text.h"
#include "shell/utils/objects.h"
#include "shell/utils/values.h"
#include "toolkit/palette/item_picture.h"
#include "toolkit/scene/game_object_adapter.h"
#include "toolkit/scene/game_utils/images.h"

namespace playpen {

using namespace engine;

namespace {

constexpr const char* kPriceTagName = "Price";

template <class T>
Ref<T> LoadFromGame(const std::string& path) {
  return ResourcesManager::LoadByRelativePath(ClassOf<T>(), path).template As<T>();
}

}  // namespace

Ref<ScrollItem> ScrollItem::Generate(const std::string& path, const std::string& dressKey,
                                     const Ref<Transform>& parent,
                                     const std::optional<std::string>& resourcePath, Vector3 localPos,
                                     Vector2 dragValue) {
  const auto original = LoadFromGame<GameObject>(path);
  if (!original) return nullptr;
  // Read first, so that a bad line leaves no empty cell behind.
  const auto data = New<ScrollItemTemplateData>(dressKey);
  const auto object = Instantiate(original, parent);
  object->transform()->SetLocalPosition(localPos);
  const auto cell = object->GetOrAddComponent<ScrollItem>();
  cell->ResourceFilePath = resourcePath.value_or("");
  cell->Template = data;
  cell->mDragValue = dragValue;
  cell->key = dressKey;
  return cell;
}

Ref<Widget> ScrollItem::ShownPicture() const {
  return mIsSprite ? Ref<Widget>(mSprite) : Ref<Widget>(mIcon);
}

void ScrollItem::Awake() {
  const auto list = transform()->parent();
  mBoxsRoot = list ? list->parent() : nullptr;
  FindChildren();
  // The icon comes last, as its depth counts when there are both.
  for (const Ref<Widget>& picture : {Ref<Widget>(mSprite), Ref<Widget>(mIcon)}) {
    if (!picture) continue;
    picture->SetAutoResizeCollider(false);
    if (const auto drag = picture->GetComponent<DragObject>()) Listen(*drag);
    originDepth = picture->depth();
    // Both stay hidden until Start shows the chosen one, so a cell without a Template shows no
    // picture.
    picture->gameObject()->SetActive(false);
  }
  // ConnectStore would add a second adapter to a cell that already has one.
  if (!GetComponent<StoreAdapter>()) ConnectStore();
}

void ScrollItem::FindChildren() {
  const Ref<GameObject> cell = gameObject();
  mIcon = QVUtils::FindComponent<TextureWidget>(cell, "Icon");
  mSprite = QVUtils::FindComponent<SpriteWidget>(cell, "Sprite");
  mFrame = QVUtils::FindComponent<Widget>(cell, "Frame");
  mPrice = QVUtils::FindComponent<Widget>(cell, kPriceTagName);
  mNumLab = QVUtils::FindComponent<LabelWidget>(cell, "Num");
  mLimit = QVUtils::FindComponent<Widget>(cell, "limit");

  const auto side = QVUtils::FindGameObjectByName(cell, "Side");
  // Without a Side the four markers stay null, and InVisibleRange falls back to the cell's centre.
  if (!side) return;
  mSideTop = QVUtils::FindGameObjectByName(side, "Top");
  mSideBottom = QVUtils::FindGameObjectByName(side, "Bottom");
  mSideLeft = QVUtils::FindGameObjectByName(side, "Left");
  mSideRight = QVUtils::FindGameObjectByName(side, "Right");
}

void ScrollItem::ConnectStore() {
  const auto store = gameObject()->AddComponent<StoreAdapter>();
  // RefreshStore calls RefershLock itself, once the key and the template are filled in.
  store->m_startRefresh = false;
  store->OnCanGameCost.Add(this, &ScrollItem::OnCanGoldCost);
  store->OnGameCost.Add(this, &ScrollItem::OnGoldCost);
  store->OnIsGameCost.Add(this, &ScrollItem::OnIsGoldCost);
  store->OnGet.Add(this, &ScrollItem::OnGoldGet);
}

bool ScrollItem::AskAboutCoins(const LuaEventGoldCost& question, const std::string& itemKey) {
  // Answers false without asking the scripts while Template is not set or when the key is another
  // item's.
  return Template && itemKey == Template->key && question(this, itemKey);
}

void ScrollItem::Start() {
  if (!Template) return Log::Error("The palette cell \"{}\" has started without a Template", name());
  RefreshStore();
  if (const auto picture = ShownPicture()) {
    picture->gameObject()->SetActive(true);
    mIsSprite ? LoadSprite() : LoadIcon();
    ArrangePicture(*picture);
  }
  if (mFrame) PrepareFrame();
  // PlayUtilItemEffect goes back to this transform before it starts a pulse, and plays none
  // without the adapter.
  gameObject()->GetOrAddComponent<GameObjectAdapter>()->SaveCurrentTransform(
      GameObjectAdapter::s_defaultTransformKey);
  canMultipleChoice = Template->CanMultipleChoice;
}

void ScrollItem::RefreshStore() {
  const auto store = gameObject()->GetOrAddComponent<StoreAdapter>();
  const auto picture = ShownPicture();
  store->m_Key = Template->key;
  store->m_template = Template;
  store->m_goldPriceGameObjectName = kPriceTagName;
  // LeaveCopy points this at the copy when that takes the picture's place.
  store->m_mainObject = picture ? picture->gameObject() : nullptr;
  store->RefershLock();
}

void ScrollItem::LoadSprite() {
  // Unlike the icon's file, names that were set before the start are overwritten here.
  mMainAtlasFile = Template->filePath;
  mMainSpriteFile = Template->Icon;
  if (!text::Contains(mMainAtlasFile, ".prefab")) mMainAtlasFile += ".prefab";
  if (const auto atlas = LoadFromGame<GameObject>(mMainAtlasFile))
    mSprite->SetAtlas(WidgetAtlas::From(atlas));
  mSprite->SetSpriteName(mMainSpriteFile);
}

void ScrollItem::LoadIcon() {
  Ref<Texture2D> texture = mMainTextureFile.empty() ? nullptr : GameUtils::GetTexture(mMainTextureFile);
  if (!texture) {
    // The fallback replaces the name that gave no texture: a filePath of "art/food" and an Icon of
    // "cake" become "art/food/cake.png" with the default suffix. A name that already contains
    // ".png" gets no suffix, whatever TextureSuffix holds.
    mMainTextureFile = LuaMainTextureFile();
    if (!text::Contains(mMainTextureFile, ".png")) mMainTextureFile += TextureSuffix;
    texture = LoadFromGame<Texture2D>(mMainTextureFile);
  }
  mIcon->SetMainTexture(texture);
}

void ScrollItem::ArrangePicture(Widget& picture) {
  SizeItemPicture(picture, PairOrZero(Template->IconScale), mLimit);
  // Multiplies the size that SizeItemPicture has set, so it has to come second: 100 by 80 with {1,
  // 0.5} becomes 100 by 40.
  picture.SetSize(picture.localSize() * m_uwScale2th);
  if (const auto drag = picture.GetComponent<DragObject>()) drag->SetOnDragDeltaScale2D(m_onDragDeltaScale);
  const Ref<Transform> place = picture.transform();
  place->SetLocalPosition({PairOrZero(Template->IconPosition), place->localPosition().z});
}

void ScrollItem::PrepareFrame() {
  if (!mUseFrameTouchColor) {
    // In this mode a frame without a FrameAlpha is left as it is: no colour is saved here, and
    // mFristTouchColor is not applied.
    if (Template->FrameAlpha.empty()) return;
    float alpha = 1;
    Lua2CsAgreement::String2Type(alpha, Template->FrameAlpha);
    mFrame->SetAlpha(alpha);
  }
  // Saved after the alpha is set, because the highlight is worked out from the saved colour: a
  // FrameAlpha of 0.8 is highlighted at 0.4.
  mFrame->gameObject()->GetOrAddComponent<GameObjectAdapter>()->SaveColorGroup(
      GameObjectAdapter::s_defaultColorGroupKey);
  if (mUseFrameTouchColor) mFrame->SetColor(mFrameOldColor);
  SetFrameColor(mFristTouchColor);
}

void ScrollItem::SetFrameSize(Vector2 size) {
  if (mFrame) mFrame->SetSize(size);
}

bool ScrollItem::InVisibleRange() const {
  if (!mVisibleLB || !mVisibleRT || mMovement == ScrollMovement::Unrestricted) return true;
  const int axis = mMovement == ScrollMovement::Horizontal ? 0 : 1;
  // A cell without markers counts as its centre.
  const auto along = [&](const Ref<GameObject>& marker) {
    return (marker ? marker : gameObject())->transform()->position()[axis];
  };
  // Both ends must be inside, and touching the edge counts: in a range from 0 to 10, markers at 8
  // and 10 pass, while 8 and 11 do not.
  return along(mVisibleLB) <= along(mSideLeft) && along(mVisibleRT) >= along(mSideRight);
}

Ref<ScrollItem> GameUtils::GetVisibleItem(const Ref<GameObject>& scroll, std::vector<Ref<ScrollItem>>& list,
                                          bool rand) {
  if (!scroll) return nullptr;
  // The list is not emptied first, so a cell that the caller left in it can be the answer even
  // when no child is visible.
  for (const auto& child : scroll->transform()->children()) {
    const auto cell = child->GetComponent<ScrollItem>();
    if (cell && cell->InVisibleRange()) list.push_back(cell);
  }
  if (list.empty()) return nullptr;
  return list[rand ? QVUtils::RandomInt(static_cast<int>(list.size())) : 0];
}

}  // namespace playpen
