#pragma once

#include "engine/core/class.h"

namespace playpen {

using Text = const std::string&;

/// Picks the overload that takes `A...`, for describing it: `Overload<Text, float>(&CanClick)`.
template <class... A>
inline constexpr auto Overload = []<class R>(R (*function)(A...)) { return function; };

}  // namespace playpen

/// Each family of `QVUtils` describes its own members, at the foot of its source file.
namespace playpen::QVUtils {

void DescribeBridge(engine::StaticBuilder& type);
void DescribeRewardVideo(engine::StaticBuilder& type);
void DescribeAds(engine::StaticBuilder& type);
void DescribePhoneInfo(engine::StaticBuilder& type);
void DescribePhoneRequests(engine::StaticBuilder& type);
void DescribeNotifications(engine::StaticBuilder& type);
void DescribeObjects(engine::StaticBuilder& type);
void DescribeHitTests(engine::StaticBuilder& type);
void DescribeFiles(engine::StaticBuilder& type);
void DescribeDictionaries(engine::StaticBuilder& type);
void DescribeCapture(engine::StaticBuilder& type);
void DescribeAlbum(engine::StaticBuilder& type);
void DescribeGeometry(engine::StaticBuilder& type);
void DescribeValues(engine::StaticBuilder& type);

}  // namespace playpen::QVUtils
