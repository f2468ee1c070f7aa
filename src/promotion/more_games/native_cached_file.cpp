#include "promotion/more_games/native_cached_file.h"

#include <map>

#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "foundation/crypt_utils.h"
#include "foundation/server_pictures.h"
#include "foundation/vocabulary.h"

namespace playpen::NativeCachedFile {
namespace {

/// The loader keeps an answer's headers in "KEY.0" and its body in this one.
constexpr char kBodySuffix[] = ".1";

struct KnownKeys {
  std::map<std::string, std::string> mCachedKey;
};

}  // namespace

std::string PICASSO_ROOT() {
  return engine::Application::temporaryCachePath() + "/cache/picasso-cache/";
}

std::string GetPicassoKey(const std::string& url) {
  return text::ToLower(CryptUtils::Md5(url));
}

Ref<engine::Texture2D> GetPicassoTexture(const std::string& url) {
  if (url.empty()) return nullptr;
  std::string& key = Slot<KnownKeys>().mCachedKey[url];
  if (key.empty()) key = GetPicassoKey(url);

  const std::optional<std::string> bytes = engine::io::TryReadFile(PICASSO_ROOT() + key + kBodySuffix);
  if (!bytes) {
    Log::Info("File not in picasso cache: " + url);
    return nullptr;
  }
  const auto texture = ServerPictures::Decode(*bytes, url, ServerPictures::Shown::OnScreen);
  // A texture without a name counts as not loaded.
  if (texture) texture->SetName(key);
  return texture;
}

}  // namespace playpen::NativeCachedFile
