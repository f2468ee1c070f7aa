#include "promotion/client/report_queue.h"

#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "engine/net/network.h"
#include "promotion/client/report.h"

namespace playpen {
namespace {

/// Follows each stored report.
constexpr char kSeparator[] = "+++";
/// The same three characters to a reader of JSON, where they can only be inside a text.
constexpr char kEscapedSeparator[] = R"(++\u002B)";

}  // namespace

void ReportQueue::Add(const std::string& json) {
  if (mReportLog.size() >= SaveMaxNum) RemoveOldest();
  mReportLog.push_back(text::Replace(json, kSeparator, kEscapedSeparator));
  mNeedToSave = true;
}

void ReportQueue::RemoveOldest() {
  mReportLog.pop_front();
  ++m_removedCount;
}

void ReportQueue::InitReportLog() {
  if (std::exchange(m_isLoaded, true)) return;
  const std::string stored = engine::Preferences::GetString(MORE_GAME_REPORT_EVENT);
  for (std::string& report : text::Split(stored, kSeparator)) {
    if (!report.empty()) mReportLog.push_back(std::move(report));
  }
}

void ReportQueue::SaveReportLog() {
  InitReportLog();  // Or a run that ends before its first frame would wipe the stored reports.
  mNeedToSave = false;
  std::string stored;
  for (const std::string& report : mReportLog) stored += report + kSeparator;
  engine::Preferences::SetString(MORE_GAME_REPORT_EVENT, stored);
  engine::Preferences::Save();
}

void ReportQueue::Close() {
  SaveReportLog();
  while (!mReportLog.empty()) RemoveOldest();
  m_isLoaded = false;
}

Routine ReportQueue::SendBatch(std::string appKey) {
  InitReportLog();
  if (mReportLog.empty()) co_return;
  if (!engine::Network::isReachable()) {
    if (mNeedToSave) SaveReportLog();
    co_return;
  }
  for (size_t left = std::min(mReportLog.size(), SendNumPer); left > 0 && !mReportLog.empty(); --left) {
    const uint64_t removedBefore = m_removedCount;
    bool isAnswered = false;
    const Routine post = Report::Resend(appKey, mReportLog.front(), [&isAnswered] { isAnswered = true; });
    co_await post;
    if (m_removedCount != removedBefore) continue;  // Newer reports pushed it out while it was on its way.
    std::string sent = std::move(mReportLog.front());
    RemoveOldest();
    // Behind the others, so that one which the server never takes holds none of them up.
    if (!isAnswered) mReportLog.push_back(std::move(sent));
  }
  SaveReportLog();
}

}  // namespace playpen
