#include "content/packs/localised_template.h"

#include "engine/canvas/text.h"
#include "foundation/i18n.h"
#include "shell/utils/objects.h"

namespace playpen::Common {

Ref<GameObject> InstantiateDump(const std::string& path, const Ref<GameObject>& parent) {
  const Ref<GameObject> object = QVUtils::InstantiatePrefab(path, parent);
  if (!object) return nullptr;
  for (const Ref<engine::Text>& label : object->GetComponentsInChildren<engine::Text>(true)) {
    if (label->name().starts_with('@')) label->SetText(I18N::Get(label->name()));
  }
  return object;
}

}  // namespace playpen::Common
