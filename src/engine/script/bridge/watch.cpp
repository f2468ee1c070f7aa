#include "engine/script/bridge/watch.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/script/bridge/machine.h"
#include "engine/script/script_watch.h"

namespace engine::lua {
namespace {

/// Between two looks at the clock, once a call is hooked.
constexpr int kInstructionsBetweenLooks = 10'000;

// What the main thread tells the watchdog and the signal handler. Only the main thread writes them, and
// neither reader needs more than to see them in time, so every access is relaxed: a fenced store would cost
// each call from the host more than the rest of the watch.
constexpr auto kRelaxed = std::memory_order_relaxed;
std::atomic<lua_State*> running{nullptr};  ///< The thread of the innermost call or coroutine.
std::atomic<unsigned long> calls{0};       ///< Odd while the host is in a call.
std::atomic<unsigned long> hookedCall{0};  ///< The value of `calls` when the hook was last set.
int hostDepth = 0;                         ///< Calls from the host into any environment.
int stoppedScripts = 0;                    ///< Of the process, which outlives its runs: its exit tells.

/// The processor time of the thread that asks, which is the main thread's: on a busy machine a script does
/// not look stuck for the time that it waits to be run.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct WatchSettings {
  ScriptWatch::StopCheck stopCheck;
  double (*clock)() = &ThreadSeconds;
  double endSeconds = -1;   ///< None, unless it is set.
  double endDeadline = -1;  ///< On `clock`, from the first call of the run's end.
};

/// Whether the call that begins now is one of the run's end, and so watched from its first instruction.
bool BeginsACallOfTheEnd() {
  if (!Runtime::IsRunning() || !Runtime::Current().isEnding()) return false;
  WatchSettings& settings = Slot<WatchSettings>();
  if (settings.endSeconds < 0) return false;
  if (settings.endDeadline < 0) settings.endDeadline = settings.clock() + settings.endSeconds;
  return true;
}

void Look(lua_State* L, lua_Debug* ar);

void Hook(lua_State* L, int count) {
  lua_sethook(L, Look, LUA_MASKCOUNT, count);
}

/// Runs on the main thread, between two instructions of whatever it was doing; Lua allows this call there.
void HookTheRunningScript(int) {
  if (lua_State* L = running.load(kRelaxed)) {
    hookedCall.store(calls.load(kRelaxed), kRelaxed);
    Hook(L, kInstructionsBetweenLooks);
  }
}

int HookSignal() {
  return SIGRTMIN + 2;
}

/// Wakes every `kCheckSeconds`. A call that is still the same one as at its last waking has held the frame
/// for a whole tick: the main thread is told to hook it.
class Watchdog {
 public:
  Watchdog() : m_mainThread(pthread_self()) {
    static const bool installed = [] {
      struct sigaction action = {};
      action.sa_handler = HookTheRunningScript;
      action.sa_flags = SA_RESTART;
      sigaction(HookSignal(), &action, nullptr);
      return true;
    }();
    (void)installed;
    m_thread = std::thread([this] { Watch(); });
  }

  ~Watchdog() {
    {
      const std::lock_guard lock(m_mutex);
      m_ending = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }

 private:
  void Watch() {
    // The signal is for the main thread alone.
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, HookSignal());
    pthread_sigmask(SIG_BLOCK, &mask, nullptr);

    unsigned long seen = 0;
    std::pair<unsigned long, lua_State*> hooked;
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::duration<double>(ScriptWatch::kCheckSeconds),
                            [this] { return m_ending; })) {
      const unsigned long call = calls.load(kRelaxed);
      const std::pair now(call, running.load(kRelaxed));
      if (call % 2 == 1 && call == seen && now != hooked) {
        hooked = now;
        pthread_kill(m_mainThread, HookSignal());
      }
      seen = call;
    }
  }

  pthread_t m_mainThread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_ending = false;
  std::thread m_thread;
};

