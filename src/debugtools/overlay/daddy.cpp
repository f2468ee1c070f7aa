/*
 * Collects log messages by kind and drives an on-screen view that is built when first needed.
 * HandleLog fills the lists and opens the console on an error; LateUpdate then reads isOpen,
 * isLogWindowOpen, mPrintType and scrollPos and brings the view in line with them. The buttons for
 * hiding, scrolling and filtering just change these fields, so their effect appears at the next
 * LateUpdate.
 */
#include "debugtools/overlay/daddy.h"

#include <algorithm>
#include <limits>

#include "debugtools/log_stamp.h"
#include "debugtools/overlay/daddy_view.h"
#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "engine/device/input.h"

namespace playpen {
namespace {

using engine::LogType;
using PrintType = Daddy::PrintType;

constexpr int kFingersToOpen = 8;
constexpr float kScrollPerMessage = 200;
constexpr float kScrollPerPress = 50;
/// In the order of `PrintType`.
constexpr const char* kEntryColors[] = {"red", "yellow", "white"};

// Whatever is neither a plain message nor a warning is listed as an error, exceptions included.
PrintType PrintTypeOf(LogType type) {
  if (type == LogType::Log) return PrintType::Normal;
  return type == LogType::Warning ? PrintType::Warning : PrintType::Error;
}

}  // namespace

// The constructor and destructor are defined here because the header only declares DaddyView, and
// destroying a unique_ptr needs the complete type.
Daddy::Daddy() = default;
Daddy::~Daddy() = default;

// Looks in the loaded scenes, then tries the prefab, then builds a bare object. The result is
// null, after an error is logged, when the prefab contains no Daddy.
Ref<Daddy> Daddy::Instance() {
  if (const auto found = engine::FindObjectOfType<Daddy>()) return found;
  Ref<GameObject> object;
  if (const auto original = engine::Resources::Load<GameObject>("DaddyPrefab")) {
    object = Instantiate(original);
  } else {
    Log::Info("Failed to load default Daddy prefab...");
    object = GameObject::Create("ScreenLogger")->AddComponent<Daddy>()->gameObject();
  }
  const auto made = object->GetComponentInChildren<Daddy>();
  if (!made) Log::Error("Problem during the creation of Daddy");
  return made;
}

void Daddy::AddToScene() {
  if (!engine::FindObjectOfType<Daddy>()) GameObject::Create("Daddy")->AddComponent<Daddy>();
}

void Daddy::Awake() {
  // A filled command list marks a Daddy whose Awake has already run. Of two that start together,
  // the first finds the other's list empty and stays, and the second then destroys itself. This
  // relies on Buttons() not being empty.
  const auto isAhead = [this](const Ref<Daddy>& other) {
    return other != this && !other->m_commands.empty();
  };
  if (std::ranges::any_of(engine::FindObjectsOfType<Daddy>(), isAhead)) {
    Log::Info("Destroying Daddy Script, already exists...");
    return Destroy(gameObject());
  }
  engine::KeepAcrossScenes(gameObject());
  // This is a copy, so a button registered later does not reach this instance.
  m_commands = DaddyCommands::Buttons();
  for (const DaddyCommandAttribute& command : m_commands) Log::Info("add :" + command.msg);
}

void Daddy::OnEnable() {
  Log::OnMessage().Add(this, &Daddy::HandleLog);
}

void Daddy::OnDisable() {
  Log::OnMessage().Remove(this);
  if (m_view) m_view->Hide();
}

void Daddy::Update() {
  if (engine::Input::touchCount() >= kFingersToOpen) isOpen = true;
}

void Daddy::LateUpdate() {
  if (!isOpen) return m_view ? m_view->Hide() : void();
  if (!m_view) BuildView();
  if (isLogWindowOpen) {
    m_view->ShowLog(ChosenEntries());
  } else {
    m_view->ShowCommands();
  }
  // Comes after the view is updated, so that the limits include new entries. Storing the answer
  // replaces an overshoot, even an infinite one, with the offset really reached.
  scrollPos.y = m_view->Scroll(scrollPos.y);
}

void Daddy::HandleLog(const engine::LogEntry& entry) {
  // Pushes the view down to follow new messages; Scroll later cuts off what goes past the end.
  scrollPos.y += kScrollPerMessage;
  if (entry.type == LogType::Error || entry.type == LogType::Exception) isOpen = true;

  // Indexes both the colours and the lists. PrintTypeOf does not return All, which has no colour.
  const int kind = static_cast<int>(PrintTypeOf(entry.type));
  const std::string body =
      fmt::format("<b>{0}</b>\n<size=14>{1}</size>\n\n", entry.message, entry.stackTrace);
  const std::string colored = fmt::format("{}:\n<color={}>{}</color>", LogStamp(), kEntryColors[kind], body);
  m_logs[kind].push_back(colored);
  // The second copy keeps messages of different kinds in their order of arrival.
  m_logs[static_cast<int>(PrintType::All)].push_back(colored);
}

const Daddy::Entries& Daddy::ChosenEntries() const {
  // Static because it is returned by reference, for a mPrintType outside the lists.
  static const Entries kNone;
  const auto index = static_cast<std::size_t>(mPrintType);
  return index < m_logs.size() ? m_logs[index] : kNone;
}

std::string Daddy::PrintEntries() const {
  return text::Join(ChosenEntries(), "");
}

void Daddy::InspectorGUIUpdated() {
  if (m_view) m_view->SetBackground(BackgroundColor.WithAlpha(BackgroundOpacity));
}

void Daddy::BuildView() {
  m_view = std::make_unique<DaddyView>(transform());
  for (const DaddyCommandAttribute& command : m_commands)
    m_view->AddCommand(command.msg, command.CommandInvoker);
  AddLogButtons();
  // Must follow the buttons, since SetBackground colours the images that exist when it is called.
  InspectorGUIUpdated();
}

void Daddy::AddLogButtons() {
  const auto add = [this](const std::string& label, auto action) {
    m_view->AddLogButton(label, {this, action});
  };
  add("Clear", &Daddy::Clear);
  add("Hide", [this] { isLogWindowOpen = false; });
  add("Top", [this] { scrollPos = {}; });
  add(fmt::format("Bottom:{}", heightValue), [this] {
    // Infinity stands for the end, whatever the height of the content; Scroll clamps it.
    scrollPos = {0, std::numeric_limits<float>::infinity()};
  });
  add("Up", [this] { scrollPos.y -= kScrollPerPress; });
  add("Down", [this] { scrollPos.y += kScrollPerPress; });

  constexpr std::pair<const char*, PrintType> kFilters[] = {{"Error", PrintType::Error},
                                                            {"Warning", PrintType::Warning},
                                                            {"Info", PrintType::Normal},
                                                            {"All", PrintType::All}};
  // The filter is captured by value because the button outlives this function. A new choice hands
  // ShowLog a different list, which makes it rebuild the text.
  for (const auto& filter : kFilters) add(filter.first, [this, filter] { mPrintType = filter.second; });
}

// Emptying the lists leaves their addresses unchanged, so ShowLog would not notice. Without
// ClearLog, a view that had shown 10 entries would skip the next 10.
void Daddy::Clear() {
  m_logs = {};
  m_view->ClearLog();
}

void Daddy::Describe(ClassBuilder<Daddy>& type) {
  type.Field("BackgroundOpacity", &Daddy::BackgroundOpacity, kSaved)
      .Field("BackgroundColor", &Daddy::BackgroundColor, kSaved)
      .Field("heightValue", &Daddy::heightValue, kSaved);
}

}  // namespace playpen
