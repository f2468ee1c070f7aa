/*
 * Splits a picture in two when it leaves its cell: LeaveCopy puts a look-alike in the cell and
 * renames the original to DragItemName. With createEvent the copy also takes over the touches, the
 * scrolling and the store's main object, and CloneIcon or CloneSprite makes it the cell's picture.
 * From then on the original is reached by its name, which is how MoveDragItemToBoxRoot and
 * InstantiateUIWidget find it. CreateUIWidget stands apart and shows the current picture under
 * another object.
 */
#include "engine/core/text.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "shell/utils/objects.h"
#include "toolkit/palette/scroll_item.h"
#include "toolkit/scene/game_object_adapter.h"
#include "toolkit/scene/game_utils/text.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {

using namespace engine;

namespace {

/// A new widget at the origin of `parent` that shows the same picture as `source`.
Ref<Widget> AddWidgetShowing(const Widget& source, const Ref<GameObject>& parent) {
  // A sprite needs its atlas, name and type; a widget of another kind is copied by its texture
  // alone.
  if (const auto* sprite = dynamic_cast<const SpriteWidget*>(&source)) {
    const auto copy = AddChildWidget<SpriteWidget>(parent);
    copy->SetAtlas(sprite->atlas());
    copy->SetSpriteName(sprite->spriteName());
    copy->SetSpriteType(sprite->spriteType());
    return copy;
  }
  const auto copy = AddChildWidget<TextureWidget>(parent);
  copy->SetMainTexture(source.mainTexture());
  return copy;
}

void CopyCollider(const Widget& source, Widget& copy) {
  const Ref<GameObject> object = copy.gameObject();
  if (const auto box = source.GetComponent<BoxCollider>()) {
    const auto own = AddWidgetCollider(object);
    own->SetCenter(box->center());
    // Width and height are taken over, but the box is made flat.
    own->SetSize({Vector2(box->size()), 0});
  } else if (const auto flat = source.GetComponent<BoxCollider2D>()) {
    const auto own = object->AddComponent<BoxCollider2D>();
    own->SetTrigger(true);
    own->SetOffset(flat->offset());
    own->SetSize(flat->size());
    // With gravity the body would pull the copy out of its cell.
    object->AddComponent<Rigidbody2D>()->gravityScale = 0;
  } else {
    // A source without a box gets a new widget collider, and its auto-resize setting is not
    // copied.
    AddWidgetCollider(object);
    return;
  }
  copy.SetAutoResizeCollider(source.autoResizeCollider());
}

Ref<Widget> CopyWidget(const Widget& source, const Ref<GameObject>& parent) {
  const auto copy = AddWidgetShowing(source, parent);
  copy->SetName(source.name());
  copy->SetEnabled(source.enabled());
  copy->SetDimensions(source.width(), source.height());
  CopyCollider(source, *copy);
  return copy;
}

void HandOverScrolling(const Widget& source, const Widget& copy) {
  const auto scrolling = copy.gameObject()->AddComponent<DragScrollView>();
  if (const auto old = source.GetComponent<DragScrollView>()) {
    scrolling->SetScrollView(old->scrollView());
    // The picture that leaves must not go on scrolling the list; that is now the copy's part.
    Destroy(old);
  }
}

}  // namespace

Ref<TextureWidget> ScrollItem::CloneIcon(bool createEvent) {
  const auto copy = mIcon ? LeaveCopy(*mIcon, createEvent).As<TextureWidget>() : nullptr;
  // LeaveCopy has to run before this, as it works on the old icon. Without an icon the member
  // stays null.
  if (createEvent) mIcon = copy;
  return copy;
}

Ref<SpriteWidget> ScrollItem::CloneSprite(bool createEvent) {
  const auto copy = mSprite ? LeaveCopy(*mSprite, createEvent).As<SpriteWidget>() : nullptr;
  if (createEvent) mSprite = copy;
  return copy;
}

