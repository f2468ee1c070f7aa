#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"

namespace engine {

/// A control that one finger at a time can hold. It darkens its graphic while held, and greys it while it is
/// not interactable. A subclass that overrides a hook calls the one here too.
class Selectable : public CanvasBehaviour, public PressHandler {
 public:
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool on);
  /// Also false inside a canvas group that is not interactable.
  bool IsInteractable() const;

  /// The graphic on its own object when none is set.
  Ref<Graphic> targetGraphic() const { return m_targetGraphic ? m_targetGraphic : GetComponent<Graphic>(); }
  void SetTargetGraphic(Ref<Graphic> graphic);

  bool isPressed() const { return m_holder.has_value(); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  static void Describe(ClassBuilder<Selectable>& type);

 protected:
  void OnEnable() override { ShowState(); }
  void OnDisable() override;
  bool IsHeldBy(const PointerEventData& event) const { return m_holder == event.pointerId; }

 private:
  void ShowState();

  bool m_interactable = true;
  Ref<Graphic> m_targetGraphic;
  Color m_pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::optional<int> m_holder;
};

class Button : public Selectable {
 public:
  Action onClick;

  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

  static void Describe(ClassBuilder<Button>& type);

 private:
  bool m_liftedByHolder = false;
};

}  // namespace engine
