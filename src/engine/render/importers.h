#pragma once

namespace engine {

/// Pictures, shaders, materials, meshes and fonts; docs/content/drawing.md describes the files.
void RegisterRenderImporters();

}  // namespace engine
