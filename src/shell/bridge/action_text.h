#pragma once

#include <fmt/format.h>

#include "shell/bridge/native_bridge.h"

/// How the wrappers write their texts and read their answers.
namespace playpen::QVUtils {

inline std::string Flag(bool value) {
  return value ? "1" : "0";
}

/// The answer, with null read as the empty text.
inline std::string Ask(int action, const std::string& param = {}) {
  return CallAction_Retstr(action, param).value_or("");
}

/// Switches answer "Y" for yes.
inline bool AnswersYes(int action, const std::string& param = {}) {
  return Ask(action, param) == ACTION_RESULT_YES;
}

/// Questions of readiness answer "1" for ready.
inline bool AnswersReady(int action, const std::string& param = {}) {
  return Ask(action, param) == "1";
}

}  // namespace playpen::QVUtils
