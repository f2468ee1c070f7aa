/*
 * Makes the static functions of Application and Preferences known to the engine's class system.
 * RegisterIoClasses pairs each class name with a function that fills a StaticBuilder. The quoted
 * names are the ones used outside C++, so changing such a text breaks its users, while a C++
 * function can be renamed without their noticing.
 */
#include "engine/io/classes.h"

#include "engine/core/class.h"
#include "engine/io/application.h"
#include "engine/io/preferences.h"

namespace engine {
namespace {

void DescribeApplication(StaticBuilder& type) {
  type.StaticProperty("persistentDataPath", &Application::persistentDataPath)
      .StaticProperty("temporaryCachePath", &Application::temporaryCachePath)
      .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
      .StaticProperty("productName", &Application::productName)
      .StaticProperty("identifier", &Application::identifier)
      .StaticProperty("version", &Application::version);
  type.Static("Quit", &Application::Quit).Defaults({0});
}

void DescribePreferences(StaticBuilder& type) {
  // Each getter carries one default, 0, 0.0 or an empty text, while the setters below are
  // registered with none.
  type.Static("GetInt", &Preferences::GetInt).Defaults({0});
  type.Static("GetFloat", &Preferences::GetFloat).Defaults({0.0f});
  type.Static("GetString", &Preferences::GetString).Defaults({std::string()});
  type.Static("SetInt", &Preferences::SetInt)
      .Static("SetFloat", &Preferences::SetFloat)
      .Static("SetString", &Preferences::SetString)
      .Static("HasKey", &Preferences::HasKey)
      .Static("DeleteKey", &Preferences::DeleteKey)
      .Static("DeleteAll", &Preferences::DeleteAll)
      .Static("Save", &Preferences::Save);
}

}  // namespace

void RegisterIoClasses() {
  RegisterStatic("Application", DescribeApplication);
  RegisterStatic("Preferences", DescribePreferences);
}

}  // namespace engine
