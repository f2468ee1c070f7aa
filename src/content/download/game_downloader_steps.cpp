/*
 * Updates one pack step by step: it picks a source, fetches the two configuration files into the
 * pack's cache folder, compares them with the installed files, fetches bundles, installs the
 * configuration and cleans up. The steps pass results on through members: ChooseUrl sets m_source,
 * MakePlan sets m_newer and m_plan, PlanAndFetch sets m_bundleDownload, and later steps rely on
 * them, so the order matters. Slow file work goes through OffThread. The journal is on disk before
 * the first bundle is fetched and is removed after the new manifests are installed, so that an
 * interrupted update leaves its traces for the next.
 */
#include <algorithm>

#include "content/download/content_download.h"
#include "content/download/download_cache.h"
#include "content/download/game_downloader.h"
#include "content/download/url_verifier.h"
#include "content/packs/common.h"
#include "content/packs/main_app_trial.h"
#include "content/packs/name_rules.h"
#include "engine/core/job.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "foundation/constants.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::Job;

/// In the order in which they are fetched and installed.
constexpr const char* kConfigurationFiles[] = {Common::RESOURCES_MANIFEST_FILE_NAME,
                                               Common::MAIN_MANIFEST_FILE_NAME};
constexpr int kConfigurationFileCount = std::size(kConfigurationFiles);

std::string CacheFolder(const std::string& pack) {
  return Common::GetCacheFileFullName("", pack);
}

// Any name but the main manifest's gets the digest of the resources manifest, so a third
// configuration file would need a case of its own here.
const std::string& PromisedMd5(const Common::PackSource& source, std::string_view file) {
  return file == Common::MAIN_MANIFEST_FILE_NAME ? source.md5_AssetBundle : source.md5_ResourcesManifest_cfg;
}

// The returned function outlives this call, so it holds copies of both strings. It checks the file
// before moving it, so a file with the wrong MD5 does not reach the target. With an empty MD5 the
// check is skipped, and the warning is logged once, when the installer is made.
WebRequestDownload::Installer InstallerWithMd5(std::string md5, std::string target) {
  if (md5.empty()) Log::Warning("{} is not checked: the summary gives no MD5 for it", target);
  return [md5, target](const std::string& file, const engine::StopSignal&) {
    if (!md5.empty() && !text::EqualsIgnoringCase(io::Md5OfFile(file), md5)) {
      throw std::runtime_error("The file does not have the MD5 that the summary gives");
    }
    io::Move(file, target);
  };
}

/// Removes the dropped bundles, and what interrupted downloads of other versions have left.
void RemoveLeftovers(const std::string& folder, const std::vector<std::string>& dropped) {
  // These names come from manifests and the journal, so they go through ConfinedPath. Those in the
  // loop below were found on disk.
  for (const std::string& name : dropped) io::RemoveFile(io::ConfinedPath(folder, name));
  for (const std::string& name : io::ListFilesBelow(folder)) {
    if (name.ends_with(ContentDownload::TEMP_EXTENSION_NAME)) io::RemoveFile(io::JoinPath(folder, name));
  }
}

/// Runs `work` off the main thread, and passes its error on.
Routine OffThread(std::function<void()> work) {
  const auto job = New<Job>(std::move(work));
  co_await job;
  // The job keeps its error as text, so the exception's own type is lost and the awaiting step
  // gets a std::runtime_error.
  if (!job->error().empty()) throw std::runtime_error(job->error());
}

}  // namespace

Routine GameDownloader::ChooseUrl() {
  const Routine begun = Report(0, 1);
  co_await begun;
  const auto sourceOf = Common::GetAssetBundleDownloadURLBySubGameFunc();
  // Without the lookup function the step ends normally, with nothing thrown and m_source
  // unchanged; only m_status tells of the failure.
  if (!sourceOf) {
    m_status.errorCode = emErrorCode::PreprocessError;
    co_return;
  }
  if (!IsInstallablePack(m_pack))
    throw Failure(emErrorCode::InvalidPackageName, "Not a pack's name: " + m_pack);
  std::vector<Common::PackSource> sources;
  // Each candidate is replaced in place by the URL looked up for this pack. The whole PackSource
  // is kept in `sources`, because the verifier returns just a URL and the digests must be found
  // again by it.
  for (std::string& url : m_urlGroup) url = sources.emplace_back(sourceOf(url, m_pack)).url;

  const auto verifier = New<URLVerifier>(m_urlGroup);
  verifier->Start();
  co_await verifier;
  // Where two candidates lead to the same URL, the first one's digests are taken.
  const auto source = std::ranges::find(sources, verifier->URL(), &Common::PackSource::url);
  if (verifier->URL().empty() || source == sources.end()) throw Failure(emErrorCode::InvalidURL, "Empty URL");
  // The digests go with the URL: they describe what the summary has put there.
  m_source = *source;
  const Routine chosen = Report(1, 1);
  co_await chosen;
}

