/*
 * Turns each .atlas file of a set into a sheet, stored as a PNG, and a prefab whose WidgetAtlas
 * names that sheet and its sprites. For one atlas the settings are read, the pictures of its
 * folder gathered, the sheet drawn, and only then the prefab written, because drawing is what
 * gives the sprites their places. Results are added to the set at once, while files no longer
 * needed are collected and erased after the last atlas. Errors gain the path of the picture and of
 * the atlas on their way out.
 */
#include "pack/atlases.h"

#include <algorithm>
#include <set>

#include "engine/asset/asset_error.h"
#include "engine/core/text.h"
#include "engine/io/json_record.h"
#include "engine/io/paths.h"
#include "engine/widgets/rect_packing.h"
#include "engine/widgets/sprite_widget.h"

namespace playpen::pack {
namespace {

using namespace engine;

// The margins count towards this: a picture 4094 pixels wide just fits, as 4094 + 2 = 4096.
constexpr int kLongestSheetSide = 4096;
/// Each picture's edge is repeated this far outwards, so that filtering never reaches its neighbour.
constexpr int kMargin = 1;

struct AtlasSettings {
  // Left empty, it stands for the atlas's own path without its ending, so UI/Icons.atlas gathers
  // UI/Icons.
  std::string folder;
  bool keepPictures = false;

  static void Describe(ClassBuilder<AtlasSettings>& type) {
    type.Field("folder", &AtlasSettings::folder).Field("keepPictures", &AtlasSettings::keepPictures);
  }
};

struct Source {
  std::string path;
  Picture picture;
  // Has its name and border after reading; place and size are set by DrawSheet.
  AtlasSprite sprite;
};

Source ReadSource(const FileSet& files, const std::string& path) try {
  Source source{path, DecodePicture(files.at(path)), {.name = io::WithoutExtension(io::FileName(path))}};
  if (const auto meta = files.find(path + ".meta"); meta != files.end()) {
    const Json settings = Json::Parse(meta->second, meta->first);
    if (settings.Has("border")) source.sprite.border = FromJson<Vector4>(settings["border"]);
  }
  return source;
} catch (const std::exception& error) {
  throw AssetError(path + ": " + error.what());
}

// Takes only files directly in the folder. Sprites are named without the ending, so a.png and
// a.jpg clash and are refused.
std::vector<Source> ReadSources(const FileSet& files, const std::string& folder) {
  std::vector<Source> sources;
  std::set<std::string> names;
  for (const auto& [path, bytes] : files) {
    const std::string extension = text::ToLower(io::Extension(path));
    if (io::ParentFolder(path) != folder || (extension != ".png" && extension != ".jpg")) continue;
    const std::string& name = sources.emplace_back(ReadSource(files, path)).sprite.name;
    if (!names.insert(name).second) throw AssetError("two pictures are named " + name);
  }
  if (sources.empty()) throw AssetError("the folder " + folder + " of this pack holds no picture");
  return sources;
}

// The box is a margin larger than the picture on each side. For a picture 2 wide and a box 4 wide,
// x runs from 0 to 3, x - 1 gives -1, 0, 1, 2, and clamping makes that columns 0, 0, 1, 1.
void PasteWithMargin(Picture& sheet, const Picture& picture, const PixelBox& box) {
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      sheet.At(box.x + x, box.y + y) = picture.At(std::clamp(x - kMargin, 0, picture.width - 1),
                                                  std::clamp(y - kMargin, 0, picture.height - 1));
    }
  }
}

/// Also tells each sprite its place.
Picture DrawSheet(std::vector<Source>& sources) {
  // Kept in the order of the sources, as box i of the layout is matched to source i below.
  std::vector<PixelBox> boxes;
  for (const Source& source : sources) {
    boxes.push_back(
        {.width = source.picture.width + 2 * kMargin, .height = source.picture.height + 2 * kMargin});
  }
  const auto layout = PackBoxes(boxes, 0, kLongestSheetSide);
  if (!layout)
    throw AssetError(fmt::format("its pictures do not fit into {0} x {0} pixels", kLongestSheetSide));

  Picture sheet(layout->width, layout->height);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    auto& [path, picture, sprite] = sources[i];
    PasteWithMargin(sheet, picture, layout->boxes[i]);
    // Skips the margin, so the sprite covers the picture alone and not its repeated edge.
    sprite.x = layout->boxes[i].x + kMargin;
    sprite.y = layout->boxes[i].y + kMargin;
    sprite.width = picture.width;
    sprite.height = picture.height;
  }
  return sheet;
}

std::string AtlasTemplate(const std::string& sheetPath, const std::vector<Source>& sources) {
  Json sprites = Json::Array();
  for (const Source& source : sources) sprites.Add(ToJson(source.sprite));
  const Json atlas =
      Json::Object().Set("type", "WidgetAtlas").Set("texture", sheetPath).Set("sprites", sprites);
  return Json::Object().Set("components", Json::Array().Add(atlas)).Dump();
}

// A path already in the set is an error and its contents stay, so a picture beside the atlas is
// never overwritten by the sheet.
void AddOutput(FileSet& files, const std::string& path, std::string bytes) {
  if (!files.emplace(path, std::move(bytes)).second) throw AssetError("it would replace " + path);
}

/// Answers the files that are no longer needed.
std::vector<std::string> BuildAtlas(FileSet& files, const std::string& path) try {
  const std::string stem = io::WithoutExtension(path);
  const auto settings = FromJsonText<AtlasSettings>(files.at(path), Strictness::Strict);
  auto sources = ReadSources(files, settings.folder.empty() ? stem : settings.folder);
  // Must come before the prefab is made: DrawSheet fills in the places that AtlasTemplate writes
  // out.
  AddOutput(files, stem + ".png", EncodePng(DrawSheet(sources)));
  AddOutput(files, stem + ".prefab", AtlasTemplate(stem + ".png", sources));

  std::vector<std::string> spent{path};
  for (const Source& source : sources) {
    // The .meta path is listed whether or not there is such a file, since erasing an absent key
    // does nothing.
    if (!settings.keepPictures) spent.insert(spent.end(), {source.path, source.path + ".meta"});
  }
  return spent;
} catch (const std::exception& error) {
  throw AssetError(path + ": " + error.what());
}

}  // namespace

void BuildAtlases(FileSet& files) {
  // Collected beforehand, because building an atlas adds files to the set that this loop walks
  // through.
  std::vector<std::string> atlases;
  for (const auto& [path, bytes] : files) {
    if (io::Extension(path) == ".atlas") atlases.push_back(path);
  }
  // Removed only at the end, as two atlases may share a folder.
  std::set<std::string> spent;
  for (const std::string& path : atlases) {
    for (const std::string& file : BuildAtlas(files, path)) spent.insert(file);
  }
  for (const std::string& path : spent) files.erase(path);
}

}  // namespace playpen::pack
