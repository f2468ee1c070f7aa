#pragma once

#include "engine/io/json.h"
#include "foundation/vocabulary.h"

// The records of docs/protocols/promotion.md. Servers may rely on the order of a request's fields.

namespace playpen {

class JSONObject;

/// The servers know no other kind of device, whatever the platform.
inline constexpr char kPromotionDeviceType[] = "IOS";

struct MoreGameEntryDataRequestModel {
  std::string channel;
  std::string appId;
  std::string language;

  static void Describe(ClassBuilder<MoreGameEntryDataRequestModel>& type);
};

struct MoreGameEntryData {
  std::string markType;
  int roundAngle = 0;
  std::string highIconUrl;
  std::string lowIconUrl;
  std::string appLaunchUrl;
  std::string appName;

  static void Describe(ClassBuilder<MoreGameEntryData>& type);
};

struct MoreGameEntryDataList {
  std::vector<MoreGameEntryData> appInfo;

  static void Describe(ClassBuilder<MoreGameEntryDataList>& type);
};

struct MoreGameEntryDataResponseModel {
  int act = 0;
  std::string msg;
  MoreGameEntryDataList data;

  static void Describe(ClassBuilder<MoreGameEntryDataResponseModel>& type);
};

struct InterstitialRequestModel {
  std::string appId;
  std::string channel;
  std::string deviceType = kPromotionDeviceType;
  std::string landOrPort;
  std::string language;
  std::string udid;
  std::string launchTime;
  std::vector<std::string> installList;

  static void Describe(ClassBuilder<InterstitialRequestModel>& type);
};

struct PicMaterialModel : Record {
  std::string pic;

  static void Describe(ClassBuilder<PicMaterialModel>& type);
};

struct VidMaterialModel : Record {
  std::string vid;
  std::string name;
  std::string pic;
  std::string desc;

  static void Describe(ClassBuilder<VidMaterialModel>& type);
};

struct InterstitialDataModel : Record {
  std::string appLink;
  std::string appName;
  std::string appId;
  Ref<PicMaterialModel> materialsPic;  ///< At most one of the two is set, by `materialType`.
  Ref<VidMaterialModel> materialsVid;
  bool isRecycled = false;  ///< It has gone to the back of the queue in this search for a ready one.
  int triedCount = 0;       ///< Tries at caching its video.
  bool willDrop = false;
  std::string materialType;
  std::string icon;
  std::string linkType;
  std::string appLaunchUrl;
  float videoJumpDelay = 0;
  bool isVideoSkip = false;

  bool isPicture() const { return materialType == "pic"; }
  bool isVideo() const { return materialType == "vid"; }

  /// Reads a reply's "data". Throws a JSONException for a missing key or a value of the wrong kind.
  static Ref<InterstitialDataModel> Read(const JSONObject& data);

  static void Describe(ClassBuilder<InterstitialDataModel>& type);
};

struct ReportRequestModel {
  std::string udid;
  std::string appId;
  std::string promoteAppId;
  std::string deviceType = kPromotionDeviceType;
  std::string channel;
  std::string version;
  std::string actionType;
  std::string adSource;
  std::string adShowType;
  std::string entranceSource;
  std::string pictureId;
  std::string videoName;
  std::string videoId;
  std::string pictureName;
  std::string adLocation;
  std::string localTime;
  std::string localTimeZone;

  static void Describe(ClassBuilder<ReportRequestModel>& type);
};

struct ReportResponseModel {
  int act = 0;
  std::string msg;
  engine::Json data;

  static void Describe(ClassBuilder<ReportResponseModel>& type);
};

// What the more-games page lists. No request fetches it; an app's own code may supply it.

struct MoreGameBaseItem {
  std::string desc;
  std::string appName;
  std::string icon;
  std::string banPic;
  std::string launchUrl;
  std::string link;
  std::string appId;
};

using BannerItem = MoreGameBaseItem;
using TableItem = MoreGameBaseItem;

struct MoreGameDataModel {
  std::vector<BannerItem> appBannerData;
  std::vector<TableItem> appTableData;
};

}  // namespace playpen
