#include "engine/device/device.h"

#include <cstdlib>

#include "engine/device/input.h"
#include "engine/device/java.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace engine::Device {
namespace {

std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

SystemLanguage LanguageOf(std::string_view locale) {
  for (const char* traditional : {"zh_TW", "zh_HK", "zh_MO"}) {
    if (locale.starts_with(traditional)) return SystemLanguage::ChineseTraditional;
  }
  if (locale.starts_with("zh")) return SystemLanguage::ChineseSimplified;
  const bool isPlain = locale == "C" || locale == "POSIX" || locale.starts_with("C.");
  return isPlain || locale.starts_with("en") ? SystemLanguage::English : SystemLanguage::Unknown;
}

struct Settings {
  SystemLanguage language = LanguageOf(LocaleName());
  int targetFrameRate = 0;
  bool neverSleep = false;
  bool runInBackground = false;
};

/// Goes through an input file as the frames pass.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptedEvent> script = {}) : m_script(std::move(script)) {
    FindNextWait();
  }

  /// Waits are met in their order, also by a line that comes before the script has reached them.
  void Hear(std::string_view line) {
    if (m_unmet == m_script.size()) return;
    if (line.find(std::get<LogWait>(m_script[m_unmet].event).text) == std::string_view::npos) return;
    m_isHeld = false;
    ++m_unmet;
    FindNextWait();
  }

  /// The wait that has held the script back since its frame came, if any.
  std::optional<HeldWait> heldBy() const {
    if (!m_isHeld) return std::nullopt;
    return HeldWait{std::get<LogWait>(m_script[m_unmet].event), m_unmet + 1 < m_script.size()};
  }

  /// Once a frame.
  std::vector<DeviceEvent> TakeDueEvents() {
    std::vector<DeviceEvent> due;
    for (; m_played < m_script.size() && m_script[m_played].frame <= Time::frameCount() - m_held;
         ++m_played) {
      if (m_played == m_unmet) {
        m_isHeld = true;
        ++m_held;
        break;
      }
      if (const auto* event = std::get_if<DeviceEvent>(&m_script[m_played].event)) due.push_back(*event);
    }
    return due;
  }

 private:
  void FindNextWait() {
    while (m_unmet < m_script.size() && !std::holds_alternative<LogWait>(m_script[m_unmet].event)) ++m_unmet;
  }

  std::vector<ScriptedEvent> m_script;
  std::size_t m_played = 0;
  std::size_t m_unmet = 0;  ///< The first wait whose text has not come; the script's size for none.
  int m_held = 0;           ///< Frames spent waiting.
  bool m_isHeld = false;    ///< Whether the wait at `m_unmet` has been reached.
};

/// Hands each event to whoever it is for, at the start of the frame.
class Dispatcher {
 public:
  Dispatcher() {
    Runtime::Current().Hook(Phase::PhoneMessages, [this] { BeginFrame(); });
    Log::OnMessage().Add([player = m_player](const LogEntry& entry) { player->Hear(entry.message); });
  }

  void Post(DeviceEvent event) { m_posted.push_back(std::move(event)); }

  void Play(std::vector<ScriptedEvent> script) { *m_player = ScriptPlayer(std::move(script)); }
  std::optional<HeldWait> heldBy() const { return m_player->heldBy(); }

 private:
  void BeginFrame() {
    for (DeviceEvent& event : m_player->TakeDueEvents()) Post(std::move(event));
    for (DeviceEvent& event : window::PollEvents()) Post(std::move(event));
    for (const DeviceEvent& event : std::exchange(m_posted, {})) {
      std::visit([this](const auto& each) { Handle(each); }, event);
    }
    if (JavaSide* side = CurrentJavaSide()) {
      for (const MessageEvent& message : side->TakeMessages()) Handle(message);
    }
  }

  void Handle(const FingerEvent& event) { Input::Post(event); }
  void Handle(const TextEvent& event) { Input::Post(event); }
  void Handle(const ResizeEvent& event) { Screen::SetSize(event.width, event.height); }
  void Handle(const CloseEvent&) { Runtime::Current().RequestQuit(); }

  void Handle(const FocusEvent& event) {
    if (std::exchange(m_focused, event.focused) == event.focused) return;
    NotifyApplicationFocus(event.focused);
    NotifyApplicationPause(!event.focused);
    if (JavaSide* side = CurrentJavaSide()) side->OnFocusChanged(event.focused);
  }

  void Handle(const MessageEvent& message) {
    const Ref<GameObject> receiver = GameObject::Find(message.object);
    // A method without parameters ignores the text, and one that takes a text always gets one.
    if (!receiver || !receiver->SendMessage(message.method, {message.argument.value_or("")})) {
      Log::Warning("Nobody receives the message {} for \"{}\"", message.method, message.object);
    }
  }

  std::vector<DeviceEvent> m_posted;
  /// Shared with the log, which still writes while the run's state is taken down.
  std::shared_ptr<ScriptPlayer> m_player = std::make_shared<ScriptPlayer>();
  bool m_focused = true;
};

}  // namespace

SystemLanguage systemLanguage() {
  return Slot<Settings>().language;
}

void SetSystemLanguage(SystemLanguage language) {
  Slot<Settings>().language = language;
}

int targetFrameRate() {
  return Slot<Settings>().targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
  Slot<Settings>().targetFrameRate = framesPerSecond;
}

bool neverSleep() {
  return Slot<Settings>().neverSleep;
}

void SetNeverSleep(bool never) {
  Slot<Settings>().neverSleep = never;
  window::SetKeepAwake(never);
}

bool runInBackground() {
  return Slot<Settings>().runInBackground;
}

void SetRunInBackground(bool run) {
  Slot<Settings>().runInBackground = run;
}

void Listen() {
  Slot<Dispatcher>();
}

void Post(DeviceEvent event) {
  Slot<Dispatcher>().Post(std::move(event));
}

void Play(std::vector<ScriptedEvent> script) {
  Slot<Dispatcher>().Play(std::move(script));
}

std::optional<HeldWait> UnmetWait() {
  return Slot<Dispatcher>().heldBy();
}

}  // namespace engine::Device
