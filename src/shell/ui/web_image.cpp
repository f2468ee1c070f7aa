/*
 * Watches `url` and brings in its picture, from fetchImageAction or else by download. FixedUpdate
 * starts Fetch, which repeats DownloadOnce until mIsSucceed is set or the tries run out.
 */
#include "shell/ui/web_image.h"

#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"

namespace playpen {
namespace {

constexpr int kTries = 3;
/// Servers answer with a tiny picture when they do not have the real one.
constexpr int kNarrowestPicture = 64;

}  // namespace

void WebImage::OnEnable() {
  // Switching the object off ends its routines, and with them a fetch that was under way.
  if (!mIsSucceed && !m_fetch.isRunning()) mCachUrl.clear();
}

void WebImage::FixedUpdate() {
  if (url.empty() || url == mCachUrl) return;
  // Tries for the former address must end before m_fetch is given another routine.
  m_fetch.Stop();
  // Set before the outcome is known, so that the following steps do not start the same fetch
  // again. Without a network the address therefore rests until `url` changes or the object is
  // enabled again.
  mCachUrl = url;
  const engine::Ref<engine::Texture2D> cached = fetchImageAction(url);
  mIsSucceed = static_cast<bool>(cached);
  if (cached) {
    SetTexture(cached);
  } else if (engine::Network::isReachable()) {
    m_fetch = StartRoutine(Fetch(url));
  }
}

engine::Routine WebImage::Fetch(std::string address) {
  for (int tries = 0; tries < kTries && !mIsSucceed; ++tries) {
    const engine::Routine download = DownloadOnce(address);
    co_await download;
    co_await G::HalfSeconds;
  }
}

engine::Routine WebImage::DownloadOnce(std::string address) {
  engine::Log::Info("Fetching: " + address);
  const auto request = engine::WebRequest::Get(address);
  request->sizeLimit = G::PICTURE_SIZE_LIMIT;
  request->Send();
  co_await request;
  if (request->failed()) {
    engine::Log::Error("failed to fetch: " + address + "\n" + request->error());
    co_return;
  }
  // `url` may have changed during the download; a late picture must not replace the newer one.
  if (address != url) co_return;
  const ServerPictures::Decoded decoded = ServerPictures::DecodeSayingWhy(request->text(), address, shown);
  const engine::Ref<engine::Texture2D>& picture = decoded.texture;
  // Leaves mIsSucceed false, so Fetch tries again: a sent width of 63 is refused, 64 is accepted.
  if (!picture || decoded.sent.width < kNarrowestPicture) co_return;
  mIsSucceed = true;
  SetTexture(picture);
  cacheImageAction(picture, address, false);
}

void WebImage::Describe(engine::ClassBuilder<WebImage>& type) {
  DescribeExtend(type);
  type.Field("url", &WebImage::url, engine::kSaved);
}

}  // namespace playpen
