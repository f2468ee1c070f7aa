#pragma once

#include <string>

/// Reminders that the phone shows later, while the app is closed.
namespace playpen::QVUtils {

void RegisterNotification();
void ClearAllLocalNotifications();
void AddLocalNotification(const std::string& notifiText, float waitSecond, bool clearAllNotifi,
                          const std::string& soundFileName);

/// Plans a week of them: one tomorrow, three at noon and three in the evening. Each text may hold
/// alternatives separated by "|||", and each reminder draws one.
void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                 const std::string& day468Msg);

}  // namespace playpen::QVUtils
