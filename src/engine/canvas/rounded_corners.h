#pragma once

#include "engine/canvas/graphic.h"

namespace engine {

/// Cuts a mesh to `area` with rounded corners and a soft edge. `radii` are top left, top right, bottom right
/// and bottom left, each limited to half the shorter side.
void RoundCorners(Geometry& mesh, const Rect& area, Vector4 radii);

/// Rounds all four corners of the graphic on its object alike.
class RoundedCorners : public MeshEffect {
 public:
  float radius() const { return m_radius; }
  void SetRadius(float radius);

  static void Describe(ClassBuilder<RoundedCorners>& type);

 private:
  void ModifyMesh(Geometry& mesh, const Rect& area) override { RoundCorners(mesh, area, Vector4(m_radius)); }

  float m_radius = 20;
};

/// Rounds each corner of the graphic on its object by a radius of its own.
class IndependentRoundedCorners : public MeshEffect {
 public:
  /// Top left, top right, bottom right, bottom left.
  Vector4 radii() const { return m_radii; }
  void SetRadii(Vector4 radii);

  static void Describe(ClassBuilder<IndependentRoundedCorners>& type);

 private:
  void ModifyMesh(Geometry& mesh, const Rect& area) override { RoundCorners(mesh, area, m_radii); }

  Vector4 m_radii{20};
};

}  // namespace engine