Ref<Widget> ScrollItem::LeaveCopy(Widget& source, bool createEvent) {
  // Copied before the source is renamed, since the copy takes over its name; otherwise both would
  // be called DragItem.
  const auto copy = CopyWidget(source, gameObject());
  // This is the depth noted in Awake, whatever depth the source has by now.
  copy->SetDepth(originDepth);
  source.SetName(DragItemName);
  // Ahead of any earlier drag item that has flown back, so that a search by name finds this one.
  source.transform()->SetAsFirstSibling();
  // Without createEvent the copy is a mere picture that does not listen to touches, and mIcon or
  // mSprite still refers to the source.
  if (!createEvent) return copy;

  HandOverScrolling(source, *copy);
  const auto drag = copy->gameObject()->AddComponent<DragObject>();
  Listen(*drag);
  drag->CanDragMove = false;
  drag->SetOnDragDeltaScale2D(m_onDragDeltaScale);
  copy->SetPanel(ListPanel());
  const auto store = GetComponent<StoreAdapter>();
  // Moved only if it pointed at the source, so that a main object set to something else is kept.
  if (store && store->m_mainObject == source.gameObject()) store->m_mainObject = copy->gameObject();
  return copy;
}

Ref<WidgetPanel> ScrollItem::ListPanel() const {
  const auto list = transform()->parent();
  return list ? list->GetComponentInParent<WidgetPanel>(true) : nullptr;
}

Ref<GameObject> ScrollItem::FindDragItem() const {
  // The search starts at the cell, so an item that MoveDragItemToBoxRoot has taken out is beyond
  // its reach. Make a follower with InstantiateUIWidget before that move.
  return QVUtils::FindGameObjectByName(gameObject(), DragItemName);
}

void ScrollItem::MoveDragItemToBoxRoot() {
  const auto dragItem = FindDragItem();
  if (!m_autoMoveDragItem2BoxRoot || !dragItem || !mBoxsRoot) return;
  dragItem->transform()->SetParent(mBoxsRoot, true);
}

Ref<GameObject> ScrollItem::CreateUIWidget(const Ref<GameObject>& go, const std::string& widgetName) {
  const auto picture = ShownPicture();
  if (!go || !picture || !picture->gameObject()->activeSelf()) return nullptr;
  const auto widget = AddWidgetShowing(*picture, go);
  widget->SetName(widgetName);
  widget->MakePixelPerfect();
  widget->SetAutoResizeCollider(true);
  if (const auto texture = widget->mainTexture()) {
    // A texture named "cake_12" gives depth 12; without a number the widget keeps the depth it was
    // created with.
    if (const auto depth = text::ParseInt(GameUtils::GetStringLastNumber(texture->name())))
      widget->SetDepth(*depth);
  }
  return widget->gameObject();
}

Ref<GameObject> ScrollItem::InstantiateUIWidget(const Ref<GameObject>& parent, const Ref<GameObject>& from,
                                                const std::string& widgetName, bool isDragOut,
                                                bool visibleDragOut) {
  if (!parent || !from) return nullptr;
  const auto dragItem = FindDragItem();
  const auto instance = Instantiate(from, parent->transform());
  instance->SetName(widgetName);
  // With no drag item to follow, isDragOut has no effect and the plain instance is returned.
  if (!isDragOut || !dragItem) return instance;

  const auto follower = instance->GetOrAddComponent<GameObjectAdapter>();
  follower->FollowDefaultUserObject(dragItem, std::to_string(index), false, false);
  follower->m_followUserObject = true;
  dragItem->GetOrAddComponent<GameObjectAdapter>()->SetDefaultUserObject(instance);
  // Hidden by its alpha rather than switched off, so the drag item stays active and can lead the
  // instance.
  GameUtils::SetAlpha(dragItem, visibleDragOut ? 1 : 0);
  instance->transform()->SetPosition(dragItem->transform()->position());
  return instance;
}

}  // namespace playpen
