#pragma once

#include <array>

#include "debugtools/overlay/daddy_commands.h"

namespace playpen {

class DaddyView;

/// An on-screen console: a grid of commands, and the captured log. It stays hidden until eight fingers are on
/// the screen at once or an error is logged.
class Daddy : public Component {
 public:
  enum class PrintType { Error, Warning, Normal, All };

  float BackgroundOpacity = 0.5f;
  Color BackgroundColor = engine::kBlack;
  float heightValue = 0;  ///< Only shown on a button.

  bool isOpen = false;
  bool isLogWindowOpen = false;  ///< In place of the commands.
  PrintType mPrintType = PrintType::All;
  Vector2 scrollPos{1, 1};  ///< From the top, of whichever view is shown.

  /// The one in the loaded scenes, or else a new one.
  static Ref<Daddy> Instance();
  /// Makes an object "Daddy", unless the loaded scenes have one.
  static void AddToScene();

  Daddy();
  ~Daddy() override;

  void OpenOrCloseWindow(bool isOpen) { isLogWindowOpen = isOpen; }
  /// The rich text of the captured messages of `mPrintType`.
  std::string PrintEntries() const;
  /// Shows a change of the background.
  void InspectorGUIUpdated();

  static void Describe(ClassBuilder<Daddy>& type);

 private:
  using Entries = std::vector<std::string>;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  void HandleLog(const engine::LogEntry& entry);
  const Entries& ChosenEntries() const;
  void BuildView();
  void AddLogButtons();
  void Clear();

  std::vector<DaddyCommandAttribute> m_commands;
  std::array<Entries, static_cast<int>(PrintType::All) + 1> m_logs;
  std::unique_ptr<DaddyView> m_view;  ///< Made when it is first opened.
};

}  // namespace playpen
