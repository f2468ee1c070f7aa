#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// A button of the on-screen console.
struct DaddyCommandAttribute {
  std::string msg;  ///< Its label.
  Action CommandInvoker;
};

namespace DaddyCommands {

/// The buttons that a new `Daddy` gets. Add to it for more.
std::vector<DaddyCommandAttribute>& Buttons();

void ShowLogWindow();
void HideMainWindow();

// These answer a report in rich text, which is red when they fail.

std::string LoadScene(const std::string& sceneName);
std::string ShowPlayingSound(const std::string& para);
/// `vals` is "key,value".
std::string WriteKeyStringValue(const std::string& vals);
std::string WriteKeyIntValue(const std::string& vals);
std::string WriteKeyFloatValue(const std::string& vals);

}  // namespace DaddyCommands
}  // namespace playpen
