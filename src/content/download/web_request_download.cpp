#include "content/download/web_request_download.h"

#include <ratio>

#include "content/download/resumable_transfer.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/io/files.h"
#include "engine/net/network.h"

namespace playpen {
namespace {

using namespace engine;

constexpr double kBytesPerKilobyte = 1024;
/// The pause after each block while a download is above its speed limit.
constexpr double kThrottleSeconds = 0.1;

/// The downloads that are under way. The device is kept awake from the first one's start to the last one's
/// end.
class RunningDownloads {
 public:
  RunningDownloads() {
    Runtime::Current().Hook(Phase::WebRequests, [this] { ForgetFinished(); });
  }

  void Add(const WebRequestDownload& download) {
    // Two downloads into one temporary file would mix their bytes.
    for (const auto& running : m_downloads) {
      if (running && running.get()->fullName() == download.fullName()) running.get()->Abort();
    }
    m_downloads.push_back(&download);
    KeepAwake(true);
  }

  double timeOutSeconds = static_cast<double>(WebRequestDownload::TIMEOUT_TIME) / std::milli::den;

 private:
  static void KeepAwake(bool awake) {
    Device::SetNeverSleep(awake);
    Device::SetRunInBackground(awake);
  }

  void ForgetFinished() {
    const auto isFinished = [](const auto& download) { return !download || download.get()->isDone(); };
    if (std::erase_if(m_downloads, isFinished) > 0 && m_downloads.empty()) KeepAwake(false);
  }

  std::vector<WeakRef<WebRequestDownload>> m_downloads;
};

/// The known length, unless the limit, where there is one, is shorter: known lengths come from a server too,
/// which may claim more than a device can hold.
int64_t LimitOf(int64_t fullLength, int64_t sizeLimit) {
  if (fullLength <= 0) return sizeLimit;
  return sizeLimit > 0 ? std::min(fullLength, sizeLimit) : fullLength;
}

}  // namespace

WebRequestDownload::~WebRequestDownload() {
  Abort();
}

void WebRequestDownload::SetTimeOut(double seconds) {
  Slot<RunningDownloads>().timeOutSeconds = seconds;
}

void WebRequestDownload::Start(std::string root, std::string localFileName, int64_t fullLength, Notify notify,
                               OnError error, int64_t speedLimit) {
  Abort();
  m_rootPath = std::move(root);
  m_localName = std::move(localFileName);
  m_onDownloadUpdate = std::move(notify);
  m_onDownloadError = std::move(error);
  m_speedLimit = speedLimit;
  m_resumedSize = m_completedSize = m_totalSize = 0;
  m_errorCode = ErrorCodeEnum::None;
  m_done = false;

  auto& running = Slot<RunningDownloads>();
  running.Add(*this);
  const net::HttpRequest request{.url = url + m_localName,
                                 .stallSeconds = running.timeOutSeconds,
                                 .sizeLimit = LimitOf(fullLength, sizeLimit),
                                 .carriesCode = carriesCode,
                                 .trust = Network::trust()};
  m_worker.emplace(
      [this, request, install = installer](const StopSignal& stop) { Attempt(request, install, stop); });
}

Routine WebRequestDownload::StartYield(std::string root, std::string localFileName, int64_t fullLength,
                                       Notify notify, OnError error, int64_t speedLimit) {
  Start(root, localFileName, fullLength, notify, error, speedLimit);
  const Ref<WebRequestDownload> self = this;
  co_await self;
}

void WebRequestDownload::Cancel() {
  if (m_worker) {
    Stop(ErrorCodeEnum::Cancel);
  } else {
    m_done = true;
  }
}

void WebRequestDownload::Abort() {
  if (!m_worker) return;
  Stop(ErrorCodeEnum::Abort);
  m_worker.reset();
  m_stopReason = ErrorCodeEnum::None;
}

void WebRequestDownload::Stop(ErrorCodeEnum reason) {
  if (m_stopReason == ErrorCodeEnum::None) m_stopReason = reason;
  m_worker->Stop();
}

float WebRequestDownload::progress() const {
  if (m_done && m_errorCode == ErrorCodeEnum::None) return 1;
  const int64_t total = m_totalSize;
  return total > 0 ? static_cast<float>(receivedLength()) / total : 0;
}

std::string WebRequestDownload::fullName() const {
  return m_rootPath.empty() || m_localName.empty() ? "" : io::JoinPath(m_rootPath, m_localName);
}

void WebRequestDownload::Attempt(const net::HttpRequest& request, const Installer& install,
                                 const StopSignal& stop) {
  try {
    Download(request, install, stop);
    if (m_onDownloadUpdate) m_onDownloadUpdate(*this, 0, 0, 1);
  } catch (const Stopped&) {
    OnFailed(m_stopReason);
  } catch (const std::exception& error) {
    Log::Error("WebRequestDownload - \"{}\" download failed!\nMessage:{}", m_localName, error.what());
    OnFailed(ErrorCodeOf(error));
  }
  m_done = true;
}

void WebRequestDownload::Download(const net::HttpRequest& request, const Installer& install,
                                  const StopSignal& stop) {
  const std::string target = io::ConfinedPath(m_rootPath, m_localName);
  ContentDownload file(target);
  const auto onBody = [this](int64_t resumedLength, int64_t totalLength) {
    m_beginTime = Time::WallSeconds();
    m_resumedSize = resumedLength;
    m_totalSize = totalLength;
  };
  const auto onBytes = [&](int64_t count) { ReportBlocks(count, stop); };
  try {
    ResumableTransfer(request, file, {onBody, onBytes}).Run(stop);
    file.ForbidResuming();  // A whole file that is refused is wrong somewhere, so it is fetched anew.
    if (install) {
      install(file.tempFileFullName(), stop);
    } else {
      io::Move(file.tempFileFullName(), target);
    }
  } catch (const std::exception&) {
    Guarded("keeping a partial download", [&] { file.Suspend(); });
    throw;
  }
  io::RemoveFile(file.tempFileFullName());
}

void WebRequestDownload::ReportBlocks(int64_t count, const StopSignal& stop) {
  for (; count > 0; count -= BUFFER_SIZE) {
    stop.ThrowIfRaised();
    const int64_t block = std::min(count, BUFFER_SIZE);
    const double speed = (m_completedSize += block) / kBytesPerKilobyte / (Time::WallSeconds() - m_beginTime);
    if (m_speedLimit > 0 && speed > m_speedLimit) stop.Sleep(kThrottleSeconds);
    if (m_onDownloadUpdate) m_onDownloadUpdate(*this, block, speed, progress());
  }
}

void WebRequestDownload::OnFailed(ErrorCodeEnum code) {
  m_errorCode = code;
  Log::Error("OnFailed: {}", ToString(code));
  Log::Error("{}{}\n==>ERROR_CODE:{}", url, m_localName, ToString(code));
  if (m_onDownloadError) Guarded("the error callback of a download", [this] { m_onDownloadError(*this); });
}

}  // namespace playpen
