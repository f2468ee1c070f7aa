#pragma once

#include "engine/tween/ease.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Moves its object along a smooth curve through control points.
///
/// The curve is sampled once and kept: later runs reuse it, even with new points, until `Run(true)`.
class Parabola : public Component {
 public:
  using EventPlayFinish = Delegate<bool(Ref<Parabola> sender)>;
  using Points = std::vector<Vector3>;

  EventPlayFinish OnPlayFinish;

  Points mContolPointArray;  ///< Local positions.
  /// Their local positions become the control points when there are none.
  std::vector<Ref<GameObject>> mControlGameObjectArray;
  /// One tween at an even pace; or else the object steps from sample to sample in each frame.
  bool mUseTween = true;
  std::vector<engine::Ease> mEaseArray;  ///< The first is the tween's ease.
  float mTotalTime = 10;
  int mSmoothAmountScale = kDefaultSamples;  ///< Samples for each control point.
  bool mAutoDestroy = false;

  // A spin about z, in degrees each second, of `mRotationGo` or else its own object. Only when stepping.
  bool mEnableRotation = false;
  float mRotationSpeed = 0;
  Ref<GameObject> mRotationGo;

  void Run(bool reLoad);
  /// Without `easeArray`, this and all later runs step.
  void Run(std::optional<Points> controlPointArray, std::optional<std::vector<engine::Ease>> easeArray,
           float totalTime, int smoothAmountScale, bool autoDestroy);
  void EnableRotation(bool enable, float speed);

  /// The last step.
  Vector3 GetDistanceTo2Last() const { return mDistance2Last; }
  /// How much of the time has been stepped through; 0 for a tween.
  float GetMovePercentage() const;

  /// Samples of the Catmull-Rom spline through the points, from just after the first to the last; none for
  /// fewer than two points. A path that ends where it starts is closed smoothly.
  static Points DrawPathHelper(const Points& path, int smoothAmountScale);

  static void Describe(ClassBuilder<Parabola>& type);

 private:
  static constexpr int kDefaultSamples = 100;

  void Start() override { mLastPos = transform()->localPosition(); }
  void Update() override;
  void Spin();
  void Finish();

  Points mPointArray;
  double mTime = 0;
  bool mUpdate = false;
  Vector3 mLastPos;
  Vector3 mDistance2Last;
};

}  // namespace playpen
