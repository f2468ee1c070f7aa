#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ImageType {
  Simple,
  Sliced,  ///< The sprite's borders keep their size; simple for a sprite without any.
};

/// Shows a sprite, or without one a rectangle of its colour.
class Image : public Graphic {
 public:
  const Ref<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(Ref<Sprite> sprite);
  /// "imageType" in templates, where "type" names the class.
  ImageType type() const { return m_type; }
  void SetType(ImageType type) { SetIfChanged(m_type, type); }
  /// Whether a simple image shrinks, towards its pivot, to the sprite's proportions.
  bool preserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool on) { SetIfChanged(m_preserveAspect, on); }
  bool fillCenter() const { return m_fillCenter; }
  void SetFillCenter(bool on) { SetIfChanged(m_fillCenter, on); }

  /// Pixels of the sprite to a canvas unit: 1 for a sprite of the usual 100 pixels per unit.
  float spritePixelsPerUnit() const;
  /// The rectangle that a simple image covers.
  Rect DrawingArea() const;

  Ref<Texture> mainTexture() const override;
  void SetNativeSize() override;

  static void Describe(ClassBuilder<Image>& type);

 protected:
  void OnPopulateMesh(Geometry& mesh) override;

 private:
  Ref<Sprite> m_sprite;
  ImageType m_type = ImageType::Simple;
  bool m_preserveAspect = false;
  bool m_fillCenter = true;
};

/// Shows part of any texture, or without one a rectangle of its colour.
class RawImage : public Graphic {
 public:
  const Ref<Texture>& texture() const { return m_texture; }
  void SetTexture(Ref<Texture> texture) { m_texture = std::move(texture); }
  const Rect& uvRect() const { return m_uvRect; }
  void SetUvRect(const Rect& uv) { SetIfChanged(m_uvRect, uv); }

  Ref<Texture> mainTexture() const override { return m_texture; }
  void SetNativeSize() override;

  static void Describe(ClassBuilder<RawImage>& type);

 protected:
  void OnPopulateMesh(Geometry& mesh) override;

 private:
  Ref<Texture> m_texture;
  Rect m_uvRect = kWholeTexture;
};

}  // namespace engine
