#pragma once

#include <map>

#include "engine/device/java.h"

namespace playpen {

/// A call to any of the Java side's classes. Their action numbers do not overlap.
struct PhoneAction {
  int action = 0;
  std::string text;
  std::optional<int> callbackTag;  ///< Given by the calls that expect a reply.

  static PhoneAction From(const engine::JavaCall& call);
};

/// Stands in for the Java side on a desktop: it answers the questions and sends the callbacks that a phone
/// would (docs/protocols/java-side.md).
class DesktopPhone : public engine::JavaSide {
 public:
  /// Replaces what a question answers, or the value that a callback action replies with. Nothing means null.
  void SetAnswer(int action, std::optional<std::string> answer);
  /// The same for each member of a JSON object, such as {"64": "N"}. Throws with `fileName` when it is not
  /// one.
  void ReadAnswers(std::string_view json, std::string_view fileName);

  /// Says that a person is playing, so that dialogs are shown and addresses opened.
  void SetAttended(bool attended) { m_attended = attended; }

  std::optional<std::string> Call(const engine::JavaCall& call) override;
  std::vector<engine::MessageEvent> TakeMessages() override;
  void OnFocusChanged(bool focused) override;

 protected:
  std::optional<std::string> Answer(const PhoneAction& question) const;
  void CarryOut(const PhoneAction& order);

  /// Sends a callback after `delay` seconds of the engine's unscaled time, at the earliest in the next frame.
  void Reply(int tag, const std::string& value, int action, double delay = 0);

 private:
  struct Pending {
    double due = 0;
    engine::MessageEvent message;
  };

  static void Write(const PhoneAction& received);
  std::string DefaultAnswer(const PhoneAction& question) const;
  /// The answer that was set for the action, if any.
  std::string ValueOr(int action, const std::string& fallback) const;
  void ShowDialog(const PhoneAction& order);
  void Open(const std::string& address) const;
  void SetBannerShown(bool shown);
  void Send(const char* method, std::optional<std::string> argument, double delay);

  std::map<int, std::optional<std::string>> m_answers;
  /// The answer last told for each question, by action and text.
  std::map<std::pair<int, std::string>, std::optional<std::string>> m_toldAnswers;
  std::vector<Pending> m_pending;
  bool m_attended = false;
  bool m_bannerShown = false;
  bool m_inForeground = true;
};

}  // namespace playpen
