/*
 * Builds the overlay's buttons and keeps its log text and scroll position up to date. Daddy calls
 * ShowCommands or ShowLog and then Scroll, which acts on whichever view Show left active. The log
 * grows by appending: the view remembers which list it showed and how many entries it took, and
 * starts over when given another list or after ClearLog.
 */
#include "debugtools/overlay/daddy_view.h"

#include <algorithm>

#include "engine/asset/resources.h"
#include "engine/canvas/button.h"
#include "engine/canvas/column_layout.h"
#include "engine/canvas/image.h"

namespace playpen {
namespace {

using engine::RectTransform;

constexpr int kColumns = 4;
constexpr float kRowHeight = 150;
constexpr Vector2 kLogButtonSize(100, 60);
constexpr float kGap = 2;
constexpr float kButtonLightness = 0.2f;
/// The log is shown in blocks of about this many bytes, so that a new message lays out only the last one.
constexpr std::size_t kBlockLength = 4000;

Ref<GameObject> Make(const char* name, const Ref<Transform>& parent) {
  return Instantiate(engine::Resources::Load<GameObject>(name), parent);
}

}  // namespace

// The other members are looked up through m_root, so it must stay declared before them.
DaddyView::DaddyView(const Ref<Transform>& parent)
    : m_root(Make("Daddy/Overlay", parent)),
      m_commands(m_root->transform()->Find("Commands")->GetComponent<engine::ScrollRect>()),
      m_log(m_root->transform()->Find("Log")->GetComponent<engine::ScrollRect>()),
      m_bar(m_root->transform()->Find("Bar")) {}

Ref<RectTransform> DaddyView::AddButton(const Ref<Transform>& parent, const std::string& label,
                                        const Action& onClick) {
  const auto button = Make("Daddy/Button", parent);
  button->SetName(label);
  button->GetComponentInChildren<engine::Text>(true)->SetText(label);
  button->GetComponent<engine::Button>()->onClick.Add(onClick);
  return RectTransform::Of(button);
}

void DaddyView::AddCommand(const std::string& label, const Action& onClick) {
  const Ref<RectTransform>& grid = m_commands->content;
  // The count is taken before the button is added, so it is the new button's index. Index 5 gives
  // column 1 and row 1: anchors from 0.25 to 0.5 across, and offsets from -298 to -152 below the
  // top.
  const int column = grid->childCount() % kColumns;
  const int row = grid->childCount() / kColumns;
  const auto button = AddButton(grid, label, onClick);
  button->SetAnchorMin({static_cast<float>(column) / kColumns, 1});
  button->SetAnchorMax({static_cast<float>(column + 1) / kColumns, 1});
  button->SetOffsetMin({kGap, -(row + 1) * kRowHeight + kGap});
  button->SetOffsetMax({-kGap, -row * kRowHeight - kGap});
  // Scroll measures the content's height, so the grid must grow with its rows.
  grid->SetSizeDelta({0, (row + 1) * kRowHeight});
}

void DaddyView::AddLogButton(const std::string& label, const Action& onClick) {
  const int place = m_bar->childCount();
  const auto button = AddButton(m_bar, label, onClick);
  button->SetAnchor(engine::RectAnchor::Left);
  button->SetSizeDelta(kLogButtonSize);
  // Half a slot is added to reach the button's centre: slots are 104 wide, so the centres lie at
  // 52, 156 and so on.
  button->SetAnchoredPosition({(place + 0.5f) * (kLogButtonSize.x + 2 * kGap), 0});
}

void DaddyView::SetBackground(Color color) {
  for (const auto& image : m_root->GetComponentsInChildren<engine::Image>(true)) {
    // Buttons are mixed one fifth towards white to stand out from the panels behind them.
    const bool isButton = bool(image->GetComponent<engine::Button>());
    image->SetColor(isButton ? engine::Lerp(color, engine::kWhite, kButtonLightness) : color);
  }
}

void DaddyView::Hide() {
  // Daddy also calls this when it is disabled, at which point the overlay may already be on its
  // way out.
  if (m_root && !m_root->isDoomed()) m_root->SetActive(false);
}

void DaddyView::Show(bool isLog) {
  m_root->SetActive(true);
  m_commands->gameObject()->SetActive(!isLog);
  m_log->gameObject()->SetActive(isLog);
  m_bar->gameObject()->SetActive(isLog);
}

void DaddyView::ShowCommands() {
  Show(false);
}

void DaddyView::ShowLog(const std::vector<std::string>& entries) {
  Show(true);
  // A different address means another filter was chosen, so the blocks are dropped and the new
  // list is added from its start.
  if (std::exchange(m_shownList, &entries) != &entries) ClearLog();
  // By value and by index: showing an entry may log another.
  while (m_shownCount < entries.size()) Append(std::string(entries[m_shownCount++]));
  // Arranged at once, because the Scroll that follows reads the content's height.
  m_log->content->GetComponent<engine::ColumnLayout>()->Arrange();
}

void DaddyView::Append(const std::string& entry) {
  // The length is tested before appending and an entry is not split: a block of 3,900 bytes takes
  // one of 600, and the entry after that starts a new block.
  if (!m_lastBlock || m_lastBlock->text().size() > kBlockLength) {
    m_lastBlock = Make("Daddy/LogText", m_log->content)->GetComponent<engine::Text>();
  }
  m_lastBlock->SetText(m_lastBlock->text() + entry);
}

void DaddyView::ClearLog() {
  for (const auto& block : m_log->content->children()) engine::DestroyImmediate(block->gameObject());
  // Makes the next ShowLog add its list from the first entry.
  m_shownCount = 0;
}

float DaddyView::Scroll(float offset) {
  const auto view = m_log->gameObject()->activeSelf() ? m_log : m_commands;
  // The distance between the content's position and where it was last put is what the user
  // dragged. With 100 set last, 130 found now and an offset of 150 asked for, the result is 180.
  // After a switch of views m_scrolledTo belongs to the other one, so no drag is added.
  if (std::exchange(m_scrolled, view) == view) offset += view->content->anchoredPosition().y - m_scrolledTo;
  // Content shorter than the view gives 0, which pins it to the top. Content of 900 in a view of
  // 600 can scroll to 300.
  const float end = std::max(0.0f, view->content->rect().height - view->viewRect()->rect().height);
  m_scrolledTo = std::clamp(offset, 0.0f, end);
  view->content->SetAnchoredPosition({0, m_scrolledTo});
  return m_scrolledTo;
}

}  // namespace playpen
