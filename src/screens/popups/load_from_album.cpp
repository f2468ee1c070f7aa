/*
 * Shows a panel with two buttons, one to load a photo and one to take one, and passes each click
 * to the caller's handler. The manager creates the panel and hands it the handlers through Show,
 * while PanelStart fills in the labels and wires the buttons. Closing is left to the caller, who
 * gets the panel back for it.
 */
#include "screens/popups/load_from_album.h"

#include "foundation/i18n.h"

namespace playpen {
namespace {

constexpr float kChineseFontSize = 36;
constexpr Vector2 kChineseLabelPosition{60, 0};

void ShowLabel(const Ref<Text>& label, const char* key) {
  controls::ShowWords(label, key);
  const bool chinese = I18N::isChinese();
  // Chinese labels are centred and get their own size and position; in other languages the
  // template's size and position stand.
  label->SetAlignment(chinese ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
  if (!chinese) return;
  label->SetFontSize(kChineseFontSize);
  label->rectTransform()->SetAnchoredPosition(kChineseLabelPosition);
}

}  // namespace

void LoadFromAlbumScript::Show(const Action& onClickLoad, const Action& onClickTake,
                               const PhotoSource& onFinished, const Ref<Transform>& tran) {
  // The origin is only stored here. Show does not call OpenFrom, so it starts no opening of its
  // own.
  mOrigin = tran;
  mOnClickLoad = onClickLoad;
  mOnClickTake = onClickTake;
  mOnFinished = onFinished;
}

Routine LoadFromAlbumScript::PanelStart() {
  ShowLabel(loadText, "LOAD_FROM_ALBUM");
  ShowLabel(takeText, "TAKE_PHOTO");
  // The lambda reads the member at the click, not now, so the handlers have to be stored before
  // the first click but not before this line.
  controls::SetPressClick(loadBtn, {this, [this] { mOnClickLoad(); }});
  controls::SetPressClick(takeBtn, {this, [this] { mOnClickTake(); }});
  return BasePanel::PanelStart();
}

void LoadFromAlbumScript::Describe(ClassBuilder<LoadFromAlbumScript>& type) {
  type.Field("loadText", &LoadFromAlbumScript::loadText, kSaved)
      .Field("takeText", &LoadFromAlbumScript::takeText, kSaved)
      .Field("loadBtn", &LoadFromAlbumScript::loadBtn, kSaved)
      .Field("takeBtn", &LoadFromAlbumScript::takeBtn, kSaved);
}

Ref<LoadFromAlbumScript> LoadFromAlbumManager::Show(const Action& onClickLoad, const Action& onClickTake,
                                                    const LoadFromAlbumScript::PhotoSource& onFinish,
                                                    const Ref<Canvas>& renderCanvas,
                                                    const Ref<Transform>& tran) {
  // Small enough for either shape, so it is laid out for the screen's.
  const auto chooser = CreatePanel<LoadFromAlbumScript>("LoadFromAlbumP", controls::IsScreenLandscape(),
                                                        renderCanvas, kRaisedPanelPosition);
  chooser->Show(onClickLoad, onClickTake, onFinish, tran);
  return chooser;
}

}  // namespace playpen
