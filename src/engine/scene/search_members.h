/*
 * Registers the same five component searches for any host that has `FindComponent` and
 * `FindComponents`, with small wrappers that turn a script's arguments into a class reference and
 * a `Search` value.
 */
#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The searches for components that scripts can make from a game object and from a component.
template <class Host>
void DescribeSearches(ClassBuilder<Host>& type) {
  // Static, so that the lambdas below can use it without a capture. A flag that is left out counts
  // as false and gives the active children.
  static constexpr auto children = [](std::optional<bool> includeInactive) {
    return includeInactive.value_or(false) ? Search::AllChildren : Search::ActiveChildren;
  };
  // Stops a null class with an error before it is dereferenced; each wrapper passes its class
  // through here.
  static constexpr auto given = [](const Class* wanted) -> const Class& {
    if (!wanted) throw Error("A class of component is needed");
    return *wanted;
  };
  type.Method("GetComponent",
              [](Host& self, const Class* wanted) { return self.FindComponent(given(wanted), Search::Self); })
      .Method(
          "GetComponents",
          [](Host& self, const Class* wanted) { return self.FindComponents(given(wanted), Search::Self); })
      .Method("GetComponentInParent",
              [](Host& self, const Class* wanted) {
                return self.FindComponent(given(wanted), Search::ActiveParents);
              })
      .Method("GetComponentInChildren",
              [](Host& self, const Class* wanted, std::optional<bool> includeInactive) {
                return self.FindComponent(given(wanted), children(includeInactive));
              })
      .Method("GetComponentsInChildren",
              [](Host& self, const Class* wanted, std::optional<bool> includeInactive) {
                return self.FindComponents(given(wanted), children(includeInactive));
              });
}

}  // namespace engine
