/*
 * Samples a smooth curve through control points and moves an object along it. Run settles the
 * points and the samples, then either hands them to a tween or sets `mUpdate`, after which Update
 * steps through them frame by frame. Both ways end in Finish, which raises the event and may
 * destroy the object.
 */
#include "toolkit/effects/tweens/parabola.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/tween/tweens.h"

namespace playpen {
namespace {

constexpr std::int64_t kMostSamples = 1'000'000;

/// The path with one more point before and after it, which give the curve its direction at the ends.
Parabola::Points WithHandles(const Parabola::Points& path) {
  const Vector3 second = path[1];
  const Vector3 lastButOne = path[path.size() - 2];
  const bool closed = path.front() == path.back();
  // An open path gets its neighbour mirrored through the end point: for 0 followed by 1, the
  // handle is -1. A closed path borrows the point from its other end, so the curve passes the seam
  // without a kink.
  Parabola::Points controls{closed ? lastButOne : 2.f * path.front() - second};
  controls.insert(controls.end(), path.begin(), path.end());
  controls.push_back(closed ? second : 2.f * path.back() - lastButOne);
  return controls;
}

/// The point at `u`, from 0 at `b` to 1 at `c`.
Vector3 CatmullRom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
  // The slope at `b` is half of `c - a`. The next section has the same slope where it takes over,
  // which makes the joins smooth.
  const Vector3 cubic = -a + 3.f * b - 3.f * c + d;
  const Vector3 square = 2.f * a - 5.f * b + 4.f * c - d;
  return 0.5f * (((cubic * u + square) * u + (c - a)) * u + 2.f * b);
}

}  // namespace

Parabola::Points Parabola::DrawPathHelper(const Points& path, int smoothAmountScale) {
  if (path.size() < 2) return {};
  const std::int64_t count = smoothAmountScale * std::ssize(path);
  // The limit also keeps the int counter below in range. A count of zero or less passes and yields
  // no samples.
  if (count > kMostSamples) throw engine::Error(fmt::format("A path cannot have {} samples", count));

  const Points controls = WithHandles(path);
  const int sections = static_cast<int>(path.size()) - 1;
  Points samples;
  for (int i = 1; i <= count; ++i) {
    // Three points at 100 samples each give 300 samples over 2 sections: sample 150 lands on the
    // second point, at `k` 1 and an offset of 0.
    const double along = static_cast<double>(i) * sections / count;
    // The last sample falls on the end of the last section. Without the limit `k` would be one too
    // high and `controls[k + 3]` out of range.
    const int k = std::min(static_cast<int>(along), sections - 1);
    samples.push_back(CatmullRom(controls[k], controls[k + 1], controls[k + 2], controls[k + 3], along - k));
  }
  return samples;
}

void Parabola::Run(bool reLoad) {
  // The objects are read only while there are no points. Later runs keep the positions found here,
  // even if the objects have moved since.
  if (mContolPointArray.empty()) {
    for (const Ref<GameObject>& object : mControlGameObjectArray) {
      if (object) mContolPointArray.push_back(object->transform()->localPosition());
    }
  }
  // Written as a negation so that a NaN time is turned away too.
  if (mContolPointArray.empty() || !(mTotalTime > 0)) return;
  if (mContolPointArray.size() == 1)
    return Log::Warning("The path of \"{}\" needs two points or more", name());

  mTime = 0;
  if (mSmoothAmountScale <= 0) mSmoothAmountScale = kDefaultSamples;
  if (reLoad || mPointArray.empty()) mPointArray = DrawPathHelper(mContolPointArray, mSmoothAmountScale);
  if (!mUseTween) {
    mUpdate = true;
    return;
  }
  engine::tween::LocalPath(transform(), mPointArray, mTotalTime)
      ->SetEase(mEaseArray.empty() ? engine::Ease::Unset : mEaseArray.front())
      ->SetId(gameObject())
      ->OnComplete({this, &Parabola::Finish});
}

