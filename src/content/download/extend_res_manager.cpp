/*
 * Downloads a single described file into the persistent data folder, and pairs local descriptions
 * with the server's.
 */
#include "content/download/extend_res_manager.h"

#include "engine/io/application.h"
#include "engine/io/paths.h"

namespace playpen {

namespace io = engine::io;

// `id` and `notify` are taken by value, since a coroutine can outlive the caller's arguments.
Routine ExtendResManager::DownloadOne(std::string id, WebRequestDownload::Notify notify) {
  const Ref<ExtendResInfo> info = ExtendResInfoDic.Get(id);
  const std::string root = engine::Application::persistentDataPath() + "/";
  std::string name = info ? info->localPath : "";
  // With the root "/data/", both "/data/maps/a.bin" and "maps/a.bin" become "maps/a.bin".
  if (name.starts_with(root)) name.erase(0, root.size());
  if (!io::IsConfined(name)) {
    Log::Error("The extended resource \"{}\" has no path inside {}", id, root);
    co_return;
  }

  const auto download = New<WebRequestDownload>(info->url);
  download->Start(io::ParentFolder(io::ConfinedPath(root, name)), io::FileName(name), 0, notify);
  co_await download;
}

std::vector<std::pair<Ref<ExtendResInfo>, Ref<ExtendResInfo>>> ExtendResManager::MergeInfo(
    const Infos& localInfos, const Infos& webInfos) {
  // Pairs follow the server's order. A path without a partner gives none, and two local entries
  // with one path give two.
  std::vector<std::pair<Ref<ExtendResInfo>, Ref<ExtendResInfo>>> pairs;
  for (const auto& web : webInfos) {
    for (const auto& local : localInfos) {
      if (local->localPath == web->localPath) pairs.emplace_back(local, web);
    }
  }
  return pairs;
}

}  // namespace playpen
