#pragma once

#include <deque>

#include "foundation/vocabulary.h"

namespace playpen {

/// The reports that the server has not answered yet, oldest first. They outlive the run in the preferences.
class ReportQueue {
 public:
  static constexpr size_t SaveMaxNum = 2000;
  static constexpr size_t SendNumPer = 5;
  static constexpr char MORE_GAME_REPORT_EVENT[] = "MORE_GAME_REPORT_EVENT";

  /// The one queue of the run.
  static ReportQueue& Get() { return Slot<ReportQueue>(); }

  /// A full queue loses its oldest report.
  void Add(const std::string& json);

  /// Appends the stored reports, unless that has been done.
  void InitReportLog();
  void SaveReportLog();
  /// Stores the reports and lets go of them, until the next `InitReportLog`.
  void Close();

  /// Sends up to `SendNumPer` reports, one after the other. One that gets no answer goes to the back of the
  /// queue, so a pass never sends a report twice. Offline it only stores what is new.
  Routine SendBatch(std::string appKey);

 private:
  void RemoveOldest();

  std::deque<std::string> mReportLog;
  bool mNeedToSave = false;
  bool m_isLoaded = false;
  uint64_t m_removedCount = 0;  ///< Tells whether the report at the front is still the same.
};

}  // namespace playpen