/// The script's project path and line, as Lua's own messages give them.
std::string PlaceOf(lua_State* L, lua_Debug* ar) {
  lua_getinfo(L, "Sl", ar);
  const std::string_view source = ar->source ? ar->source : "";
  const bool named = source.starts_with('@') || source.starts_with('=');
  return fmt::format("{}:{}", named ? source.substr(1) : std::string_view(ar->short_src), ar->currentline);
}

std::string TracebackOf(lua_State* L) {
  luaL_traceback(L, L, nullptr, 0);
  std::string trace(TextAt(L, -1));
  lua_pop(L, 1);
  return trace;
}

/// The place of the innermost script function on `L`, and the traceback from there, read without allocating
/// in Lua: the allocator asks for them.
std::pair<std::string, std::string> QuietPlaceAndTraceback(lua_State* L) {
  std::string place;
  std::string trace = "stack traceback:";
  lua_Debug ar;
  for (int level = 0; lua_getstack(L, level, &ar) != 0; ++level) {
    lua_getinfo(L, "Sln", &ar);
    const std::string here = ar.currentline >= 0 ? PlaceOf(L, &ar) : std::string(ar.short_src);
    if (place.empty() && ar.currentline >= 0) place = here;
    const std::string what = *ar.what == 'm' ? std::string("main chunk")
                             : ar.name       ? fmt::format("function '{}'", ar.name)
                                             : fmt::format("function <{}:{}>", ar.short_src, ar.linedefined);
    trace += fmt::format("\n\t{}: in {}", here, what);
  }
  return {place, trace};
}

/// Raises the stop's error in whatever runs on `L`.
[[noreturn]] void RaiseStop(lua_State* L, const Machine::Held& held) {
  PushText(L, held.stopMessage);
  lua_error(L);
  std::abort();  // lua_error does not return.
}

/// From now on every instruction of the call raises, telling where `L` runs now.
void BeginStop(lua_State* L, lua_Debug* ar, Machine::Held& held, std::string_view why) {
  held.stopping = true;
  ++stoppedScripts;
  held.stopMessage = fmt::format("{}: the script was stopped {}", PlaceOf(L, ar), why);
  held.stopTrace = TracebackOf(L);
  Hook(L, 1);
}

bool AsksToStop(const WatchSettings& settings, double heldSeconds) {
  if (!settings.stopCheck) return false;
  try {
    return settings.stopCheck(heldSeconds);
  } catch (const std::exception& error) {
    Log::Exception(error, "the script watch's stop check");
    return false;
  }
}

void Look(lua_State* L, lua_Debug* ar) {
  Machine& machine = Machine::Of(L);
  Machine::Held& held = machine.held;
  if (machine.refusal.pending) StopForMemory(machine);
  if (held.stopping) RaiseStop(L, held);
  if (std::exchange(machine.collectSoon, false)) {
    lua_gc(L, LUA_GCCOLLECT);
    machine.CollectedForTheBound();
  }
  // A coroutine keeps the hook of the call in which it was made, or hooked.
  if (hookedCall.load(kRelaxed) != calls.load(kRelaxed) || !Runtime::IsRunning())
    return lua_sethook(L, nullptr, 0, 0);
  if (lua_gethookcount(L) != kInstructionsBetweenLooks) Hook(L, kInstructionsBetweenLooks);

  const WatchSettings& settings = Slot<WatchSettings>();
  const double now = settings.clock();
  if (settings.endDeadline >= 0 && now >= settings.endDeadline) {
    BeginStop(L, ar, held,
              fmt::format("at the end of the run, whose {:.0f} seconds were spent", settings.endSeconds));
    RaiseStop(L, held);
  }
  if (held.since < 0) {
    held.since = now - ScriptWatch::kCheckSeconds;  // It has lasted a tick of the watchdog at least.
    held.nextLook = now;
  }
  if (now < held.nextLook) return;
  held.nextLook = now + ScriptWatch::kCheckSeconds;

  const double heldSeconds = now - held.since;
  if (heldSeconds >= ScriptWatch::kStuckSeconds && !std::exchange(held.named, true)) {
    Log::Write(
        LogType::Warning,
        fmt::format("A script has held the frame for {:.0f} seconds, at {}", heldSeconds, PlaceOf(L, ar)),
        TracebackOf(L));
  }
  if (!AsksToStop(settings, heldSeconds)) return;
  BeginStop(L, ar, held, fmt::format("after holding the frame for {:.1f} seconds", heldSeconds));
  RaiseStop(L, held);
}

