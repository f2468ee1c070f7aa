#include "content/download/asset_bundle_downloader.h"

#include <algorithm>

#include "content/download/compress.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/lzma.h"
#include "foundation/extensions.h"

namespace playpen {
namespace {

namespace io = engine::io;
using Bundle = ResourcesManifest::Bundle;
using engine::StopSignal;

/// Compares a stream of bytes with a bundle's record. A CRC of 0 is not compared.
class BundleCheck {
 public:
  BundleCheck(const Bundle& expected, const StopSignal& stop) : m_expected(expected), m_stop(stop) {}

  void Add(std::string_view block) {
    m_stop.ThrowIfRaised();
    m_size += block.size();
    m_crc = io::Crc32(block, m_crc);
  }

  void Finish() const {
    if (m_size != m_expected.Size) {
      throw DownloadFailure(ErrorCodeEnum::UnmatchedLength,
                            fmt::format("The bundle has {} bytes in place of {}", m_size, m_expected.Size));
    }
    if (m_expected.Crc != 0 && m_crc != m_expected.Crc) {
      throw std::runtime_error(
          fmt::format("The bundle's CRC is {:X} in place of {:X}", m_crc, m_expected.Crc));
    }
  }

 private:
  const Bundle& m_expected;
  const StopSignal& m_stop;
  int64_t m_size = 0;
  uint32_t m_crc = 0;
};

void InstallPlain(const std::string& downloaded, const std::string& target, BundleCheck check) {
  io::File file = io::File::OpenToRead(downloaded);
  file.ReadBlocks([&](std::string_view block) { check.Add(block); });
  check.Finish();
  file.Sync();
  io::Move(downloaded, target);
}

void InstallCompressed(const std::string& downloaded, const std::string& target, BundleCheck check,
                       int64_t size) {
  io::AtomicFile file(target);
  const auto write = [&](std::string_view block) {
    check.Add(block);
    file.Append(block);
  };
  io::LzmaDecompressFile(downloaded, write, size);
  check.Finish();
  file.Commit();
}

WebRequestDownload::Installer InstallerOf(Bundle bundle, std::string target) {
  return [bundle = std::move(bundle), target = std::move(target)](const std::string& file,
                                                                  const StopSignal& stop) {
    if (bundle.IsCompress) {
      // The size comes from the server's manifest, which may claim more than a device can hold.
      InstallCompressed(file, target, {bundle, stop},
                        std::min(bundle.Size, WebRequestDownload::kDefaultSizeLimit));
    } else {
      InstallPlain(file, target, {bundle, stop});
    }
  };
}

}  // namespace

int64_t DownloadSizeOf(const ResourcesManifest& manifest, const std::vector<std::string>& bundles) {
  int64_t size = 0;
  for (const std::string& name : bundles) {
    const Bundle* bundle = manifest.Find(name);
    if (!bundle) continue;
    size +=
        std::clamp<int64_t>(bundle->IsCompress ? bundle->CompressSize : bundle->Size, 0, INT64_MAX - size);
  }
  return size;
}

bool AssetBundleDownloader::Start(std::string root, Names assetBundles,
                                  Ref<ResourcesManifest> resourcesManifest) {
  Abort();
  m_started = true;
  if (!resourcesManifest) {
    m_errorCode = emErrorCode::ParameterError;
    Log::Error("AssetBundleDownloader: Start -> resources_manifest is null");
    return false;
  }

  m_root = std::move(root);
  m_manifest = std::move(resourcesManifest);
  m_imcompleteDownloads = Extensions::DistinctBy(assetBundles, std::identity());
  m_completeDownloads.clear();
  m_failedDownloads.clear();
  m_errorCode = emErrorCode::None;
  m_stopReason.reset();
  m_finishedSize = 0;
  m_totalSize = DownloadSizeOf(*m_manifest, m_imcompleteDownloads);
  Log::Info("Download AssetBundle Size:{}", m_totalSize);
  DownloadAll();
  return true;
}

bool AssetBundleDownloader::Start(std::string root, const std::string& assetBundleName,
                                  Ref<ResourcesManifest> resourcesManifest) {
  return Start(std::move(root), Names{assetBundleName}, std::move(resourcesManifest));
}

void AssetBundleDownloader::Poll() {
  for (auto running = m_running.begin(); running != m_running.end();) {
    if (running->download->isDone()) {
      Conclude(*running);
      running = m_running.erase(running);
    } else {
      ++running;
    }
  }
  DownloadAll();
}

void AssetBundleDownloader::Cancel() {
  m_stopReason = ErrorCodeEnum::Cancel;
  for (const Running& running : m_running) running.download->Cancel();
}

void AssetBundleDownloader::Abort() {
  m_stopReason = ErrorCodeEnum::Abort;
  for (const Running& running : m_running) running.download->Abort();
  Poll();
}

int64_t AssetBundleDownloader::CompletedSize() const {
  int64_t size = m_finishedSize;
  for (const Running& running : m_running) size += running.download->receivedLength();
  return std::min(size, m_totalSize);
}

void AssetBundleDownloader::DownloadAll() {
  while (m_running.size() < std::min(m_connectionLimit, m_imcompleteDownloads.size())) {
    const std::string next = m_imcompleteDownloads[m_running.size()];
    if (m_stopReason) {
      Fail(next, next, *m_stopReason);
    } else if (!m_manifest->Find(next) || !io::IsConfined(next)) {
      Log::Warning("AssetBundleDownloader.Download - AssetBundleName is invalid. ->{}", next);
      Fail(next, next, ErrorCodeEnum::NotFound);
    } else {
      Download(next);
    }
  }
}

void AssetBundleDownloader::Download(const std::string& bundle) {
  const Bundle& record = *m_manifest->Find(bundle);
  const std::string fileName = record.IsCompress ? Compress::GetCompressFileName(bundle) : bundle;
  Log::Info("<color=green>FILE</color>:\n{0}{1} \n=>\n{2}/{1}", URL, fileName, m_root);
  const auto download = New<WebRequestDownload>(URL);
  download->installer = InstallerOf(record, io::ConfinedPath(m_root, bundle));
  // The manifest gives the size of what is fetched; a packed bundle without one has the download's own limit.
  download->Start(m_root, fileName, record.IsCompress ? record.CompressSize : record.Size);
  m_running.push_back({bundle, download});
}

void AssetBundleDownloader::Conclude(const Running& finished) {
  const WebRequestDownload& download = *finished.download;
  m_finishedSize += download.receivedLength();
  if (download.errorCode() != ErrorCodeEnum::None) {
    Fail(finished.bundle, download.localName(), download.errorCode());
    return;
  }
  std::erase(m_imcompleteDownloads, finished.bundle);
  m_completeDownloads.push_back(finished.bundle);
  Log::Info("AssetBundleDownloader: Download Succeed ->{}  has {}", finished.bundle,
            m_imcompleteDownloads.size());
}

void AssetBundleDownloader::Fail(const std::string& bundle, const std::string& fileName, ErrorCodeEnum code) {
  std::erase(m_imcompleteDownloads, bundle);
  Log::Info("AssetBundleDownloader: Download Failed ->{}{}  has {}", URL, fileName,
            m_imcompleteDownloads.size());
  Log::Error("FAILED:\n{}{}      <----{}", URL, fileName, ToString(code));
  Log::Error("FAILED ==>{}  <= {}", fileName, m_failedDownloads.size());
  m_failedDownloads.push_back(fileName);
  m_errorCode = emErrorCode::DownloadFailed;
}

}  // namespace playpen
