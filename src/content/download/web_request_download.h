#pragma once

#include "content/download/download_error.h"
#include "engine/core/worker.h"
#include "engine/scene/routine.h"

namespace engine::net {
struct HttpRequest;
}

namespace playpen {

/// Downloads one file at a time, off the main thread, through a temporary file that a later attempt resumes.
/// The final path only ever holds its old file or the whole new one. A routine can await the download;
/// dropping it aborts it. The screen stays awake while any download runs.
class WebRequestDownload : public engine::Operation {
 public:
  /// Milliseconds for the answer to begin, however many redirects come first, and between two of its blocks;
  /// also the span over which its lowest rate is judged.
  static constexpr int TIMEOUT_TIME = 30'000;
  /// The most bytes that one call of `Notify` reports.
  static constexpr int64_t BUFFER_SIZE = 1024;
  /// The most bytes of a file whose length nobody has given, unless `sizeLimit` says otherwise.
  static constexpr int64_t kDefaultSizeLimit = 256 * 1024 * 1024;

  // These three run on the download's thread, where they may only read the download.

  /// After each block, with the speed in KB/s; and once with no bytes, when the file is in place.
  using Notify = std::function<void(const WebRequestDownload&, int64_t bytes, float speed, float progress)>;
  using OnError = std::function<void(const WebRequestDownload&)>;
  /// Makes the final file out of the complete temporary one, or throws to refuse it.
  using Installer = std::function<void(const std::string& temporaryFile, const engine::StopSignal& stop)>;

  /// The name of a file is appended to `baseUrl` as it is.
  explicit WebRequestDownload(std::string baseUrl) : url(std::move(baseUrl)) {}
  ~WebRequestDownload() override;

  /// In place of `TIMEOUT_TIME`, for the rest of the run.
  static void SetTimeOut(double seconds);

  const std::string url;
  /// Only what is never run, such as a picture, may come over plain HTTP from another machine.
  bool carriesCode = true;
  /// Without one, the temporary file is simply renamed.
  Installer installer;
  /// For every file, and in place of the length that `Start` is given when that is longer. A server that
  /// would send more fails the download with `UnmatchedLength`, and what it sent is deleted.
  int64_t sizeLimit = kDefaultSizeLimit;

  /// Fetches `localFileName` into `root`, after aborting any download that is running here or into that file.
  /// A `fullLength` above 0, the length that the file is known to have, is its limit, within `sizeLimit`.
  /// `speedLimit` is in KB/s, and 0 is none.
  void Start(std::string root, std::string localFileName, int64_t fullLength = 0, Notify notify = {},
             OnError error = {}, int64_t speedLimit = 0);
  /// Starts and waits.
  engine::Routine StartYield(std::string root, std::string localFileName, int64_t fullLength = 0,
                             Notify notify = {}, OnError error = {}, int64_t speedLimit = 0);

  /// Makes it end in a moment with `Cancel`.
  void Cancel();
  /// Ends it inside the call with `Abort`.
  void Abort();

  /// True once the last callback has returned.
  bool isDone() const override { return m_done; }
  ErrorCodeEnum errorCode() const { return m_errorCode; }
  /// Counts the bytes of earlier attempts; 0 while the length is unknown.
  float progress() const override;
  /// Of the whole file: 0 before the answer, and -1 when that does not tell.
  int64_t length() const { return m_totalSize; }
  /// The bytes that the temporary file holds.
  int64_t receivedLength() const { return m_resumedSize + m_completedSize; }

  const std::string& localName() const { return m_localName; }
  const std::string& rootPath() const { return m_rootPath; }
  /// Empty unless both are set.
  std::string fullName() const;

 private:
  void Stop(ErrorCodeEnum reason);

  // On the download's thread.
  void Attempt(const engine::net::HttpRequest& request, const Installer& install,
               const engine::StopSignal& stop);
  void Download(const engine::net::HttpRequest& request, const Installer& install,
                const engine::StopSignal& stop);
  void ReportBlocks(int64_t count, const engine::StopSignal& stop);
  void OnFailed(ErrorCodeEnum code);

  // Not changed while the thread runs.
  std::string m_localName;
  std::string m_rootPath;
  Notify m_onDownloadUpdate;
  OnError m_onDownloadError;
  int64_t m_speedLimit = 0;

  double m_beginTime = 0;  ///< The thread's own.

  std::atomic<int64_t> m_resumedSize = 0;
  std::atomic<int64_t> m_completedSize = 0;
  std::atomic<int64_t> m_totalSize = 0;
  std::atomic<ErrorCodeEnum> m_errorCode = ErrorCodeEnum::None;
  std::atomic<ErrorCodeEnum> m_stopReason = ErrorCodeEnum::None;
  std::atomic<bool> m_done = false;
  std::optional<engine::Worker> m_worker;
};

}  // namespace playpen
