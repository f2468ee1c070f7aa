/*
 * Runs the whole packing: reads the project, checks it, builds the files of each pack in memory,
 * and then writes the app and server trees. WriteApp and WriteServer come last in PackProject, so
 * a fault found by a check leaves the output as it was. PackFiles point into the project's packs,
 * so the project must stay alive and unchanged until both trees are written.
 */
#include "pack/packer.h"

#include <fmt/format.h>

#include "app/classes.h"
#include "engine/asset/asset_paths.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "pack/content_check.h"
#include "pack/pack_files.h"
#include "pack/script_check.h"
#include "pack/summary.h"

namespace playpen::pack {
namespace {

namespace io = engine::io;

/// Makes `folder` hold these files and no others.
void ReplaceFolder(const std::string& folder, const FileSet& files) {
  // Removed first, so that files of an earlier run do not linger; created again, so that the
  // folder exists even when there are no files.
  io::RemoveFolder(folder);
  io::CreateFolders(folder);
  for (const auto& [path, bytes] : files) io::WriteFile(io::JoinPath(folder, path), bytes);
}

void WriteApp(const std::string& app, const Project& project, const std::vector<PackFiles>& packs,
              const std::string& summary) {
  io::WriteFile(app + "/app.json", project.app.DumpIndented());

  FileSet resources;
  for (const auto& [path, bytes] : project.resources)
    resources[path.substr(engine::kResourcesRoot.size())] = bytes;
  ReplaceFolder(app + "/Resources", resources);

  FileSet streaming = project.streamingAssets;
  // try_emplace keeps a summary.json that the project has in its own streaming assets. The bundles
  // below are assigned, and so replace a file at the same path.
  streaming.try_emplace("summary.json", summary);
  for (const PackFiles& files : packs) {
    if (!files.pack->builtIn) continue;
    for (const auto& [path, bytes] : files.installed) {
      // The folder is lower-cased here, whereas WriteServer uses the pack's name as spelled.
      streaming[fmt::format("AssetBundle/{}/{}", engine::text::ToLower(files.pack->name), path)] = bytes;
    }
  }
  ReplaceFolder(app + "/StreamingAssets", streaming);
}

// Earlier versions stay, and the summary comes last, so that the tree can be packed while it is served.
void WriteServer(const std::string& server, const Project& project, const std::vector<PackFiles>& packs,
                 const std::string& summary) {
  for (const auto& [path, bytes] : project.serverFiles) io::WriteFile(io::JoinPath(server, path), bytes);
  for (const PackFiles& files : packs) {
    ReplaceFolder(fmt::format("{}/game/{}/{}/AssetBundle", server, files.pack->name, files.pack->version),
                  files.served);
  }
  io::WriteFile(server + "/summary", summary);
}

PackReport Report(const PackFiles& files) {
  PackReport report{files.pack->name, files.pack->version, files.pack->bundles.size()};
  // The served form is counted, manifests included, while the number of bundles leaves the
  // manifests out.
  for (const auto& [path, bytes] : files.served) report.downloadBytes += bytes.size();
  return report;
}

}  // namespace

std::vector<PackReport> PackProject(const Options& options) {
  RegisterAllClasses();
  std::optional<engine::Runtime> runtime;  // Templates are built to be checked, and that takes a run.
  // A runtime that is already running is used as it is; one started here lasts until this function
  // returns.
  if (!engine::Runtime::IsRunning()) runtime.emplace();

  const Project project = ReadProject(options.project, options.assets);
  CheckSummary(project);
  const Dependencies dependencies = FindDependencies(project);
  CheckContent(project);
  CheckScripts(project);

  std::vector<PackFiles> packs;
  std::vector<PackReport> reports;
  for (const Pack& pack : project.packs) {
    packs.push_back(BuildPackFiles(pack, dependencies));
    reports.push_back(Report(packs.back()));
  }
  // Takes the built packs, so the summary can be completed no sooner than here.
  const engine::Json completed = CompleteSummary(project.summary, packs);
  CheckSummaryRecords(completed, project.summaryLines);
  const std::string summary = completed.DumpIndented();

  WriteApp(io::JoinPath(options.out, "app"), project, packs, summary);
  WriteServer(io::JoinPath(options.out, "server"), project, packs, summary);
  return reports;
}

}  // namespace playpen::pack
