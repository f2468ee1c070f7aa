#include "engine/audio/classes.h"

namespace engine {

void RegisterAudioClasses() {}

}  // namespace engine