/// While it lives, `thread` is the one that runs. When it is done, a stop goes on in the thread that resumed
/// it, so that no loop around a resume or a call outlives it.
class RunningThread {
 public:
  RunningThread(lua_State* L, lua_State* thread) : m_resumer(L) {
    if (thread) running.store(thread, kRelaxed);
  }
  ~RunningThread() {
    running.store(m_resumer, kRelaxed);
    const Machine& machine = Machine::Of(m_resumer);
    if (machine.held.stopping || machine.refusal.pending) Hook(m_resumer, 1);
  }
  RunningThread(const RunningThread&) = delete;
  RunningThread& operator=(const RunningThread&) = delete;

 private:
  lua_State* m_resumer;
};

/// The function that `coroutine.wrap` makes, which calls this with the coroutine as its first upvalue.
lua_CFunction resumeWrapped = nullptr;

int Resume(lua_State* L) {
  const RunningThread runs(L, lua_tothread(L, 1));
  return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

int CallWrapped(lua_State* L) {
  const RunningThread runs(L, lua_tothread(L, lua_upvalueindex(1)));
  return resumeWrapped(L);
}

/// As `coroutine.wrap`, but for the function that it makes.
int Wrap(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  lua_State* thread = lua_newthread(L);
  lua_pushvalue(L, 1);
  lua_xmove(L, thread, 1);
  lua_pushcclosure(L, CallWrapped, 1);
  return 1;
}

}  // namespace

WatchedCall::WatchedCall(Machine& machine, lua_State* L)
    : m_machine(machine),
      m_state(L),
      m_previous(running.load(kRelaxed)),
      m_previousAccount(std::exchange(ScriptCharge::Running(), machine.account.get())) {
  if (Runtime::IsRunning()) Slot<Watchdog>();
  if (m_machine.depth++ == 0) m_machine.held = {};
  if (hostDepth++ == 0) {
    calls.store(calls.load(kRelaxed) + 1, kRelaxed);
    if (BeginsACallOfTheEnd()) {
      hookedCall.store(calls.load(kRelaxed), kRelaxed);
      Hook(L, 1);
    }
  }
  running.store(L, kRelaxed);
}

WatchedCall::~WatchedCall() {
  running.store(m_previous, kRelaxed);
  ScriptCharge::Running() = m_previousAccount;
  if (--hostDepth == 0) calls.store(calls.load(kRelaxed) + 1, kRelaxed);
  // Refused memory that is still missing when the call is over ended it with a memory error.
  if (m_machine.refusal.pending) StopForMemory(m_machine);
  const Machine::Held held = m_machine.held;
  // Unhooked, the state runs at full speed again; its coroutines drop the hook at their next look.
  if (--m_machine.depth == 0 && lua_gethook(m_state)) lua_sethook(m_state, nullptr, 0, 0);
  if (held.stopping && m_previous) {
    // The script that called the host stops too, in whichever environment it runs: else a loop around a call
    // into another environment would outlive every stop.
    Machine::Held& caller = Machine::Of(m_previous).held;
    if (!std::exchange(caller.stopping, true)) {
      caller.stopMessage = held.stopMessage;
      caller.stopTrace = held.stopTrace;
    }
    Hook(m_previous, 1);
  }
}

