#include "promotion/client/video_cache.h"

#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/net/web_request.h"
#include "engine/video/video_file.h"
#include "foundation/constants.h"
#include "promotion/client/promote_log.h"

namespace playpen::VideoCache {
namespace {

namespace io = engine::io;

constexpr char kFolder[] = "more_game/video/";
constexpr int64_t kLongestBrokenFile = 9;
constexpr size_t kShortestDownload = 11;

/// Over the text's UTF-16 units. It names stored files, so it must never change.
int32_t HashOf(const std::string& url) {
  constexpr uint32_t kFactor = 31;
  constexpr char32_t kFirstPaired = 0x10000;
  constexpr uint32_t kHighSurrogates = 0xD800;
  constexpr uint32_t kLowSurrogates = 0xDC00;
  constexpr uint32_t kSurrogateCount = 0x400;

  uint32_t hash = 0;
  const auto add = [&](uint32_t unit) { hash = hash * kFactor + unit; };
  for (const char32_t point : text::DecodeUtf8(url)) {
    if (point < kFirstPaired) {
      add(point);
    } else {
      add(kHighSurrogates + (point - kFirstPaired) / kSurrogateCount);
      add(kLowSurrogates + (point - kFirstPaired) % kSurrogateCount);
    }
  }
  return static_cast<int32_t>(hash);
}

std::string InDataFolder(const std::string& path) {
  return io::JoinPath(engine::Application::persistentDataPath(), path);
}

/// An interstitial's video counts down from 30 seconds; one twice as long is the most that is played.
constexpr double kLongestVideoSeconds = 60;

/// Whether the stored file is small and short enough to play, as far as its header tells: a larger or longer
/// video is deleted, with one line that names where it came from, before any frame is decoded. Other faults
/// are the player's to find.
bool IsPlayable(const std::string& path, const std::string& url) {
  try {
    const double seconds = engine::video::CheckVideoHeader(path).seconds;
    if (seconds <= kLongestVideoSeconds) return true;
    engine::Log::Error(
        "Cannot use the video from {}: The video lasts {:.0f} seconds, longer than the {:.0f} that "
        "is played",
        url, seconds, kLongestVideoSeconds);
  } catch (const engine::video::VideoTooLarge& error) {
    engine::Log::Error("Cannot use the video from {}: {}", url, error.what());
  } catch (const std::exception&) {
    return true;
  }
  io::RemoveFile(path);
  return false;
}

}  // namespace

std::string ShortPath(const std::string& url) {
  io::CreateFolders(InDataFolder(kFolder));
  const std::string extension = url.ends_with('.') ? "" : io::Extension(url);
  return fmt::format("{}{}{}", kFolder, HashOf(url), extension);
}

std::string FullPath(const std::string& url) {
  const std::string path = InDataFolder(ShortPath(url));
  const std::optional<int64_t> size = io::FileSize(path);
  if (size && *size <= kLongestBrokenFile) io::RemoveFile(path);
  return path;
}

bool Has(const std::string& url) {
  return io::FileExists(FullPath(url));
}

void Forget(const std::string& url) {
  io::RemoveFile(FullPath(url));
}

Routine Download(std::string url) {
  const auto request = engine::WebRequest::Get(url);
  request->sizeLimit = G::VIDEO_SIZE_LIMIT;
  request->Send();
  co_await request;
  if (request->failed()) {
    PromoteLog::Error("failed to fetch video: " + url + "\n" + request->error());
  } else if (request->text().size() >= kShortestDownload) {
    const std::string path = FullPath(url);
    io::WriteFile(path, request->text());
    if (IsPlayable(path, url)) PromoteLog::Info("INTERSTITIAL: video cache succeed <-- " + url);
  }
}

}  // namespace playpen::VideoCache
