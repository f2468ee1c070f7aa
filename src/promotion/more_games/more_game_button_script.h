#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/image.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// The button that leads to the more-games page. It only holds things: its owner listens for taps.
class MoreGameButtonScript : public Component {
 public:
  Ref<engine::RawImage> zh;
  Ref<engine::RawImage> en;
  Action OnClick;  ///< For the owner, or a script, to call.
  Ref<engine::Texture> DefaultIcon;
  std::string DefaultURL;  ///< Opened when the page has nothing to show.
  Ref<engine::AudioClip> clickSound;
  Ref<engine::AudioClip> popupSound;

  /// Shows the picture of the app's language, and starts the promotion client. The action is not used.
  Ref<MoreGameButtonScript> Show(const Action& onClickClose = {});
  /// Deactivates the object.
  Ref<MoreGameButtonScript> Hide();

  static void Describe(ClassBuilder<MoreGameButtonScript>& type);
};

}  // namespace playpen
