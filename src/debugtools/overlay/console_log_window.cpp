/*
 * Queues engine log messages as rich text and, while the panel is shown, moves them into a few
 * text blocks with the newest on top. HandleLog fills a static pair of pending lists; the routine
 * that SetVisible starts drains them once a frame. Messages that arrive while the panel is hidden
 * therefore wait until it is shown. An error or exception shows the panel by itself.
 */
#include "debugtools/overlay/console_log_window.h"

#include "engine/asset/resources.h"
#include "engine/core/text.h"

namespace playpen {
namespace {

using engine::LogType;

// When the content already has this many children, BlockWithRoom reuses the last one, which drops
// the oldest text.
constexpr int kMaxBlocks = 3;
// Compared before an entry is added, so a block can end up longer: one of 9,900 characters still
// takes an entry of 500.
constexpr std::size_t kCharactersPerBlock = 10'000;

// The lists run in parallel: types[i] is the kind of entries[i].
struct Pending {
  std::vector<std::string> entries;
  std::vector<LogType> types;
};

bool IsFailure(LogType type) {
  return type == LogType::Error || type == LogType::Exception;
}

}  // namespace

std::vector<std::string>& ConsoleLogWindow::m_logEntries() {
  return Slot<Pending>().entries;
}

std::vector<LogType>& ConsoleLogWindow::m_logTypeEntries() {
  return Slot<Pending>().types;
}

void ConsoleLogWindow::Awake() {
  clearBtn->onClick.Add(this, [this] { OnClick(clearBtn); });
  closeBtn->onClick.Add(this, [this] { OnClick(closeBtn); });
  panelGo->SetActive(false);
  engine::KeepAcrossScenes(gameObject());
}

void ConsoleLogWindow::Start() {
  Log::OnMessage().Add(this, &ConsoleLogWindow::HandleLog);
}

void ConsoleLogWindow::HandleLog(const engine::LogEntry& entry) {
  // Showing before queuing loses nothing, because ShowAndAppend waits a frame before it first
  // drains the lists.
  if (IsFailure(entry.type) && gameObject()->activeInHierarchy()) SetVisible(true);
  m_logTypeEntries().push_back(entry.type);
  m_logEntries().push_back(fmt::format("<b>{0}</b>\n<size=20>{1}</size>", entry.message, entry.stackTrace));
}

void ConsoleLogWindow::SetVisible(bool isVisible) {
  // A repeated call with the same value ends here, so the routine is not restarted.
  if (std::exchange(m_IsVisible, isVisible) == isVisible) return;
  // Hiding must also stop a routine that is still waiting for its first frame, or it would
  // activate the panel afterwards.
  m_showing.Stop();
  if (isVisible) {
    m_showing = StartRoutine(ShowAndAppend());
  } else {
    panelGo->SetActive(false);
  }
}

Routine ConsoleLogWindow::ShowAndAppend() {
  co_await NextFrame();
  panelGo->SetActive(true);
  while (true) {
    AppendPending();
    co_await NextFrame();
  }
}

void ConsoleLogWindow::AppendPending() {
  // Takes the whole queue and leaves an empty one, so a message logged during this loop waits for
  // the next frame instead of changing the lists being walked.
  auto [entries, types] = std::exchange(Slot<Pending>(), {});
  types.resize(entries.size(), LogType::Log);  // A script may have added to one list alone.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::Text& block = BlockWithRoom();
    // Putting the entry in front keeps the newest on top; the line break that GetFormatLog begins
    // with separates it from the text above.
    block.SetText(GetFormatLog(types[i], entries[i]) + block.text());
  }
}

engine::Text& ConsoleLogWindow::BlockWithRoom() {
  if (currentLogText && text::DecodeUtf8(currentLogText->text()).size() <= kCharactersPerBlock)
    return *currentLogText;

  const Ref<Transform> content = contentGo->transform();
  const Ref<GameObject> block =
      content->childCount() >= kMaxBlocks
          ? content->GetChild(content->childCount() - 1)->gameObject()
          : Instantiate(engine::Resources::Load<GameObject>("ConsoleLogWindow/LogText"), content);
  // The block in use is the first child, which makes the last child the oldest and so the right
  // one to reuse.
  block->transform()->SetAsFirstSibling();
  currentLogText = block->GetComponent<engine::Text>();
  // A reused block still holds its old entries.
  currentLogText->SetText("");
  return *currentLogText;
}

std::string ConsoleLogWindow::GetFormatLog(LogType logType, std::string_view logMsg) {
  const char* color = IsFailure(logType) ? "red" : logType == LogType::Warning ? "yellow" : "white";
  return fmt::format("\n<color={}>{}</color>", color, logMsg);
}

// Both buttons remove the shown blocks, but pending entries stay queued. The click message logged
// here goes through the same log, so it can turn up after a clear.
void ConsoleLogWindow::OnClick(const Ref<engine::Button>& btn) {
  Log::Info("clicked:" + btn->name());
  if (btn != clearBtn && btn != closeBtn) return;
  for (const auto& block : contentGo->transform()->children()) engine::DestroyImmediate(block->gameObject());
  if (btn == closeBtn) SetVisible(false);
}

void ConsoleLogWindow::Describe(ClassBuilder<ConsoleLogWindow>& type) {
  type.Field("contentGo", &ConsoleLogWindow::contentGo)
      .Field("panelGo", &ConsoleLogWindow::panelGo)
      .Field("clearBtn", &ConsoleLogWindow::clearBtn)
      .Field("closeBtn", &ConsoleLogWindow::closeBtn)
      .Field("m_IsVisible", &ConsoleLogWindow::m_IsVisible, kScript)
      .StaticField("m_logEntries", &m_logEntries)
      .StaticField("m_logTypeEntries", &m_logTypeEntries)
      .Method("SetVisible", &ConsoleLogWindow::SetVisible);
}

}  // namespace playpen
