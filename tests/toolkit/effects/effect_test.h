#pragma once

#include "engine/core/random.h"
#include "foundation/vocabulary.h"
#include "support/engine_test.h"

namespace playpen {

/// Builds effects as scenes do, from the text of their components.
class EffectTest : public test::EngineTest {
 protected:
  /// A `T` with those fields, after the components `before`. `object` holds further keys of its object.
  template <class T>
  Ref<T> Make(const std::string& fields = "", const std::string& before = "", const std::string& object = "",
              const Ref<Transform>& parent = nullptr) {
    const auto listed = [](const std::string& text) { return text.empty() ? text : text + ", "; };
    const std::string json = fmt::format(R"({{{} "components": [{} {{{} "type": "{}"}}]}})", listed(object),
                                         listed(before), listed(fields), engine::ClassOf<T>().name());
    return InstantiateJson(json, parent)->template GetComponent<T>();
  }

  /// Adds clips of one second that move the child "Hand" from x = 0 to 60, and answers a player of them.
  std::string PlayerOf(std::initializer_list<std::string> clips) {
    std::string paths;
    for (const std::string& clip : clips) {
      AddResource(
          clip + ".clip",
          R"({"tracks": [{"path": "Hand", "property": "localPosition.x", "keys": [[0, 0], [1, 60]]}]})");
      paths += fmt::format(R"({}"Assets/Resources/{}.clip")", paths.empty() ? "" : ", ", clip);
    }
    return R"({"type": "ClipPlayer", "clips": [)" + paths + "]}";
  }

  static constexpr const char* kHand =
      R"("children": [{"name": "Hand", "components": [{"type": "SpriteWidget"}]}])";

  /// Makes every draw land at that fraction of its range.
  static void FixDice(double fraction) {
    engine::Random::SetSource([fraction] { return fraction; });
  }

  /// Adds a word to `story`, with the time to a tenth of a second.
  void Note(const std::string& word) { story += fmt::format("{}@{:.1f} ", word, Time::time()); }

  static Vector3 PlaceOf(const Ref<Component>& component) { return component->transform()->localPosition(); }

  std::string story;
};

}  // namespace playpen
