#pragma once

#include "content/download/web_request_download.h"
#include "content/packs/error_code.h"
#include "content/packs/resources_manifest.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// What is fetched for a bundle: its compressed size if the server holds it compressed; 0 when it is not
/// listed.
int64_t DownloadSizeOf(const ResourcesManifest& manifest, const std::vector<std::string>& bundles);

/// Downloads bundles of one pack, in order, into its folder. A bundle replaces the installed one only when it
/// has the size and the CRC that the manifest gives; one that fails does not hold up the others.
class AssetBundleDownloader : public Object {
 public:
  using Names = std::vector<std::string>;

  static constexpr int CONCURRENCE_DOWNLOAD_NUMBER = 1;

  explicit AssetBundleDownloader(std::string url, int concurrenceDownloadNumber = CONCURRENCE_DOWNLOAD_NUMBER)
      : URL(std::move(url)), m_connectionLimit(std::max(concurrenceDownloadNumber, 1)) {}

  const std::string URL;

  /// False when there is no manifest.
  bool Start(std::string root, Names assetBundles, Ref<ResourcesManifest> resourcesManifest);
  bool Start(std::string root, const std::string& assetBundleName, Ref<ResourcesManifest> resourcesManifest);

  /// Takes the results of finished downloads and starts the next ones. The owner calls it every frame.
  void Poll();

  /// Both give up the running downloads and those that have not begun; all of them count as failed.
  void Cancel();
  void Abort();

  bool IsDone() const { return m_started && m_imcompleteDownloads.empty(); }
  bool IsFailed() const { return m_errorCode != emErrorCode::None; }
  emErrorCode ErrorCode() const { return m_errorCode; }

  /// Bytes on the wire, those of resumed attempts included.
  int64_t CompletedSize() const;
  int64_t TotalSize() const { return m_totalSize; }

  const Names& ImcompleteDownloads() const { return m_imcompleteDownloads; }
  const Names& CompleteDownloads() const { return m_completeDownloads; }
  /// By the names of their files on the server.
  const Names& FailedDownloads() const { return m_failedDownloads; }

 private:
  struct Running {
    std::string bundle;
    Ref<WebRequestDownload> download;
  };

  void DownloadAll();
  void Download(const std::string& bundle);
  void Conclude(const Running& finished);
  void Fail(const std::string& bundle, const std::string& fileName, ErrorCodeEnum code);

  size_t m_connectionLimit;
  std::string m_root;
  Ref<ResourcesManifest> m_manifest;
  std::vector<Running> m_running;
  Names m_imcompleteDownloads;  ///< The running ones come first.
  Names m_completeDownloads;
  Names m_failedDownloads;
  int64_t m_finishedSize = 0;
  int64_t m_totalSize = 0;
  emErrorCode m_errorCode = emErrorCode::None;
  std::optional<ErrorCodeEnum> m_stopReason;
  bool m_started = false;
};

}  // namespace playpen
