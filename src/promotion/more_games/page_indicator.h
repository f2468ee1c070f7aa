#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/pointer_events.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Something that has pages.
class IPage {
 public:
  virtual void ShowPage(int index) = 0;

 protected:
  ~IPage() = default;
};

/// A row of dots, which are its children: one for each page of a pager, the current one highlighted.
class PageIndicator : public engine::CanvasBehaviour, public engine::PressHandler {
 public:
  Ref<engine::Sprite> defaultState;
  Ref<engine::Sprite> selectedState;
  bool interactive = true;         ///< Whether a tap on a dot turns to its page.
  float space = 0;                 ///< Between the dots that `Build` makes.
  Ref<engine::Material> material;  ///< Of those dots; optional.

  /// Binds the component, an `IPage`, that taps drive.
  void SetIPage(const Ref<Component>& pager) { m_IPage = pager; }

  /// Highlights that dot. An index outside the dots is ignored.
  void ShowPage(int pageIndex);

  /// Unless it has `count` dots already, or lacks a sprite, replaces them with a centred row of that many.
  void Build(int count);

  static void Describe(ClassBuilder<PageIndicator>& type);

 private:
  void OnPointerClick(const engine::PointerEventData& pointer) override;
  void AddDot(int index, int count);
  void Paint(int index, const Ref<engine::Sprite>& sprite) const;

  WeakRef<Component> m_IPage;
  int m_prevPage = 0;  ///< The highlighted dot.
};

}  // namespace playpen
