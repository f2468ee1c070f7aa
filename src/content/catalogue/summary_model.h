#pragma once

#include "content/catalogue/summary_records.h"
#include "engine/io/ordered_map.h"

namespace playpen {

/// What the content server publishes for one main app; see docs/protocols/summary.md.
class SummaryModel : public Record {
 public:
  std::vector<Ref<BannerInfo>> banner;
  std::vector<std::string> gamelist;
  std::string appver;
  int forceUpdate = 0;
  std::string disableInReview;  ///< The features to hide while the app is in store review.
  std::string upurl;
  std::string img_prefix;
  Ref<MainAppResInfo> mainapp;
  engine::OrderedMap<Ref<AppResInfo>> gameconfig;
  Ref<HotfixInfo> hotfixInfo;
  Ref<ExtendResInfo> extendResInfo;
  std::string otherinfo;
  std::int64_t infoVersion = 0;

  /// The summary that was last accepted; nothing before that.
  static Ref<SummaryModel>& Instance();
  /// True once a summary has been accepted, or every source has failed.
  static bool& isLoadFinish();

  /// Takes the first usable text of: the server's answer, an answer stored earlier, the built-in summaries.
  static Routine Load(std::string mainAppName);
  /// Makes the text the summary in force, unless it is empty or cannot be read.
  static bool HandleJson(const std::string& jsonContent);

  /// Also true for a part of a longer name that is listed.
  bool DisabledThisInReview(const std::string& featureName) const;

  static void Describe(ClassBuilder<SummaryModel>& type);
};

}  // namespace playpen
