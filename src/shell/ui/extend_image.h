#pragma once

#include "engine/canvas/image.h"

namespace playpen {

/// Scales a mesh about the pivot until `area` would be `extend` smaller. An area that is too small for that
/// leaves the mesh as it is.
void ShrinkMesh(engine::Geometry& mesh, const engine::Rect& area, engine::Vector2 extend);

/// Makes a kind of image draw its picture smaller than its rectangle, so that it is easier to touch.
template <class Base>
class Extended : public Base {
 public:
  /// By how much the rectangle is wider and higher than the picture.
  engine::Vector2 extend() const { return m_Extend; }
  void SetExtend(engine::Vector2 extend) { this->SetIfChanged(m_Extend, extend); }

  void SetNativeSize() override {
    if (!this->mainTexture()) return;
    Base::SetNativeSize();
    this->ResizeTo(this->area().size() + m_Extend);
  }

 protected:
  template <class T>
  static void DescribeExtend(engine::ClassBuilder<T>& type) {
    type.Property("extend", &Extended::extend, &Extended::SetExtend, engine::kSaved);
  }

  void OnPopulateMesh(engine::Geometry& mesh) override {
    Base::OnPopulateMesh(mesh);
    ShrinkMesh(mesh, this->area(), m_Extend);
  }

 private:
  engine::Vector2 m_Extend;
};

class ExtendImage : public Extended<engine::Image> {
 public:
  static void Describe(engine::ClassBuilder<ExtendImage>& type);
};

class ExtendRawImage : public Extended<engine::RawImage> {
 public:
  static void Describe(engine::ClassBuilder<ExtendRawImage>& type);
};

}  // namespace playpen
