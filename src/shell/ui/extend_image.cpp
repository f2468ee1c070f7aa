#include "shell/ui/extend_image.h"

namespace playpen {

void ShrinkMesh(engine::Geometry& mesh, const engine::Rect& area, engine::Vector2 extend) {
  if (area.isEmpty() || area.width < extend.x || area.height < extend.y) return;
  const engine::Vector3 scale((area.size() - extend) / area.size(), 1);
  for (engine::Vertex& vertex : mesh.vertices) vertex.position *= scale;
}

void ExtendImage::Describe(engine::ClassBuilder<ExtendImage>& type) {
  DescribeExtend(type);
}

void ExtendRawImage::Describe(engine::ClassBuilder<ExtendRawImage>& type) {
  DescribeExtend(type);
}

}  // namespace playpen