void Parabola::Run(std::optional<Points> controlPointArray,
                   std::optional<std::vector<engine::Ease>> easeArray, float totalTime, int smoothAmountScale,
                   bool autoDestroy) {
  // A refused call also drops the stored points, so the next Run(bool) reads the control objects
  // again. A run already under way goes on.
  if (!controlPointArray || controlPointArray->empty() || !(totalTime > 0)) return mContolPointArray.clear();
  mContolPointArray = std::move(*controlPointArray);
  mEaseArray = easeArray.value_or(std::vector<engine::Ease>());
  if (!easeArray) mUseTween = false;
  mTotalTime = totalTime;
  mSmoothAmountScale = smoothAmountScale;
  mAutoDestroy = autoDestroy;
  // Once samples exist, the new sample count has no effect either until a reload.
  Run(false);
}

void Parabola::Update() {
  if (!mUpdate || mPointArray.empty()) return;
  // The tolerance absorbs rounding in the summed frame times, which could otherwise put off the
  // end by a frame.
  const bool ends = !(mTime + engine::Clock::kTolerance < mTotalTime);
  // Before the end the quotient is below 1, which keeps the index in range: 2.5 of 10 seconds with
  // 200 samples gives index 50.
  const Vector3 position = ends ? mPointArray.back() : mPointArray[mTime / mTotalTime * mPointArray.size()];
  transform()->SetLocalPosition(position);
  // Added after placing the object, so the first frame of a run shows the first sample.
  mTime += Time::deltaTime();
  mDistance2Last = position - std::exchange(mLastPos, position);
  Spin();
  if (!ends) return;
  // Cleared before Finish, so that a handler which calls Run again does not have its new run
  // switched off.
  mUpdate = false;
  Finish();
}

void Parabola::Spin() {
  if (!mEnableRotation || mRotationSpeed == 0) return;
  const Ref<Transform> spun = mRotationGo ? mRotationGo->transform() : transform();
  spun->SetLocalEulerAngles(spun->localEulerAngles() + Vector3(0, 0, mRotationSpeed * Time::deltaTime()));
}

void Parabola::Finish() {
  // Handlers run before the object is destroyed, and their result is not used.
  OnPlayFinish(this);
  if (mAutoDestroy) Destroy(gameObject());
}

void Parabola::EnableRotation(bool enable, float speed) {
  mEnableRotation = enable;
  // Switching off ignores `speed` and keeps the last one.
  if (enable) mRotationSpeed = speed;
}

float Parabola::GetMovePercentage() const {
  return mUseTween || !(mTotalTime > 0) ? 0 : static_cast<float>(mTime / mTotalTime);
}

void Parabola::Describe(ClassBuilder<Parabola>& type) {
  type.Event("OnPlayFinish", &Parabola::OnPlayFinish)
      .Field("mContolPointArray", &Parabola::mContolPointArray)
      .Field("mControlGameObjectArray", &Parabola::mControlGameObjectArray)
      .Field("mUseTween", &Parabola::mUseTween)
      .Field("mEaseArray", &Parabola::mEaseArray)
      .Field("mTotalTime", &Parabola::mTotalTime)
      .Field("mSmoothAmountScale", &Parabola::mSmoothAmountScale)
      .Field("mAutoDestroy", &Parabola::mAutoDestroy)
      .Field("mEnableRotation", &Parabola::mEnableRotation)
      .Field("mRotationSpeed", &Parabola::mRotationSpeed)
      .Field("mRotationGo", &Parabola::mRotationGo)
      .Method("Run", [](Parabola& self, bool reLoad) { self.Run(reLoad); })
      .Method("Run",
              [](Parabola& self, std::optional<Points> points, std::optional<std::vector<engine::Ease>> eases,
                 float totalTime, int samples, bool autoDestroy) {
                self.Run(std::move(points), std::move(eases), totalTime, samples, autoDestroy);
              })
      .Method("EnableRotation", &Parabola::EnableRotation)
      .Method("GetDistanceTo2Last", &Parabola::GetDistanceTo2Last)
      .Method("GetMovePercentage", &Parabola::GetMovePercentage)
      .Static("DrawPathHelper", &Parabola::DrawPathHelper);
}

}  // namespace playpen