// Fetches one file after the other. The first failure ends the step with an exception, so the
// steps after it can count on both files having been fetched.
Routine GameDownloader::FetchConfiguration() {
  for (int i = 0; i < kConfigurationFileCount; ++i) {
    const std::string file = kConfigurationFiles[i];
    const auto download = m_fileDownload = New<WebRequestDownload>(m_source.url);
    download->installer =
        InstallerWithMd5(PromisedMd5(m_source, file), Common::GetCacheFileFullName(file, m_pack));
    download->sizeLimit = G::MANIFEST_SIZE_LIMIT;
    download->Start(CacheFolder(m_pack), file);
    co_await download;
    if (download->errorCode() != ErrorCodeEnum::None) {
      throw Failure(emErrorCode::DownloadMainConfigFileFailed, m_source.url + file + " download failed!");
    }
    const Routine fetched = Report(i, kConfigurationFileCount);
    co_await fetched;
  }
}

// Runs once to measure and again in each fetching pass, because the installed files may have
// changed in between. It replaces m_newer and m_plan as a whole, so nothing of an earlier plan
// survives.
Routine GameDownloader::MakePlan() {
  if (m_pack == Common::MAINAPP) {
    if (const std::optional<std::string> why = MainAppTrial::WhySetAside(CacheFolder(m_pack)))
      throw Failure(emErrorCode::LoadNewResourcesManiFestFailed,
                    m_source.url + " holds a main app that " + *why);
  }
  m_newer = PackManifests::Load(CacheFolder(m_pack));
  if (!m_newer.resources) {
    throw Failure(emErrorCode::LoadNewResourcesManiFestFailed, "Can't load new verion ResourcesManifest!");
  }
  if (!m_newer.main)
    throw Failure(emErrorCode::LoadNewMainManifestFailed, "Can't find new version MainManifest!");
  // Its names lead to files that are fetched and dropped, so none may be a configuration file or a partial.
  for (const std::string& bundle : m_newer.main->GetAllAssetBundles()) {
    // An empty fault means that the name is acceptable. One bad name refuses the whole manifest;
    // the bundle is not just skipped.
    const std::string fault = BundleNameFault(bundle);
    if (!fault.empty()) {
      throw Failure(emErrorCode::LoadNewMainManifestFailed,
                    fmt::format("{}{} refused, the bundle \"{}\" {}", m_source.url,
                                Common::MAIN_MANIFEST_FILE_NAME, bundle, fault));
    }
  }
  // Every installed file is read, so that a damaged one is fetched again, and read off the main thread.
  const auto digests = std::make_shared<BundleDigests>();
  // The list of bundles is made here, while the capture is set up, and just the reading moves to
  // the job. The job and this routine share the map, so it lives as long as either needs it.
  const Routine digested = OffThread(
      [digests, bundles = InstalledBundlesOf(m_pack, m_newer)] { *digests = DigestBundles(bundles); });
  co_await digested;
  m_plan = CompareAssetBundleDifference(m_pack, m_newer, *digests);
}

Routine GameDownloader::MeasureBundles() {
  const Routine begun = Report(0, 0);
  co_await begun;
  const Routine planned = MakePlan();
  co_await planned;
  // MakePlan throws when either manifest is missing, so `resources` can be dereferenced here.
  TotalSize = DownloadSizeOf(*m_newer.resources, m_plan.fetch);
  Log::Info("GetTotalDownloadSize:{}", TotalSize);
  co_await NextFrame();
}

// A game that is started meanwhile may lay its built-in bundles over those fetched, and then all is done
// again.
Routine GameDownloader::FetchBundles() {
  Routine initialCopy;
  // Each pass remembers the initial copy it waited for. If copy A was the latest at the start and
  // a game started during the fetch brings copy B, the two differ at the end, and the next pass
  // waits for B and plans again from the files as they are then.
  do {
    // Cleared so that a pass with nothing to fetch does not leave an earlier pass's failed
    // download for the check after the loop.
    m_bundleDownload = nullptr;
    initialCopy = Common::LatestInitialCopy(m_pack);
    co_await initialCopy;
    const Routine fetch = PlanAndFetch();
    co_await fetch;
  } while (initialCopy != Common::LatestInitialCopy(m_pack));
  // Asked only after the last pass: a failure in a pass that has to be repeated anyway does not
  // count.
  if (m_bundleDownload && m_bundleDownload->IsFailed())
    throw Failure(emErrorCode::DownloadAssetBundleFailed, m_source.url + " failed!");
}

