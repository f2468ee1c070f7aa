#pragma once

#include "engine/io/json.h"
#include "support/folders.h"
#include "support/program.h"

namespace test {

/// One tab of a headless Chromium, driven through its DevTools pipe. Frames of the running runtime go on
/// while it waits for the browser.
class Browser {
 public:
  Browser();
  ~Browser();

  void Open(const std::string& url);
  /// The value of a JavaScript expression, as JSON or, for a string, as it is.
  std::string Evaluate(const std::string& expression);
  /// Returns once the expression is true.
  void Await(const std::string& condition);

  void Type(const std::string& text);
  /// By its name, such as "Enter".
  void Press(const std::string& key);
  void ChooseFile(const std::string& inputId, const std::string& path);

 private:
  engine::Json Call(const std::string& method, engine::Json parameters = engine::Json::Object());
  engine::Json NextMessage();

  TemporaryFolder m_folder;
  int m_commands;
  int m_answers;
  Program m_program;
  std::string m_received;
  std::string m_tab;
  int m_lastId = 0;
};

}  // namespace test
