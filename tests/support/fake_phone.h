#pragma once

#include "shell/bridge/desktop_phone.h"

namespace test {

/// The Java side of a test. It answers questions as the desktop phone does, unless `SetAnswer` says
/// otherwise, remembers all that it is sent, and calls back only when told to.
class FakePhone : public playpen::DesktopPhone {
 public:
  /// Makes a new one the Java side of the running runtime, which owns it.
  static FakePhone& Install();

  /// Everything received, oldest first, as "ACTION TEXT".
  std::vector<std::string> received;

  /// The texts that came with that action, oldest first.
  std::vector<std::string> TextsOf(int action) const;

  /// From now on it also calls back by itself, as the desktop phone does: a reward video plays and rewards.
  void PlayAlong() { m_playsAlong = true; }

  /// Each sends a message to the app object, and runs the frame that delivers it.
  void CallBack(int tag, const std::string& value, int action);
  void EnterBackground();
  void EnterForeground();

  /// The call that was received last.
  const engine::JavaCall& lastCall() const { return m_lastCall; }

  std::optional<std::string> Call(const engine::JavaCall& call) override;

 private:
  engine::JavaCall m_lastCall;
  bool m_playsAlong = false;
};

}  // namespace test
