#pragma once

#include "engine/asset/text_asset.h"
#include "engine/io/ordered_map.h"
#include "engine/render/sprite.h"
#include "foundation/singleton.h"

namespace playpen {

/// The cache of textures that are decoded at run time from ".bytes" assets. It counts the holders of each,
/// and a sweep that runs every two seconds or so destroys those that have none.
class DynamicAssetManager : public MonoSingleton<DynamicAssetManager> {
 public:
  /// One path, read-only or writable. An entry outlasts its texture and is filled again on demand.
  class TextureInfo : public Object {
   public:
    int count = 0;  ///< Of holders.
    Ref<engine::Texture2D> texture;
    bool writeable = false;
    std::string path;
    std::string gameObjectName;  ///< Who asked first.
    /// The asset whose bytes were found to be no picture. While the path yields it, it is not decoded again,
    /// so that a holder that asks at every frame does not read and log it at every frame.
    Ref<engine::TextAsset> undecodable;

    /// Destroys the texture, if it has no holder or with `force`.
    void Dispose(bool force);
    /// The same without force, one frame later.
    Routine Dispose();
  };

  bool logDetails = false;  ///< Logs the status in every sweep.
  /// Ends every sweep with `DisposeDynamicAsset`.
  bool isAutoCallOrrinReleaseEnabled = true;

  /// The shared texture, with one more holder. A failure is logged, answers nothing and counts no holder.
  Ref<engine::Texture2D> GetTexture(const std::string& path, bool textureWritable, const std::string& name);
  /// One holder less.
  void RemoveTexture(const std::string& path, bool textureWritable);

  /// Lets go of the assets that nothing refers to.
  void DisposeDynamicAsset();

  /// A table of the live textures, with their holders and sizes.
  std::string LogStatusInfo() const;

  static Ref<engine::Sprite> transparentSprite();

  static void Describe(ClassBuilder<DynamicAssetManager>& type);

 private:
  void Init() override;
  Routine CheckReference();

  engine::OrderedMap<Ref<TextureInfo>> mCached;
};

}  // namespace playpen
