#pragma once

#include "engine/asset/asset_error.h"
#include "engine/io/json_record.h"

// How files become assets. A module registers its importers along with its classes:
//
//     RegisterImporter<Texture2D>({".png", ".jpg"}, ImportTexture);
//     RegisterImporter<Sprite>({".png", ".jpg"}, [](const AssetFile& file) {
//       return Sprite::Create(file.As<Texture2D>(), file.Settings<PictureSettings>().border);
//     });
//     RegisterJsonImporter<AnimationClip>(".clip");
//
// One file may so yield several types. The type of the field, or of the load, chooses; where it fits several,
// the first that was registered counts. Each is made once and then shared.

namespace engine {

class AssetStore;

/// A file that is being imported. An importer throws when it cannot use it; the file's path is added to the
/// message. An asset without a name is named after its file.
class AssetFile {
 public:
  /// `published` is where `Publish` puts the asset.
  AssetFile(AssetStore& store, std::string path, std::string part = {}, Ref<Object>* published = nullptr);

  /// The project path.
  const std::string& path() const { return m_path; }
  /// What follows the "#" of the reference, such as one sprite of an atlas; usually empty.
  const std::string& part() const { return m_part; }

  std::string ReadBytes() const;
  Json ReadJson() const;

  /// A strict reader that names this file in its errors, and loads the assets that it refers to.
  JsonReader Reader() const;

  /// Fills the saved members of an object or a struct from the file.
  template <class T>
  void ReadInto(T& value) const {
    Reader().Read(ReadJson(), value);
  }

  /// A described struct, filled from the ".meta" file beside this one when there is one.
  template <class T>
  T Settings() const {
    T settings{};
    ReadSettings(TypeOf<T>(), &settings);
    return settings;
  }

  /// Another asset, by its project path. Throws when it is missing or of another type.
  Ref<Object> Load(const std::string& reference, const Class& type) const;
  template <class T>
  Ref<T> Load(const std::string& reference) const {
    return Load(reference, ClassOf<T>()).template As<T>();
  }

  /// `Load` for a field, which stays empty when the file is only being checked.
  Ref<Object> Resolve(const std::string& reference, const Class& type) const;

  /// This whole file as another type.
  template <class T>
  Ref<T> As() const {
    return Load<T>(m_path);
  }

  /// Another file, by its project path. Throws when it is missing.
  AssetFile Open(const std::string& path) const;

  /// Hands over the asset before it is filled, so that what it refers to may refer back to it.
  void Publish(const Ref<Object>& asset) const;

 private:
  void ReadSettings(const Type& type, void* settings) const;

  AssetStore* m_store;
  std::string m_path;
  std::string m_part;
  Ref<Object>* m_published;
};

struct Importer {
  const Class* product = nullptr;
  std::function<Ref<Object>(const AssetFile& file)> import;
};

/// Like classes, importers last as long as the process, and registering may be repeated.
void RegisterImporter(std::string_view extension, const Importer& importer);

template <class T>
void RegisterImporter(std::initializer_list<std::string_view> extensions,
                      std::type_identity_t<Ref<T> (*)(const AssetFile&)> import) {
  for (std::string_view extension : extensions) RegisterImporter(extension, {&ClassOf<T>(), import});
}

/// For a file that holds nothing but the saved members of a `T`.
template <class T>
void RegisterJsonImporter(std::string_view extension) {
  RegisterImporter<T>({extension}, [](const AssetFile& file) {
    Ref<T> asset = New<T>();
    file.Publish(asset);
    file.ReadInto(*asset);
    return asset;
  });
}

/// The importer that can make a `wanted` of the file, or null.
const Importer* FindImporter(std::string_view path, const Class& wanted);

}  // namespace engine
