#include "foundation/image_downloader.h"

#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"

namespace playpen {

void ImageDownloader::GetOne(std::string url, Callback callback) {
  m_queue.push_back({std::move(url), std::move(callback)});
}

void ImageDownloader::GetAll(const std::vector<std::string>& urls, const std::vector<Callback>& callbacks) {
  for (size_t i = 0; i < urls.size(); ++i) GetOne(urls[i], i < callbacks.size() ? callbacks[i] : nullptr);
}

void ImageDownloader::Update() {
  // The routines themselves are counted, so one that fails or is stopped frees its place too.
  std::erase_if(m_inFlight, [](const Routine& download) { return !download.isRunning(); });
  if (m_queue.empty() || std::ssize(m_inFlight) >= MAX_REQUEST) return;
  Task task = std::move(m_queue.front());
  m_queue.pop_front();
  m_inFlight.push_back(StartRoutine(Download(std::move(task))));
}

Routine ImageDownloader::Download(Task task) {
  Log::Info("Start: " + task.url);
  const auto request = engine::WebRequest::Get(task.url);
  request->sizeLimit = G::PICTURE_SIZE_LIMIT;
  request->Send();
  co_await request;

  if (request->failed()) {
    ReportFailure(request, request->error());
  } else if (const auto texture =
                 ServerPictures::Decode(request->text(), task.url, ServerPictures::Shown::OnScreen)) {
    task.callback(texture);
    OnDone(request, texture);
  } else {
    ReportFailure(request, "Not a picture: " + task.url);
  }
}

void ImageDownloader::ReportFailure(const Ref<engine::WebRequest>& request, const std::string& error) {
  Log::Info(error);
  OnError(request, error);
}

}  // namespace playpen