Routine GameDownloader::PlanAndFetch() {
  const Routine planned = MakePlan();
  co_await planned;
  // These bundles belong to the main app, and are taken out before the record and the journal are
  // written.
  std::erase_if(m_plan.fetch, [this](const std::string& name) { return IsBorrowedBundle(m_pack, name); });
  ForgetRecordsOf(m_plan.fetch);
  // The journal must be written before a bundle file changes, or a killed run would leave files
  // that no manifest or journal names. It is written even when there is nothing to fetch, because
  // it also takes in the bundles to be dropped.
  const Routine journalled = OffThread(
      [path = JournalPath(m_pack), names = JournalWith(m_pack, m_plan)] { io::WriteFile(path, names); });
  co_await journalled;
  if (m_plan.fetch.empty()) {
    Log::Info("local files are right, no need to download again");
    co_return;
  }

  Log::Info("--> download_files count: {}", m_plan.fetch.size());
  const auto bundles = m_bundleDownload = New<AssetBundleDownloader>(m_source.url);
  bundles->Start(Common::GetPackFileFullName(Common::PATH(), "", m_pack), m_plan.fetch, m_newer.resources);
  // The download advances by one Poll a frame. Success and failure are not told apart here;
  // FetchBundles does that.
  while (!bundles->IsDone()) {
    co_await NextFrame();
    bundles->Poll();
    const Routine reported = Report(bundles->CompletedSize(), bundles->TotalSize());
    co_await reported;
  }
}

// The files are copied and not moved, so the cache folder still has both if a copy fails. A run
// killed between the two copies leaves manifests of different versions, but the journal is still
// there to name the touched bundles for the next plan.
Routine GameDownloader::InstallConfiguration() {
  for (int i = 0; i < kConfigurationFileCount; ++i) {
    const Routine reported = Report(i, kConfigurationFileCount);
    co_await reported;
    const std::string from = Common::GetCacheFileFullName(kConfigurationFiles[i], m_pack);
    const std::string to = Common::GetFileFullName(kConfigurationFiles[i], m_pack);
    Log::Info("<color=blue>COPY:</color>\n{0}\n=>\n{1}", from, to);
    const Routine copied = OffThread([from, to] { io::CopyFile(from, to); });
    co_await copied;
  }

  // Only now: until here, the installed manifests still led to the dropped bundles.
  const Routine removed = OffThread(
      [folder = Common::GetFileFullName("", m_pack), dropped = m_plan.drop, journal = JournalPath(m_pack)] {
        RemoveLeftovers(folder, dropped);
        // Last, so that if removing the leftovers throws, the journal still names the bundles for
        // the next update.
        io::RemoveFile(journal);
      });
  co_await removed;

  // The pack is whole now. Taking up an unfinished initial copy would delete what was fetched to make it so.
  const std::string copyFinished = Common::CopyFinishedKey(m_pack);
  if (engine::Preferences::HasKey(copyFinished)) engine::Preferences::SetInt(copyFinished, 1);
}

Routine GameDownloader::CleanUp() {
  const Routine begun = Report(0, 1);
  co_await begun;
  // A failed run keeps its cache folder and records which bundles it completed; a successful one
  // needs neither.
  if (IsFailed()) {
    Log::Error("Cache content as Download Errors Happened:{}", ToString(ErrorCode()));
    // Null when the latest pass did not get as far as starting a bundle download.
    if (m_bundleDownload) SaveDownloadRecord();
  } else {
    io::RemoveFolder(CacheFolder(m_pack));
  }
  const Routine cleaned = Report(1, 1);
  co_await cleaned;
  co_await NextFrame();
}

// Their files are about to be replaced, and a killed run could not correct the record.
void GameDownloader::ForgetRecordsOf(const std::vector<std::string>& bundles) const {
  DownloadCache record;
  record.Load(DOWNLOADCACHE_FILE_PATH());
  const size_t countBefore = record.Data->AssetBundles.size();
  for (const std::string& name : bundles) record.Data->AssetBundles.erase(name);
  const bool changed = record.Data->AssetBundles.size() != countBefore;
  // An unchanged record is not written again. If the changed one cannot be saved, the file is
  // deleted, since the old entries would vouch for bundles that are about to be replaced.
  if (changed && !record.Save(DOWNLOADCACHE_FILE_PATH())) io::RemoveFile(DOWNLOADCACHE_FILE_PATH());
}

// Needs m_bundleDownload to be set. That also means that m_newer.main is loaded, as FetchBundles
// clears the pointer before each new plan. The entries are added to those already on disk.
void GameDownloader::SaveDownloadRecord() const {
  DownloadCache record;
  record.Load(DOWNLOADCACHE_FILE_PATH());
  for (const std::string& name : m_bundleDownload->CompleteDownloads()) {
    const std::string& hash = m_newer.main->GetAssetBundleHash(name);
    // Without a hash the entry could not say which version was fetched.
    if (hash.empty()) continue;
    Log::Info("{} - Cache Add:{}", record.Data->AssetBundles.size(), name);
    record.Data->AssetBundles[name] = {name, hash};
  }
  if (record.HasData()) record.Save(DOWNLOADCACHE_FILE_PATH());
}

}  // namespace playpen
