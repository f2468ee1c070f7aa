#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "promotion/display_models.h"

// The cells of the more-games page. A tap on the button of either opens the app's `launchUrl`.

namespace playpen {

/// A page of the carousel, beside a raw image and a button.
class BannerItemScript : public Component {
 public:
  /// The picture is cropped to the shape that the cell has now.
  void Setup(const DisplayModel& dm);
};

/// A row of the table.
class TableItemScript : public Component {
 public:
  Ref<engine::RawImage> icon;
  Ref<engine::Text> appName;
  Ref<engine::Text> desc;
  Ref<engine::Text> buttonText;
  Ref<engine::Button> installButton;

  void Setup(const DisplayModel& dm);

  static void Describe(ClassBuilder<TableItemScript>& type);
};

}  // namespace playpen
