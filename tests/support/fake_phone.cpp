/*
 * Stands in for the Java side of the app: Call logs each incoming action as a line of text, and
 * TextsOf searches those lines. Questions are answered at once, while other actions are carried
 * out only after PlayAlong.
 */
#include "support/fake_phone.h"

#include "engine/core/runtime.h"

namespace test {

FakePhone& FakePhone::Install() {
  const auto phone = std::make_shared<FakePhone>();
  engine::SetJavaSide(phone);
  // The runtime holds the object, so the reference is good only for as long as it does.
  return *phone;
}

std::vector<std::string> FakePhone::TextsOf(int action) const {
  // The space ends the number, so action 1 does not match a line of action 12.
  const std::string start = std::to_string(action) + " ";
  std::vector<std::string> texts;
  for (const std::string& line : received) {
    if (line.starts_with(start)) texts.push_back(line.substr(start.size()));
  }
  return texts;
}

void FakePhone::CallBack(int tag, const std::string& value, int action) {
  Reply(tag, value, action);
  engine::Runtime::Current().Step();
}

void FakePhone::EnterBackground() {
  OnFocusChanged(false);
  engine::Runtime::Current().Step();
}

void FakePhone::EnterForeground() {
  OnFocusChanged(true);
  engine::Runtime::Current().Step();
}

std::optional<std::string> FakePhone::Call(const engine::JavaCall& call) {
  const auto action = playpen::PhoneAction::From(call);
  m_lastCall = call;
  received.push_back(std::to_string(action.action) + " " + action.text);
  if (call.result == engine::JavaCall::Result::Text) return Answer(action);
  if (m_playsAlong) CarryOut(action);
  return std::nullopt;
}

}  // namespace test
