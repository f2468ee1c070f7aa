/*
 * Publishes the screen, input and device functions by name through the class registry.
 * RegisterDeviceClasses hands each describing function to a register call, and that function fills
 * the builder it receives. Screen, Input and Device are registered as statics because their
 * functions need no instance, while Touch is a value described through its member pointers.
 */
#include "engine/device/classes.h"

#include "engine/core/class.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"

namespace engine {
namespace {

void DescribeScreen(StaticBuilder& type) {
  type.StaticProperty("width", &Screen::width)
      .StaticProperty("height", &Screen::height)
      .StaticProperty("dpi", &Screen::dpi)
      .StaticProperty("safeArea", &Screen::safeArea);
}

void DescribeTouch(ClassBuilder<Touch>& type) {
  type.Field("fingerId", &Touch::fingerId)
      .Field("position", &Touch::position)
      .Field("deltaPosition", &Touch::deltaPosition)
      .Field("phase", &Touch::phase);
}

// Touches are offered as a count and an indexed call, so a caller loops from 0 to touchCount - 1;
// GetTouch throws outside that range.
void DescribeInput(StaticBuilder& type) {
  type.StaticProperty("touchCount", &Input::touchCount)
      .Static("GetTouch", &Input::GetTouch)
      .StaticProperty("pointerPosition", &Input::pointerPosition)
      .StaticProperty("pointerDown", &Input::pointerDown)
      .StaticProperty("pointerHeld", &Input::pointerHeld)
      .StaticProperty("pointerUp", &Input::pointerUp);
}

// The language is given a getter alone. The other entries pair getter and setter, and the setter
// matters: SetNeverSleep also informs the window, which writing the stored flag would not do.
void DescribeDevice(StaticBuilder& type) {
  type.StaticProperty("systemLanguage", &Device::systemLanguage)
      .StaticProperty("targetFrameRate", &Device::targetFrameRate, &Device::SetTargetFrameRate)
      .StaticProperty("neverSleep", &Device::neverSleep, &Device::SetNeverSleep)
      .StaticProperty("runInBackground", &Device::runInBackground, &Device::SetRunInBackground);
}

}  // namespace

void RegisterDeviceClasses() {
  RegisterStatic("Screen", DescribeScreen);
  RegisterStatic("Input", DescribeInput);
  RegisterStatic("Device", DescribeDevice);
  Register<Touch>(DescribeTouch);
  // These name tables are written by hand, so a new enumerator needs its own entry here.
  RegisterEnum<TouchPhase>({{"Began", TouchPhase::Began},
                            {"Moved", TouchPhase::Moved},
                            {"Stationary", TouchPhase::Stationary},
                            {"Ended", TouchPhase::Ended}});
  RegisterEnum<SystemLanguage>({{"Chinese", SystemLanguage::Chinese},
                                {"English", SystemLanguage::English},
                                {"ChineseSimplified", SystemLanguage::ChineseSimplified},
                                {"ChineseTraditional", SystemLanguage::ChineseTraditional},
                                {"Unknown", SystemLanguage::Unknown}});
}

}  // namespace engine
