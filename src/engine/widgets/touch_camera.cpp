/*
 * Turns each frame's touches into messages to the objects under the fingers. The dispatcher keeps
 * one record per finger, picks an object through the cameras at the press, and sends later
 * messages to whatever the record names at that moment. Handlers can therefore steer a touch by
 * changing its record, which they find through currentTouch while a message is being handled.
 * Enabled TouchCameras add themselves to the dispatcher's list, from which the cameras to ask are
 * collected and sorted at each pick.
 */
#include "engine/widgets/touch_camera.h"

#include <algorithm>
#include <map>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/widgets/picking.h"
#include "engine/widgets/widget_root.h"
#include "engine/widgets/widget_scene.h"

namespace engine {
namespace {

// How far a finger may stray, as parts of the screen's height: a small child's tap is seldom still.
constexpr float kDragThreshold = 6.f / 768;
// Wider than the drag threshold: on a screen 1536 pixels high a drag starts beyond 12 pixels and a
// click is lost beyond 48, so one touch can bring both a drag and a click.
constexpr float kClickThreshold = 24.f / 768;
constexpr double kDoubleClickSeconds = 0.35;

// Measures the straight distance from the press, not the length of the path.
bool HasStrayed(const WidgetTouch& touch, float threshold) {
  return glm::length(touch.totalDelta) > threshold * static_cast<float>(Screen::height());
}

// Takes the reference by value, because a handler may clear or replace the record's field that it
// came from.
void Send(const Ref<GameObject> object, std::string_view message, std::initializer_list<Any> arguments = {}) {
  if (object) object->SendMessage(message, arguments);
}

/// Also reaches an inactive object, whose components would otherwise wait for the touch's end for ever.
void SendEnding(const Ref<GameObject> object, std::string_view message,
                std::initializer_list<Any> arguments = {}) {
  // An active object takes the usual way; the loop below calls the awake components of an inactive
  // one directly.
  if (!object || object->activeInHierarchy()) return Send(object, message, arguments);
  for (const auto& component : object->GetComponents<Component>()) {
    const Member* method = component && component->isAwake() ? component->GetClass().Find(message) : nullptr;
    if (method && method->isMethod()) {
      Guarded(*component, message, [&] { method->Call(SelfOf(*component), arguments); });
    }
  }
}

/// Turns the frame's touches into messages. A message may change the record, which is read anew after each.
class TouchDispatcher {
 public:
  TouchDispatcher() {
    Runtime::Current().Hook(Phase::Touches, [this] { Dispatch(); });
  }

  std::vector<WeakRef<TouchCamera>> touchCameras;
  // Records stay after the release and serve the finger's next touch.
  std::map<int, Ref<WidgetTouch>> records;
  Ref<WidgetTouch> current;

 private:
  // The scope makes the record current for all messages of this touch. A touch that ends is moved
  // first, so its last step still counts as a drag or spoils the click.
  void Dispatch() {
    for (const Touch& touch : Input::touches()) {
      const Ref<WidgetTouch> record = TouchCamera::GetTouch(touch.fingerId);
      const CurrentTouchScope scope(record);
      record->touchBegan = touch.phase == TouchPhase::Began;
      if (record->touchBegan) {
        Press(*record, touch.position);
      } else {
        Move(*record, touch.position);
      }
      if (touch.phase == TouchPhase::Ended) Release(*record);
    }
  }

  void Press(WidgetTouch& touch, Vector2 position) {
    touch.position = position;
    // A press on nothing still resets the record, but leaves it without receivers, so Move and
    // Release send nothing.
    touch.Redirect(TouchCamera::Pick(position));
    // Redirect has just cleared this, and the OnPress handler should see it set.
    touch.touchBegan = true;
    Send(touch.pressed, "OnPress", {true});
  }

