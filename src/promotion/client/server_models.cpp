/*
 * Ties promotion's records to the JSON names of their fields, in two ways. The `Describe` methods
 * list name and member pairs, from which a record can be handled generically. An interstitial's
 * reply is also read by hand, because its one "materials" object goes to one of two members,
 * chosen by the material type. The names are string literals, so renaming a member leaves the JSON
 * name as it was, and changing a literal changes what is exchanged with the servers.
 */
#include "promotion/client/server_models.h"

#include "engine/io/json_record.h"
#include "foundation/json/json_object.h"

namespace playpen {
namespace {

// Takes the "materials" object itself, not the whole reply. The result is a new record, owned
// through the returned reference.
Ref<PicMaterialModel> ReadPicture(const JSONObject& materials) {
  const auto picture = New<PicMaterialModel>();
  picture->pic = materials.GetString("pic");
  return picture;
}

// Expects four keys where a picture's materials need one. The "pic" here belongs to the video's
// own record and does not fill `materialsPic`.
Ref<VidMaterialModel> ReadVideo(const JSONObject& materials) {
  const auto video = New<VidMaterialModel>();
  video->vid = materials.GetString("vid");
  video->name = materials.GetString("name");
  video->pic = materials.GetString("pic");
  video->desc = materials.GetString("desc");
  return video;
}

}  // namespace

// Builds a new model key by key. An exception part way through leaves the caller with no model at
// all, not with a half-filled one.
Ref<InterstitialDataModel> InterstitialDataModel::Read(const JSONObject& data) {
  const auto model = New<InterstitialDataModel>();
  model->appLink = data.GetString("appLink");
  model->appName = data.GetString("appName");
  model->appId = data.GetString("appId");
  model->materialType = data.GetString("materialType");
  // The one key that may be absent; `icon` then stays an empty string.
  if (data.HasKey("icon")) model->icon = data.GetString("icon");
  model->linkType = data.GetString("linkType");
  model->appLaunchUrl = data.GetString("appLaunchUrl");
  // This and the next value are read whatever the material type, so a picture's reply must carry
  // both keys as well.
  model->videoJumpDelay = data.GetFloat("videoJumpDelay");
  model->isVideoSkip = data.GetBool("isVideoSkip");
  // Relies on `materialType` having been read above. With "pic" the first branch runs and
  // `materialsVid` stays null; with "vid" it is the other way round. With another type both stay
  // null and "materials" is never looked up, so users of the model must test the reference they
  // need.
  if (model->isPicture()) model->materialsPic = ReadPicture(data.GetJSONObject("materials"));
  if (model->isVideo()) model->materialsVid = ReadVideo(data.GetJSONObject("materials"));
  return model;
}

// The calls follow the order of the members. Keep the two in step when adding a field, since the
// order of a request can matter to the servers.
void MoreGameEntryDataRequestModel::Describe(ClassBuilder<MoreGameEntryDataRequestModel>& type) {
  type.Field("channel", &MoreGameEntryDataRequestModel::channel)
      .Field("appId", &MoreGameEntryDataRequestModel::appId)
      .Field("language", &MoreGameEntryDataRequestModel::language);
}

// One entry of the list. `roundAngle` is the one number among texts, and is 0 unless a reply sets
// it.
void MoreGameEntryData::Describe(ClassBuilder<MoreGameEntryData>& type) {
  type.Field("markType", &MoreGameEntryData::markType)
      .Field("roundAngle", &MoreGameEntryData::roundAngle)
      .Field("highIconUrl", &MoreGameEntryData::highIconUrl)
      .Field("lowIconUrl", &MoreGameEntryData::lowIconUrl)
      .Field("appLaunchUrl", &MoreGameEntryData::appLaunchUrl)
      .Field("appName", &MoreGameEntryData::appName);
}

// A level of its own because the reply nests the entries: an icon's address is found under "data",
// then "appInfo", then the entry's "highIconUrl".
void MoreGameEntryDataList::Describe(ClassBuilder<MoreGameEntryDataList>& type) {
  type.Field("appInfo", &MoreGameEntryDataList::appInfo);
}

// The outer layer of the reply: `act` and `msg` sit beside the payload, which is a described
// record of its own.
void MoreGameEntryDataResponseModel::Describe(ClassBuilder<MoreGameEntryDataResponseModel>& type) {
  type.Field("act", &MoreGameEntryDataResponseModel::act)
      .Field("msg", &MoreGameEntryDataResponseModel::msg)
      .Field("data", &MoreGameEntryDataResponseModel::data);
}

// `deviceType` already holds its default when the record is made; the other texts and the list
// start empty and are the caller's to fill.
void InterstitialRequestModel::Describe(ClassBuilder<InterstitialRequestModel>& type) {
  type.Field("appId", &InterstitialRequestModel::appId)
      .Field("channel", &InterstitialRequestModel::channel)
      .Field("deviceType", &InterstitialRequestModel::deviceType)
      .Field("landOrPort", &InterstitialRequestModel::landOrPort)
      .Field("language", &InterstitialRequestModel::language)
      .Field("udid", &InterstitialRequestModel::udid)
      .Field("launchTime", &InterstitialRequestModel::launchTime)
      .Field("installList", &InterstitialRequestModel::installList);
}

void PicMaterialModel::Describe(ClassBuilder<PicMaterialModel>& type) {
  type.Field("pic", &PicMaterialModel::pic);
}

void VidMaterialModel::Describe(ClassBuilder<VidMaterialModel>& type) {
  type.Field("vid", &VidMaterialModel::vid)
      .Field("name", &VidMaterialModel::name)
      .Field("pic", &VidMaterialModel::pic)
      .Field("desc", &VidMaterialModel::desc);
}

// Names the members as the record holds them, not as the reply spells them: "materialsPic" and
// "materialsVid" stand here where `Read` looks for "materials". The three fields marked `kScript`
// are not taken from the reply by `Read`; a new model starts with false, 0 and false in them.
void InterstitialDataModel::Describe(ClassBuilder<InterstitialDataModel>& type) {
  type.Field("appLink", &InterstitialDataModel::appLink)
      .Field("appName", &InterstitialDataModel::appName)
      .Field("appId", &InterstitialDataModel::appId)
      .Field("materialsPic", &InterstitialDataModel::materialsPic)
      .Field("materialsVid", &InterstitialDataModel::materialsVid)
      .Field("isRecycled", &InterstitialDataModel::isRecycled, kScript)
      .Field("triedCount", &InterstitialDataModel::triedCount, kScript)
      .Field("willDrop", &InterstitialDataModel::willDrop, kScript)
      .Field("materialType", &InterstitialDataModel::materialType)
      .Field("icon", &InterstitialDataModel::icon)
      .Field("linkType", &InterstitialDataModel::linkType)
      .Field("appLaunchUrl", &InterstitialDataModel::appLaunchUrl)
      .Field("videoJumpDelay", &InterstitialDataModel::videoJumpDelay)
      .Field("isVideoSkip", &InterstitialDataModel::isVideoSkip);
}

// Everything here is text, the local time included. Apart from `deviceType`, a member that the
// caller leaves alone is an empty string.
void ReportRequestModel::Describe(ClassBuilder<ReportRequestModel>& type) {
  type.Field("udid", &ReportRequestModel::udid)
      .Field("appId", &ReportRequestModel::appId)
      .Field("promoteAppId", &ReportRequestModel::promoteAppId)
      .Field("deviceType", &ReportRequestModel::deviceType)
      .Field("channel", &ReportRequestModel::channel)
      .Field("version", &ReportRequestModel::version)
      .Field("actionType", &ReportRequestModel::actionType)
      .Field("adSource", &ReportRequestModel::adSource)
      .Field("adShowType", &ReportRequestModel::adShowType)
      .Field("entranceSource", &ReportRequestModel::entranceSource)
      .Field("pictureId", &ReportRequestModel::pictureId)
      .Field("videoName", &ReportRequestModel::videoName)
      .Field("videoId", &ReportRequestModel::videoId)
      .Field("pictureName", &ReportRequestModel::pictureName)
      .Field("adLocation", &ReportRequestModel::adLocation)
      .Field("localTime", &ReportRequestModel::localTime)
      .Field("localTimeZone", &ReportRequestModel::localTimeZone);
}

// Unlike the entry list's response, `data` is kept as plain JSON, so its shape is not fixed by a
// record here.
void ReportResponseModel::Describe(ClassBuilder<ReportResponseModel>& type) {
  type.Field("act", &ReportResponseModel::act)
      .Field("msg", &ReportResponseModel::msg)
      .Field("data", &ReportResponseModel::data);
}

}  // namespace playpen
