#pragma once

namespace engine {

/// How a tween's progress is spread over its time. Scenes store the numbers.
enum class Ease {
  Unset = 0,  ///< Stands for `kDefaultEase`.
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,  ///< The four flashes go to the end, back to the start, and to the end again.
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace tween {

/// The progress at `time` (0 to 1): exactly 0 and 1 at the ends, and outside that range between them for
/// the elastic and back curves. A number that names no curve counts as `kDefaultEase`.
float Evaluate(Ease ease, float time);

}  // namespace tween
}  // namespace engine
