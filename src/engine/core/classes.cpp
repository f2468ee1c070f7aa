#include "engine/core/classes.h"

#include "engine/core/log.h"
#include "engine/core/promise.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {
namespace {

void DescribeTime(StaticBuilder& type) {
  type.StaticProperty("time", &Time::time)
      .StaticProperty("deltaTime", &Time::deltaTime)
      .StaticProperty("unscaledTime", &Time::unscaledTime)
      .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime)
      .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
      .StaticProperty("frameCount", &Time::frameCount)
      .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup);
}

void DescribeRandom(StaticBuilder& type) {
  type.StaticProperty("value", &Random::Value)
      .Static("Range", [](float min, float max) { return Random::Range(min, max); })
      .Static("RangeInt", [](int min, int max) { return Random::Range(min, max); });
}

void DescribeLog(StaticBuilder& type) {
  type.Static("Info", [](std::string_view message) { Log::Info(message); })
      .Static("Warning", [](std::string_view message) { Log::Warning(message); })
      .Static("Error", [](std::string_view message) { Log::Error(message); });
}

}  // namespace

void RegisterCoreClasses() {
  Register<Object, Record, Operation, PromiseState>();
  RegisterMathClasses();
  RegisterStatic("Time", DescribeTime);
  RegisterStatic("Random", DescribeRandom);
  RegisterStatic("Log", DescribeLog);
  RegisterEnum<LogType>({{"Error", LogType::Error},
                         {"Assert", LogType::Assert},
                         {"Warning", LogType::Warning},
                         {"Log", LogType::Log},
                         {"Exception", LogType::Exception}});
}

}  // namespace engine
