/*
 * Fills in the texts of a template in the user's words, straight after it is instantiated.
 */
#include "content/packs/localised_template.h"

#include "engine/canvas/text.h"
#include "foundation/i18n.h"
#include "shell/utils/objects.h"

namespace playpen::Common {

void LocaliseTexts(const Ref<GameObject>& object) {
  // `true` takes in inactive objects too, which may be shown later.
  for (const Ref<engine::Text>& label : object->GetComponentsInChildren<engine::Text>(true)) {
    // The "@" stays part of the key.
    if (label->name().starts_with('@')) label->SetText(I18N::Get(label->name()));
  }
}

Ref<GameObject> InstantiateDump(const std::string& path, const Ref<GameObject>& parent) {
  const Ref<GameObject> object = QVUtils::InstantiatePrefab(path, parent);
  if (object) LocaliseTexts(object);
  return object;
}

}  // namespace playpen::Common