  void Move(WidgetTouch& touch, Vector2 position) {
    touch.delta = position - std::exchange(touch.position, position);
    // Done before the early return, so that `last` catches up with `current` once the finger
    // rests.
    touch.last = touch.current;
    if (touch.delta == Vector2()) return;
    touch.totalDelta += touch.delta;
    // Stays false for the rest of the touch, even if the finger comes back, unless Redirect sets
    // it again.
    if (HasStrayed(touch, kClickThreshold)) touch.mayClick = false;
    // A touch without receivers keeps its position and distances up to date but is spared the
    // picking.
    if (!touch.pressed && !touch.dragged) return;

    touch.current = TouchCamera::Pick(position);
    if (!touch.dragStarted && HasStrayed(touch, kDragThreshold)) {
      touch.dragStarted = true;
      // The first OnDrag carries the whole way since the press, so the object does not lag behind
      // the finger. At a height of 768, steps of (4, 3) and (0, 5) send nothing and then (4, 8).
      touch.delta = touch.totalDelta;
      Send(touch.dragged, "OnDragStart");
    }
    // Asked again, because the OnDragStart handler may have dropped or redirected the touch.
    if (touch.dragStarted) Send(touch.dragged, "OnDrag", {touch.delta});
  }

  // The order is drag end, release, click. `pressed` is read afresh for each, so a handler of the
  // release that calls DropFocus prevents the click. The click does not depend on what lies under
  // the finger now.
  void Release(WidgetTouch& touch) {
    if (touch.dragStarted) SendEnding(touch.dragged, "OnDragEnd");
    SendEnding(touch.pressed, "OnPress", {false});
    if (touch.mayClick && touch.pressed) Click(touch.pressed);
    touch.DropFocus();
    // DropFocus leaves `last` and `pressStarted` as they are, so they are reset here.
    touch.last = nullptr;
    touch.pressStarted = false;
  }

  // A double click needs two clicks on the same object within the time limit, by whichever
  // fingers. The second one clears the memory, so a third starts a new pair: clicks at 0, 0.2 and
  // 0.4 s give one double click.
  void Click(const Ref<GameObject> object) {
    const double now = Time::preciseUnscaled();
    const bool isSecond = m_clicked.get() == object.get() && now - m_clickTime <= kDoubleClickSeconds;
    m_clicked = isSecond ? nullptr : object.get();
    m_clickTime = now;
    Send(object, "OnClick");
    if (isSecond) Send(object, "OnDoubleClick");
  }

