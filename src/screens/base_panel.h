#pragma once

#include "screens/controls.h"

namespace playpen {

/// The root of a popup: a body that pops open and shrinks away, and a mask that swallows touches meanwhile.
/// It destroys its object when it has closed.
class BasePanel : public Component {
 public:
  Ref<RectTransform> container;         ///< The body.
  Ref<RectTransform> maskLayer;         ///< Above the body, over the whole screen.
  Ref<RectTransform> maskLoadingLayer;  ///< Optional.
  Ref<Graphic> closeBtn;                ///< Optional.
  Action OnOpened;                      ///< When the opening begins.
  Action OnClosed;                      ///< Just before the panel is destroyed.
  Ref<Transform> mOrigin;               ///< What the panel flies out of and back into, if anything.

  Ref<RectTransform> mRectTransform() const { return RectTransform::Of(gameObject()); }
  Ref<engine::AudioSource> mAudioSource() const { return GetComponent<engine::AudioSource>(); }

  /// Does nothing when the panel is already closing.
  void Close();
  bool isClosing() const { return m_closing; }

  static void Describe(ClassBuilder<BasePanel>& type);

 protected:
  /// Wires the close button. A screen does its own wiring, and then answers this routine.
  virtual Routine PanelStart();
  /// Called when the opening is over, just before the mask goes.
  virtual void OnOpenReady() {}
  /// The last step of the opening, with the body at full size.
  virtual Routine DoBtnActions();

  /// Makes `origin` the panel's origin and starts the opening.
  void OpenFrom(const Ref<Transform>& origin);
  void ChangeMask(bool isOpen, bool isShowLoading);
  void PlaySound(const std::string& clipName);
  /// Wobbles the control that was tapped, and closes.
  void CloseWith(const Ref<Graphic>& control);

 private:
  void Start() override { StartRoutine(PanelStart()); }
  Routine Open(Ref<Transform> target);
  Routine Close(Ref<Transform> target);

  Routine m_opening;
  bool m_closing = false;
};

/// Where a popup rests after flying out of its origin, and where some begin.
inline constexpr Vector2 kRaisedPanelPosition{0, 20};

/// `renderCanvas`, or else the first canvas of the loaded scenes. Throws when there is none.
Ref<Canvas> CanvasForPanel(const Ref<Canvas>& renderCanvas);

/// The name of a popup's template for one orientation: "ClaimCoinL" or "ClaimCoinP".
inline std::string OrientedName(const std::string& stem, bool isLandscape) {
  return stem + (isLandscape ? "L" : "P");
}

/// Units of a popup's template to a unit of `canvas`. A template is laid out for the design space of its own
/// orientation, 1363 x 768 or 768 x 1363, and shows whole and as large as the screen lets it, whatever
/// reference the canvas is scaled from: so its buttons keep their size on a canvas made for the other shape.
float PanelScale(const Ref<Canvas>& canvas, bool isLandscapeDesign);

/// Puts a copy of a built-in popup on the canvas, at its designed size and not yet opened.
template <class Panel>
Ref<Panel> CreatePanel(const std::string& templateName, bool isLandscapeDesign,
                       const Ref<Canvas>& renderCanvas, Vector2 position = {}) {
  const Ref<Canvas> canvas = CanvasForPanel(renderCanvas);
  const auto panel = controls::InstantiateScreen<Panel>(templateName, canvas->transform());
  controls::SetScale(panel, PanelScale(canvas, isLandscapeDesign));
  panel->transform()->SetLocalPosition(Vector3(position, 0));
  return panel;
}

}  // namespace playpen
