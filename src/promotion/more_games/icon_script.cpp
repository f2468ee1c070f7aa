/*
 * Keeps two textures in one material and raises a progress value that blends from the first to the
 * second; each change starts from the texture that the last one ended on. SetAction has to come
 * before the first Update, since that frame already asks the stored action for a model.
 */
#include "promotion/more_games/icon_script.h"

#include "screens/controls.h"

namespace playpen {

void IconScript::SetAction(Source action, const Ref<Texture>& defaultIcon) {
  mGetTextureAction = std::move(action);
  Fade(defaultIcon, defaultIcon);
}

void IconScript::Update() {
  if (m_sinceChange > INTERVAL) {
    m_sinceChange = 0;
    ChangePicture();
  }
  if (mMat) mMat->SetFloat("_Progress", m_progress);
  m_progress += Time::deltaTime();
  m_sinceChange += Time::deltaTime();
}

void IconScript::ChangePicture() {
  const Ref<DisplayModel> model = mGetTextureAction();
  if (!model || !model->icon || model->icon->name().empty()) return;
  // targetTex is null when the default icon was null; the image's own texture is then the start.
  Fade(targetTex ? targetTex : GetComponent<RawImage>()->texture(), model->icon);
  if (newIcon) controls::SetShown(newIcon, model->isNew);
}

void IconScript::Fade(const Ref<Texture>& from, const Ref<Texture>& to) {
  const auto image = GetComponent<RawImage>();
  if (!mMat) {
    // The copy keeps the textures and progress of this icon out of a material that other images
    // use.
    mMat = image->material()->Copy();
    image->SetMaterial(mMat);
  }
  // The picture that has faded out is only let go of, not destroyed: others may be showing it.
  mMat->SetTexture("_MainTex", from);
  mMat->SetTexture("_ToTex", to);
  image->SetTexture(from);
  targetTex = to;
  m_progress = 0;
}

void IconScript::Describe(ClassBuilder<IconScript>& type) {
  type.Field("newIcon", &IconScript::newIcon, kSaved).Method("OnClicked", &IconScript::OnClicked, kInternal);
}

}  // namespace playpen