  WeakRef<GameObject> m_clicked;
  double m_clickTime = 0;
};

/// The enabled cameras of the touch cameras, topmost first.
std::vector<Ref<Camera>> TouchingCameras() {
  std::vector<Ref<Camera>> cameras;
  for (const auto& touchCamera : Slot<TouchDispatcher>().touchCameras) {
    // Entries are used without a null check, which relies on OnDisable having taken them out.
    const auto camera = touchCamera.get()->GetComponent<Camera>();
    if (camera && camera->enabled()) cameras.push_back(camera);
  }
  // Stable, so cameras of equal depth are asked in the order in which they were enabled.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const auto& a, const auto& b) { return a->depth() > b->depth(); });
  return cameras;
}

/// The touch cameras, and then the main camera of the scene unless it is one of them.
std::vector<Ref<Camera>> AskedCameras() {
  auto cameras = TouchingCameras();
  const auto sceneCamera = Camera::main();
  // The main camera is only an addition: with no enabled touch camera the list stays empty and
  // nothing can be touched.
  if (!cameras.empty() && sceneCamera && !sceneCamera->GetComponent<TouchCamera>())
    cameras.push_back(sceneCamera);
  return cameras;
}

// Wraps the delegate in a type of its own, by which Slot finds it.
struct Cover {
  Delegate<bool(Vector2, Ref<Camera>)> isCovered;
};

}  // namespace

void WidgetTouch::DropFocus() {
  dragStarted = false;
  pressed = dragged = current = nullptr;
}

// Distances start again from zero, so the new object gets a drag only after a full threshold of
// movement, and a touch that had strayed may click again. The objects held before are told
// nothing, neither OnDragEnd nor OnPress(false).
void WidgetTouch::Redirect(const Ref<GameObject>& object) {
  delta = totalDelta = {};
  dragStarted = touchBegan = false;
  pressStarted = mayClick = true;
  pressed = dragged = current = last = Ref<GameObject>(object);
}

void WidgetTouch::Describe(ClassBuilder<WidgetTouch>& type) {
  // Has a getter alone, since the id is also the record's key in the dispatcher's map.
  type.Property("id", [](WidgetTouch& self) { return self.id; })
      .Field("position", &WidgetTouch::position, kScript)
      .Field("delta", &WidgetTouch::delta, kScript)
      .Field("totalDelta", &WidgetTouch::totalDelta, kScript)
      .Field("current", &WidgetTouch::current, kScript)
      .Field("last", &WidgetTouch::last, kScript)
      .Field("pressed", &WidgetTouch::pressed, kScript)
      .Field("dragged", &WidgetTouch::dragged, kScript)
      .Field("touchBegan", &WidgetTouch::touchBegan, kScript)
      .Field("pressStarted", &WidgetTouch::pressStarted, kScript)
      .Field("dragStarted", &WidgetTouch::dragStarted, kScript)
      .Field("mayClick", &WidgetTouch::mayClick, kScript)
      .Method("DropFocus", &WidgetTouch::DropFocus)
      .Method("Redirect", &WidgetTouch::Redirect);
}

Ref<Camera> TouchCamera::mainCamera() {
  const auto cameras = TouchingCameras();
  for (const auto& camera : cameras) {
    if (PeekUpwards<WidgetRoot>(camera->transform())) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

Ref<WidgetTouch> TouchCamera::currentTouch() {
  return Slot<TouchDispatcher>().current;
}

int TouchCamera::currentTouchID() {
  const auto touch = currentTouch();
  return touch ? touch->id : kNoTouch;
}

Ref<WidgetTouch> TouchCamera::GetTouch(int fingerId) {
  // This makes an empty entry when there is none, which is filled below. The reference stays
  // valid, as map entries do not move.
  Ref<WidgetTouch>& record = Slot<TouchDispatcher>().records[fingerId];
  if (record) return record;
  record = New<WidgetTouch>(fingerId);
  // Starts the record where the finger is now; otherwise its first step would be measured from the
  // screen's corner.
  for (const Touch& touch : Input::touches()) {
    if (touch.fingerId == fingerId) record->position = touch.position;
  }
  return record;
}

// Unlike GetTouch, makes no record and returns null for an unknown finger.
Ref<WidgetTouch> TouchCamera::FindTouch(int fingerId) {
  const auto& records = Slot<TouchDispatcher>().records;
  const auto found = records.find(fingerId);
  return found == records.end() ? nullptr : found->second;
}

// After DropFocus this is false even while the finger is still down.
bool TouchCamera::IsHolding(int fingerId) {
  const auto touch = FindTouch(fingerId);
  return touch && touch->pressStarted && touch->pressed;
}

Ref<GameObject> TouchCamera::Pick(Vector2 screenPoint) {
  for (const auto& camera : AskedCameras()) {
    // A cover ends the whole search, so cameras further down are not asked either.
    if (IsCovered()(screenPoint, camera)) break;
    if (const auto object = PickThrough(*camera, screenPoint)) return object;
  }
  return nullptr;
}

Ref<Camera> TouchCamera::PickingCamera(Vector2 screenPoint) {
  for (const auto& camera : AskedCameras()) {
    if (PickThrough(*camera, screenPoint)) return camera;
  }
  return nullptr;
}

Delegate<bool(Vector2, Ref<Camera>)>& TouchCamera::IsCovered() {
  return Slot<Cover>().isCovered;
}

void TouchCamera::OnEnable() {
  Slot<TouchDispatcher>().touchCameras.emplace_back(this);
}

void TouchCamera::OnDisable() {
  std::erase_if(Slot<TouchDispatcher>().touchCameras,
                [this](const auto& other) { return other.get() == this; });
}

void TouchCamera::Describe(ClassBuilder<TouchCamera>& type) {
  type.StaticProperty("mainCamera", &TouchCamera::mainCamera)
      .StaticProperty("currentTouch", &TouchCamera::currentTouch)
      .StaticProperty("currentTouchID", &TouchCamera::currentTouchID)
      .Static("GetTouch", &TouchCamera::GetTouch)
      .Static("Pick", &TouchCamera::Pick);
}

// Remembers the touch that was current, so scopes can be nested as long as they end in reverse
// order.
CurrentTouchScope::CurrentTouchScope(const Ref<WidgetTouch>& touch)
    : m_previous(std::exchange(Slot<TouchDispatcher>().current, touch)) {}

CurrentTouchScope::~CurrentTouchScope() {
  Slot<TouchDispatcher>().current = m_previous;
}

}  // namespace engine
