/*
 * Draws the row of dots and turns a tap on one into a page change of the bound pager. A dot's
 * place among the children is its page number, so the row's object must have no other children. A
 * tap repaints nothing itself: the highlight moves when ShowPage is called here.
 */
#include "promotion/more_games/page_indicator.h"

#include "engine/device/input.h"
#include "shell/ui/extend_image.h"

namespace playpen {

void PageIndicator::ShowPage(int pageIndex) {
  if (pageIndex == m_prevPage || pageIndex < 0 || pageIndex >= transform()->childCount()) return;
  Paint(m_prevPage, defaultState);
  Paint(pageIndex, selectedState);
  m_prevPage = pageIndex;
}

void PageIndicator::Paint(int index, const Ref<engine::Sprite>& sprite) const {
  // ShowPage checks only the new index; the old one can lie past the end after Build has made a
  // shorter row.
  if (index >= transform()->childCount()) return;
  if (const auto dot = transform()->GetChild(index)->GetComponent<engine::Image>()) dot->SetSprite(sprite);
}

void PageIndicator::Build(int count) {
  if (count == transform()->childCount() || !defaultState || !selectedState) return;
  // Destroyed at once, so that the old dots no longer count as children and the new ones are
  // numbered from 0.
  for (const Ref<Transform>& dot : transform()->children()) engine::DestroyImmediate(dot->gameObject());
  for (int index = 0; index < count; ++index) AddDot(index, count);
}

void PageIndicator::AddDot(int index, int count) {
  const auto dot = GameObject::Create("PageItem", transform())->AddComponent<ExtendImage>();
  dot->SetSprite(index == m_prevPage ? selectedState : defaultState);
  dot->SetMaterial(material);
  // Each dot is touched in its half of the gaps too.
  dot->SetExtend(Vector2(space));
  dot->SetNativeSize();
  // Read after SetNativeSize, which sets the width from the sprite.
  const float pitch = dot->rectTransform()->rect().width;
  // Centres the row on 0: with a pitch of 20, three dots stand at -20, 0 and 20, and four at -30,
  // -10, 10 and 30.
  dot->rectTransform()->SetAnchoredPosition({(index - (count - 1) / 2.f) * pitch, 0});
}

void PageIndicator::OnPointerClick(const engine::PointerEventData& pointer) {
  auto* const pager = dynamic_cast<IPage*>(m_IPage.get());
  if (!interactive || !pager || !pointer.pointerEnter || engine::Input::touchCount() > 1) return;
  const Ref<Transform> dot = pointer.pointerEnter->transform();
  // The pointer may be over the row itself or something deeper; only a direct child has an index
  // that is a page.
  if (dot->parent() == transform()) pager->ShowPage(dot->GetSiblingIndex());
}

void PageIndicator::Describe(ClassBuilder<PageIndicator>& type) {
  type.Field("defaultState", &PageIndicator::defaultState, kSaved)
      .Field("selectedState", &PageIndicator::selectedState, kSaved)
      .Field("interactive", &PageIndicator::interactive, kSaved)
      .Field("space", &PageIndicator::space, kSaved)
      .Field("material", &PageIndicator::material, kSaved);
}

}  // namespace playpen
