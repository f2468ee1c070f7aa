#pragma once

#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// What `Daddy` looks like: the template "Daddy/Overlay", with a grid of commands and a log window.
class DaddyView {
 public:
  explicit DaddyView(const Ref<Transform>& parent);

  void AddCommand(const std::string& label, const Action& onClick);
  void AddLogButton(const std::string& label, const Action& onClick);
  void SetBackground(Color color);

  void Hide();
  void ShowCommands();
  /// Given the same list again, it only adds what is new in it.
  void ShowLog(const std::vector<std::string>& entries);
  void ClearLog();

  /// Scrolls the shown view to that offset, plus what has been dragged since, and answers where it ends up.
  float Scroll(float offset);

 private:
  Ref<engine::RectTransform> AddButton(const Ref<Transform>& parent, const std::string& label,
                                       const Action& onClick);
  void Show(bool isLog);
  void Append(const std::string& entry);

  Ref<GameObject> m_root;
  Ref<engine::ScrollRect> m_commands;
  Ref<engine::ScrollRect> m_log;
  Ref<Transform> m_bar;

  const std::vector<std::string>* m_shownList = nullptr;  ///< Only ever compared.
  std::size_t m_shownCount = 0;
  Ref<engine::Text> m_lastBlock;
  Ref<engine::ScrollRect> m_scrolled;
  float m_scrolledTo = 0;
};

}  // namespace playpen
