#pragma once

#include "content/catalogue/summary_records.h"
#include "content/download/web_request_download.h"
#include "engine/io/ordered_map.h"
#include "foundation/singleton.h"

namespace playpen {

/// Fetches single files that lie outside the bundles.
class ExtendResManager : public MonoSingleton<ExtendResManager> {
 public:
  using Infos = std::vector<Ref<ExtendResInfo>>;

  engine::OrderedMap<Ref<ExtendResInfo>> ExtendResInfoDic;

  /// Fetches the file described under `id`. Its `localPath` is taken relative to the persistent data folder,
  /// and may not lead out of it.
  Routine DownloadOne(std::string id, WebRequestDownload::Notify notify = {});

  /// Each description of the server's with each local one of the same path, the local one first.
  static std::vector<std::pair<Ref<ExtendResInfo>, Ref<ExtendResInfo>>> MergeInfo(const Infos& localInfos,
                                                                                  const Infos& webInfos);
};

}  // namespace playpen
