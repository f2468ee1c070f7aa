#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/component.h"
#include "support/folders.h"

namespace test {

/// The engine log of a test. An error that the test has not asked for fails it.
class LogRecorder {
 public:
  void Record(const engine::LogEntry& entry) { m_lines.push_back({entry}); }

  /// How many lines hold `part`, in their message or their trace. They count as expected from now on.
  int Count(std::string_view part);
  bool Has(std::string_view part) { return Count(part) > 0; }
  bool Has(engine::LogType type, std::string_view part);

  /// The messages of the errors not yet expected; they are from now on.
  std::vector<std::string> TakeErrors();
  void Clear() { m_lines.clear(); }
  std::string Text() const;

 private:
  struct Line {
    engine::LogEntry entry;
    bool expected = false;
  };
  int Match(std::optional<engine::LogType> type, std::string_view part);

  std::vector<Line> m_lines;
};

/// A headless, stepped run on a temporary data folder, with every class registered and the dice seeded.
class EngineTest : public testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60;

  EngineTest();
  ~EngineTest() override;

  engine::Runtime& runtime() { return *m_runtime; }

  void Step(int frames = 1);
  /// Steps until so much unscaled time has passed.
  void Advance(double seconds);
  /// Steps until `done` answers true, for at most so much time on the engine's clock. False if it never did.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double seconds = 60);

  /// Ends the run and starts another on the same folders, with `options` as they are now.
  void Restart();

  /// Runs a routine on an object of its own.
  engine::Routine Start(const engine::Routine& routine);

  /// A component on a new object.
  template <class T>
  engine::Ref<T> Spawn(const engine::Ref<engine::Transform>& parent = nullptr) {
    return engine::GameObject::Create(engine::ClassOf<T>().name(), parent)->template AddComponent<T>();
  }

  /// Adds a built-in resource, such as "Prefabs/Cat.prefab", for this run and later ones. They are laid over
  /// those of the checkout's "assets" folder.
  void AddResource(const std::string& path, std::string_view bytes);
  /// A copy of a built-in template, such as "Prefabs/UIRoot". Throws when it does not load.
  engine::Ref<engine::GameObject> InstantiateResource(std::string_view name,
                                                      const engine::Ref<engine::Transform>& parent = nullptr);
  /// The same for the text of a template.
  engine::Ref<engine::GameObject> InstantiateJson(std::string_view json,
                                                  const engine::Ref<engine::Transform>& parent = nullptr);

  TemporaryFolder folder;  ///< Holds "app" and "data", and whatever the test wants.
  engine::RuntimeOptions options;
  LogRecorder log;

 protected:
  /// Called at the start of every run, for a fixture that must set each of them up. The first time, it is
  /// called after the constructors, by `SetUp`.
  virtual void PrepareRun() {}
  void SetUp() override { PrepareRun(); }
  /// Ends the run while the derived fixture's members are still there for `OnDestroy` hooks to use.
  void TearDown() override { m_runtime.reset(); }

 private:
  void BeginRun();

  std::unique_ptr<engine::Runtime> m_runtime;
};

/// Matches a vector or a colour whose every part is within `tolerance`.
testing::Matcher<engine::Vector2> Near(engine::Vector2 expected, float tolerance = 1e-3f);
testing::Matcher<engine::Vector3> Near(engine::Vector3 expected, float tolerance = 1e-3f);
testing::Matcher<engine::Color> Near(engine::Color expected, float tolerance = 1e-2f);

}  // namespace test

// How values look in a failure.
namespace glm {
void PrintTo(const vec2& value, std::ostream* out);
void PrintTo(const vec3& value, std::ostream* out);
void PrintTo(const vec4& value, std::ostream* out);
}  // namespace glm

namespace engine {
void PrintTo(const Color& value, std::ostream* out);
void PrintTo(const Rect& value, std::ostream* out);
}  // namespace engine
