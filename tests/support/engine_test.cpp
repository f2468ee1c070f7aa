/*
 * Runs the engine inside a test, frame by frame, and checks its log at the end. BeginRun creates a
 * runtime, connects the log recorder and adds the resource folders; the constructor and Restart
 * share it. Time moves only through Step, on which Advance and StepUntil are built. The recorder
 * marks each line that a test asks about, and the destructor fails the test over errors left
 * unmarked. The matchers and printers at the end serve comparisons of vectors, colours and
 * rectangles.
 */
#include "support/engine_test.h"

#include "app/classes.h"
#include "engine/asset/resources.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"

namespace test {
namespace {

using namespace engine;

bool IsError(LogType type) {
  return type != LogType::Log && type != LogType::Warning;
}

// The Parts overloads fill up with zeros to four parts, so that one matcher serves vectors and
// colours; the added zeros cancel out in the subtraction.
Vector4 Parts(Vector2 vector) {
  return {vector, 0, 0};
}

Vector4 Parts(Vector3 vector) {
  return {vector, 0};
}

Vector4 Parts(Color color) {
  return {color.r, color.g, color.b, color.a};
}

MATCHER_P2(IsNear, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  return glm::all(glm::lessThanEqual(glm::abs(Parts(arg) - Parts(expected)), Vector4(tolerance)));
}

}  // namespace

int LogRecorder::Match(std::optional<LogType> type, std::string_view part) {
  int count = 0;
  for (auto& [entry, expected] : m_lines) {
    // Without a type the entry is compared with its own type, which lets every line through.
    if (type.value_or(entry.type) != entry.type) continue;
    if (!text::Contains(entry.message, part) && !text::Contains(entry.stackTrace, part)) continue;
    // Asking is what marks a line, so even a bare Count keeps a matching error from failing the
    // test.
    expected = true;
    ++count;
  }
  return count;
}

int LogRecorder::Count(std::string_view part) {
  return Match(std::nullopt, part);
}

bool LogRecorder::Has(LogType type, std::string_view part) {
  return Match(type, part) > 0;
}

std::vector<std::string> LogRecorder::TakeErrors() {
  std::vector<std::string> errors;
  for (auto& [entry, expected] : m_lines) {
    // The exchange runs for errors only, and reports each of them once.
    if (IsError(entry.type) && !std::exchange(expected, true)) errors.push_back(entry.message);
  }
  return errors;
}

std::string LogRecorder::Text() const {
  std::string all;
  for (const auto& [entry, expected] : m_lines) {
    all += entry.message + "\n" + (entry.stackTrace.empty() ? "" : entry.stackTrace + "\n");
  }
  return all;
}

// The options take their paths from the folder, which must therefore stay declared before them.
EngineTest::EngineTest()
    : options{.appFolder = folder / "app", .dataFolder = folder / "data", .frameSeconds = kFrame} {
  playpen::RegisterAllClasses();
  Log::SetEcho(false);
  // PrepareRun is not called here, since a derived fixture's override cannot be reached from this
  // constructor.
  BeginRun();
}

EngineTest::~EngineTest() {
  // The runtime goes first, so that errors logged while it shuts down are still checked.
  m_runtime.reset();
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << "The log holds errors that the test did not expect.";
  if (HasFailure()) fmt::print("The engine log:\n{}", log.Text());
}

void EngineTest::BeginRun() {
  m_runtime = std::make_unique<Runtime>(options);
  Log::OnMessage().Add([this](const LogEntry& entry) { log.Record(entry); });
  // Seeding in every run makes a restarted run draw the same numbers again.
  Random::Seed(1);
  Graphics::SetDrawOnDemand(true);
  Resources::AddFolder(SourcePath("assets"));
  Resources::AddFolder(options.appFolder + "/Resources");
}

void EngineTest::AddResource(const std::string& path, std::string_view bytes) {
  // The file on disk serves later runs, whose BeginRun adds this folder; AddFile serves the
  // current one.
  io::WriteFile(options.appFolder + "/Resources/" + path, bytes);
  Resources::AddFile(path, std::string(bytes));
}

Ref<GameObject> EngineTest::InstantiateResource(std::string_view name, const Ref<Transform>& parent) {
  const auto original = Resources::Load<GameObject>(name);
  if (!original) throw Error(fmt::format("The template {} did not load", name));
  return Instantiate(original, parent);
}

Ref<GameObject> EngineTest::InstantiateJson(std::string_view json, const Ref<Transform>& parent) {
  Resources::AddFile("Test.prefab", std::string(json));
  return InstantiateResource("Test", parent);
}

void EngineTest::Restart() {
  // The old runtime is destroyed before its successor is made, so the two never overlap.
  m_runtime.reset();
  BeginRun();
  PrepareRun();
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) m_runtime->Step();
}

void EngineTest::Advance(double seconds) {
  const double end = Time::preciseUnscaled() + seconds;
  while (!Time::HasReachedUnscaled(end)) Step();
}

bool EngineTest::StepUntil(const std::function<bool()>& done, double seconds) {
  // The condition is asked before the clock, so it gets one answer even with zero seconds, and one
  // more after the last step.
  for (const double end = Time::preciseUnscaled() + seconds; !done(); Step()) {
    if (Time::HasReachedUnscaled(end)) return false;
  }
  return true;
}

Routine EngineTest::Start(const Routine& routine) {
  const auto host = Spawn<Component>();
  // The host must outlive a scene change, or a routine that loads a scene would lose the object it
  // runs on.
  KeepAcrossScenes(host);
  return host->StartRoutine(routine);
}

testing::Matcher<Vector2> Near(Vector2 expected, float tolerance) {
  return IsNear(expected, tolerance);
}

testing::Matcher<Vector3> Near(Vector3 expected, float tolerance) {
  return IsNear(expected, tolerance);
}

testing::Matcher<Color> Near(Color expected, float tolerance) {
  return IsNear(expected, tolerance);
}

}  // namespace test

void glm::PrintTo(const vec2& value, std::ostream* out) {
  *out << fmt::format("({}, {})", value.x, value.y);
}

void glm::PrintTo(const vec3& value, std::ostream* out) {
  *out << fmt::format("({}, {}, {})", value.x, value.y, value.z);
}

void glm::PrintTo(const vec4& value, std::ostream* out) {
  *out << fmt::format("({}, {}, {}, {})", value.x, value.y, value.z, value.w);
}

void engine::PrintTo(const Color& value, std::ostream* out) {
  glm::PrintTo(Vector4(value.r, value.g, value.b, value.a), out);
}

void engine::PrintTo(const Rect& value, std::ostream* out) {
  // Shows x, y, width and height, not the far edges.
  glm::PrintTo(Vector4(value.x, value.y, value.width, value.height), out);
}