void NoteRefusal(Machine& machine, const void* block, std::size_t size) {
  Machine::Refusal& refusal = machine.refusal;
  refusal.pending = true;
  refusal.block = block;
  refusal.size = size;
  lua_State* const L = running.load(kRelaxed);
  if (!L || machine.depth == 0 || &Machine::Of(L) != &machine) return;
  std::tie(refusal.place, refusal.trace) = QuietPlaceAndTraceback(L);
  Hook(L, 1);
}

/// Innermost first, as a place in a script whose path begins with `preferred`, in any case, where there is
/// one.
std::string RunningPlace(std::string_view preferred) {
  lua_State* const L = running.load(kRelaxed);
  if (!L) return "";
  std::string innermost;
  lua_Debug ar;
  for (int level = 0; lua_getstack(L, level, &ar) != 0; ++level) {
    lua_getinfo(L, "Sl", &ar);
    if (ar.currentline < 0) continue;
    std::string place = PlaceOf(L, &ar);
    if (preferred.empty() ||
        text::EqualsIgnoringCase(std::string_view(place).substr(0, preferred.size()), preferred))
      return place;
    if (innermost.empty()) innermost = std::move(place);
  }
  return innermost;
}

void NoteNearingBound(Machine& machine) {
  lua_State* const L = running.load(kRelaxed);
  if (!L || machine.depth == 0 || &Machine::Of(L) != &machine) return;
  machine.collectSoon = true;
  Hook(L, 1);
}

namespace {

/// Begins the stop of the script that runs in `machine`, for a bound that it would pass. Answers false when
/// it was being stopped already, for whatever reason: a stop has one.
bool BeginMemoryStop(Machine& machine, std::string_view place, std::string trace, std::string bound) {
  Machine::Held& held = machine.held;
  if (std::exchange(held.stopping, true)) return false;
  ++stoppedScripts;
  held.stopMessage =
      fmt::format("{}the script was stopped: {}", place.empty() ? "" : std::string(place) + ": ", bound);
  held.stopTrace = std::move(trace);
  machine.memoryStop = std::move(bound);
  return true;
}

}  // namespace

void StopForMemory(Machine& machine) {
  Machine::Refusal refusal = std::exchange(machine.refusal, {});
  BeginMemoryStop(machine, refusal.place, std::move(refusal.trace),
                  fmt::format("its Lua environment would hold more than {} MB", machine.memoryBound >> 20));
}

void RefuseMadeMemory(ScriptAccount& account, std::size_t /*wanted*/) {
  lua_State* const L = running.load(kRelaxed);
  if (!L) return;
  Machine& machine = Machine::Of(L);
  if (machine.account.get() != &account) return;
  const std::string bound =
      fmt::format("what its scripts made outside Lua would hold more than {} MB", account.bound >> 20);
  auto [place, trace] = QuietPlaceAndTraceback(L);
  BeginMemoryStop(machine, place, std::move(trace), bound);
  Hook(L, 1);
  throw Error("the script was stopped: " + bound);
}

void WatchCoroutines(lua_State* L) {
  lua_getglobal(L, "coroutine");
  lua_getfield(L, -1, "wrap");
  lua_pushcfunction(L, [](lua_State*) { return 0; });
  lua_call(L, 1, 1);
  resumeWrapped = lua_tocfunction(L, -1);
  lua_pop(L, 1);

  lua_getfield(L, -1, "resume");
  lua_pushcclosure(L, Resume, 1);
  lua_setfield(L, -2, "resume");
  lua_pushcfunction(L, Wrap);
  lua_setfield(L, -2, "wrap");
  lua_pop(L, 1);
}

}  // namespace engine::lua

namespace engine::ScriptWatch {

void SetStopCheck(StopCheck check) {
  Slot<lua::WatchSettings>().stopCheck = std::move(check);
}

int StoppedScripts() {
  return lua::stoppedScripts;
}

void SetEndSeconds(double seconds) {
  Slot<lua::WatchSettings>().endSeconds = seconds;
}

void SetClock(double (*clock)()) {
  Slot<lua::WatchSettings>().clock = clock;
}

}  // namespace engine::ScriptWatch
