#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// A panel that shows the engine log, newest first, and pops up at an error. The built-in template
/// "ConsoleLogWindow/Window" is one.
class ConsoleLogWindow : public Component {
 public:
  Ref<GameObject> contentGo;  ///< Its children are the text blocks.
  Ref<GameObject> panelGo;
  Ref<engine::Button> clearBtn;
  Ref<engine::Button> closeBtn;
  bool m_IsVisible = false;

  /// The messages that have not been shown yet, and their kinds.
  static std::vector<std::string>& m_logEntries();
  static std::vector<engine::LogType>& m_logTypeEntries();

  /// Hides at once, and shows in the next frame.
  void SetVisible(bool isVisible);
  void OnClick(const Ref<engine::Button>& btn);
  static std::string GetFormatLog(engine::LogType logType, std::string_view logMsg);

  static void Describe(ClassBuilder<ConsoleLogWindow>& type);

 private:
  void Awake() override;
  void Start() override;
  void HandleLog(const engine::LogEntry& entry);
  Routine ShowAndAppend();
  void AppendPending();
  engine::Text& BlockWithRoom();

  Ref<engine::Text> currentLogText;
  Routine m_showing;
};

}  // namespace playpen
