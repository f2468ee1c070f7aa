#pragma once

#include "screens/base_panel.h"

namespace playpen {

/// Asks where a photo should come from. It appears at once, and stays until it is closed.
class LoadFromAlbumScript : public BasePanel {
 public:
  using PhotoSource = Delegate<Ref<Texture>()>;

  Ref<Text> loadText;
  Ref<Text> takeText;
  Ref<Image> loadBtn;
  Ref<Image> takeBtn;
  PhotoSource mOnFinished;  ///< Kept for the caller; the panel never calls it.

  void Show(const Action& onClickLoad, const Action& onClickTake, const PhotoSource& onFinished,
            const Ref<Transform>& tran);

  static void Describe(ClassBuilder<LoadFromAlbumScript>& type);

 private:
  Routine PanelStart() override;

  Action mOnClickLoad;
  Action mOnClickTake;
};

namespace LoadFromAlbumManager {

Ref<LoadFromAlbumScript> Show(const Action& onClickLoad, const Action& onClickTake,
                              const LoadFromAlbumScript::PhotoSource& onFinish,
                              const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran);

}  // namespace LoadFromAlbumManager
}  // namespace playpen
