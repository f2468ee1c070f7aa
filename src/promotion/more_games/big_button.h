#pragma once

#include "engine/canvas/image.h"
#include "engine/widgets/texture_widget.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Activates the object of the picture that is in the app's language, and deactivates the other.
void ShowPictureOfLanguage(const Ref<Component>& zh, const Ref<Component>& en);

/// The lettering of a large more-games entry on a canvas. The rest of the app is told while one exists.
class MoreGameBigButton : public Component {
 public:
  Ref<engine::RawImage> zh;
  Ref<engine::RawImage> en;

  static void Describe(ClassBuilder<MoreGameBigButton>& type);

 private:
  void Awake() override;
  void Start() override { ShowPictureOfLanguage(zh, en); }
  void OnDestroy() override;
};

/// The same among widgets. It tells nobody, and shows no lettering if there are no games when it starts.
class NEXOMoreGameBigButton : public Component {
 public:
  Ref<engine::TextureWidget> zh;
  Ref<engine::TextureWidget> en;

  static void Describe(ClassBuilder<NEXOMoreGameBigButton>& type);

 private:
  void Start() override;
};

}  // namespace playpen
