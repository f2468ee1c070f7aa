/*
 * Opens the ad panel from a prefab and fills its two areas independently. Start fills the strip of
 * mini-games from the holder's list or, when that is empty, from the server; ShowNativeAd fills
 * the lower area when an ad arrives as text. Awake must run first, because it finds the widgets,
 * wires the buttons and hides the ad area. An ad's texts show at once while its picture loads in a
 * routine. The time of the last ad sits in a shared slot and the day's count in the preferences,
 * so both outlast a panel.
 */
#include "promotion/more_games/native_ad_ui.h"

#include "content/packs/localised_template.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "engine/net/web_request.h"
#include "foundation/constants.h"
#include "foundation/server_pictures.h"
#include "screens/controls.h"
#include "shell/bridge/ads.h"
#include "shell/utils/objects.h"

namespace playpen {
namespace {

using controls::SetShown;

// The order is that of the parts between the "#" signs. kAdFieldCount stands last and so equals
// the number of parts: "7#-#Fun#address#Chess" splits into 5, and fields[kTitle] is "Chess".
enum AdField { kId, kUnused, kDescription, kPictureUrl, kTitle, kAdFieldCount };

// These come on top of the first try, so a picture is requested at most 4 times; if each request
// times out, that takes about 20 seconds.
constexpr int kPictureRetries = 3;
constexpr double kPictureTimeoutSeconds = 5;
// In pixels. A picture 63 wide counts as a failed load and is requested again; one 64 wide is
// shown.
constexpr int kNarrowestPicture = 64;

constexpr float kCloseDelaySeconds = 2;
constexpr Vector2 kRevealedStripPosition(0, 230);
constexpr float kRevealSeconds = 0.5f;

struct NativeAds {
  Ref<NativeAdUI> panel;
  engine::DateTime lastShown = engine::Calendar::Now();
};

// With the date in the key, a new day reads an entry of its own, and the count starts afresh
// without a reset.
std::string TodaysCountKey() {
  return NativeAdUI::OppoNativeAdDailyDisplayCount + engine::Calendar::Now().Format("%Y-%m-%d");
}

// Canvases that sit below another object are passed over. When no root canvas exists, the panel is
// created without a parent.
Ref<GameObject> FirstRootCanvas() {
  for (const Ref<Canvas>& canvas : engine::FindObjectsOfType<Canvas>()) {
    if (!canvas->transform()->parent()) return canvas->gameObject();
  }
  return nullptr;
}

Ref<engine::WebRequest> RequestPicture(const std::string& url) {
  Log::Info("获取图片 " + url);
  const auto request = engine::WebRequest::Get(url);
  // Asks the server to send the body uncompressed.
  request->headers = {{"Accept-Encoding", "identity"}};
  request->timeoutSeconds = kPictureTimeoutSeconds;
  request->sizeLimit = G::PICTURE_SIZE_LIMIT;
  request->Send();
  return request;
}

}  // namespace

Ref<NativeAdUI> NativeAdUI::Create(Ref<GameObject> parent) {
  if (!parent) parent = FirstRootCanvas();
  return QVUtils::InstantiatePrefab("UI/Prefab/NativeAd", parent)->AddComponent<NativeAdUI>();
}

Ref<NativeAdUI> NativeAdUI::Instance() {
  return Slot<NativeAds>().panel;
}

engine::DateTime NativeAdUI::Time_Last_InsertAds() {
  return Slot<NativeAds>().lastShown;
}

int NativeAdUI::GetOppoNativeAdDailyDisplayCount() {
  return engine::Preferences::GetInt(TodaysCountKey());
}

void NativeAdUI::AddOppoNativeAdDailyDisplayCount() {
  // The key is built once, so that the read and the write use the same day even if midnight falls
  // between them.
  const std::string key = TodaysCountKey();
  engine::Preferences::SetInt(key, engine::Preferences::GetInt(key) + 1);
  // Written out at once, so that the count does not depend on an orderly exit of the app.
  engine::Preferences::Save();
}

// A missing child and a child without the component end in the same error. Since Awake looks up
// all the parts, a template that does not fit fails on opening and not at a later tap.
template <class T>
Ref<T> NativeAdUI::Part(const char* path) const {
  const Ref<Transform> child = transform()->Find(path);
  const Ref<T> part = child ? child->GetComponent<T>() : nullptr;
  if (!part) throw engine::Error(fmt::format("The panel has no {} at {}", engine::ClassOf<T>().name(), path));
  return part;
}

Ref<engine::Button> NativeAdUI::WireButton(const char* path, const Action& onClick) {
  const auto button = Part<engine::Button>(path);
  button->onClick.Add(onClick);
  return button;
}

void NativeAdUI::Awake() {
  Slot<NativeAds>().panel = this;
  _templateListItem = Part<PromotionGameItem>("Top/Scroll View/Viewport/Content/ItemPrefab");
  _listRoot = Part<RectTransform>("Top/Scroll View/Viewport/Content");
  _bottom = Part<Transform>("Bottom");
  _rawImage = Part<RawImage>("Bottom/Ad/ImageAd");
  _textTitle = Part<Text>("Bottom/Ad/ImageTitle/TextTitle");
  _textInstallButton = Part<Text>("Bottom/Ad/BtnInstall/Text");
  _textDesc = Part<Text>("Bottom/Ad/ImageDesc/TextDesc");
  // Measured before any picture is fitted. Each later picture is fitted to this box, not to the
  // size that the one before it left behind.
  m_pictureBox = _rawImage->rectTransform()->rect().size();

  _btnClose = WireButton("Top/BtnClose", {this, [this] { Destroy(gameObject()); }});
  _btnMore = WireButton("Top/BtnMore", {this, &NativeAdUI::RevealStrip});
  _btnNavigateToRandomGame = WireButton("Top/BtnNavigateToRandomGame", {this, &NativeAdUI::OpenRandomGame});
  WireButton("Bottom/Ad/BtnInstall", {this, &NativeAdUI::ReportClick});
  WireButton("Bottom/Ad/BtnLargeInstall", {this, &NativeAdUI::ReportClick});

  Common::LocaliseTexts(gameObject());
  controls::ShowPicture(_rawImage, nullptr);
  // The strip starts closed: the "more" button shows in place of the random-game button until
  // RevealStrip swaps them.
  SetShown(_btnMore, true);
  SetShown(_btnNavigateToRandomGame, false);
  SetShown(_bottom, false);
  QVUtils::HideAds();
}

void NativeAdUI::OnDestroy() {
  QVUtils::HideAds();
}

void NativeAdUI::DelayShow() {
  SetShown(_btnClose, false);
  // Drops the timer of an earlier call, which would bring the button back too soon. With calls at
  // 0 and 1.5 seconds it returns at 3.5, not at 2.
  CancelInvoke();
  InvokeAfter(kCloseDelaySeconds, [this] { SetShown(_btnClose, true); });
}

void NativeAdUI::ShowNativeAd(const std::string& info) {
  if (info.empty()) return;
  const std::vector<std::string> fields = text::Split(info, "#");
  // Parts beyond the fifth are accepted and ignored, so a "#" inside the title cuts the title
  // short there.
  if (fields.size() < kAdFieldCount) {
    Log::Warning("A native ad needs five fields: " + info);
    return;
  }
  SetShown(_bottom, true);
  QVUtils::HideAds();
  _nativeAdId = fields[kId];
  _textTitle->SetText(fields[kTitle]);
  _textDesc->SetText(fields[kDescription]);
  _textInstallButton->SetText("查看广告");
  // An older ad's load may still be running; stopped here, it cannot put its picture beside the
  // new ad's texts.
  m_pictureLoad.Stop();
  m_pictureLoad = StartRoutine(SyncAdImage(fields[kPictureUrl]));

  // Each accepted ad is counted and reported once, without waiting for its picture. Refused texts
  // have returned above and count for nothing.
  AddOppoNativeAdDailyDisplayCount();
  Slot<NativeAds>().lastShown = engine::Calendar::Now();
  QVUtils::ReportNativeAdShow(_nativeAdId);
}

// The address is taken by value because the routine outlives the call: the caller's field list is
// gone by the time a retry needs it. When all tries fail, the image stays as it was.
Routine NativeAdUI::SyncAdImage(std::string url) {
  for (int retry = 0; retry <= kPictureRetries; ++retry) {
    if (retry > 0) Log::Info("SyncAdImage Retry: {}    round:{}", url, retry);
    const auto request = RequestPicture(url);
    co_await request;
    if (request->failed()) Log::Error("{}    Error: \n{}", url, request->error());
    // A missing picture will not appear on a retry, so this answer ends the routine; other
    // failures go on to the next round.
    if (request->responseCode() == engine::net::kNotFound) {
      Log::Error("{}    Error: 404", url);
      co_return;
    }
    const auto picture = request->failed()
                             ? nullptr
                             : ServerPictures::Decode(request->text(), url, ServerPictures::Shown::OnScreen);
    if (picture && picture->width() >= kNarrowestPicture) {
      controls::ShowPicture(_rawImage, picture);
      controls::FitPicture(_rawImage, m_pictureBox);
      co_return;
    }
  }
}

void NativeAdUI::ReportClick() const {
  QVUtils::ReportNativeAdClick(_nativeAdId);
}

// Without a holder the strip stays empty. A list that is already loaded is used at once; otherwise
// TakeList fills the strip when the reply comes.
void NativeAdUI::FillStrip() {
  const auto holder = PromotionItemManager::Get();
  if (!holder) return;
  if (holder->TotalItemCount() > 0) {
    PromotionGameItem::FillList(_listRoot, _templateListItem, holder->TotalItemCount());
    return;
  }
  Log::Info("访问服务器 {} 创建连接", PromotionItemManager::url());
  StartRoutine(PromotionItemManager::FetchList({this, &NativeAdUI::TakeList},
                                               [](int status) { Log::Info("服务器错误{}", status); }));
}

// The reply goes into the holder only while that is empty, so no entry is added twice. The strip
// is then filled from the holder, whichever load supplied it.
void NativeAdUI::TakeList(const std::string& reply) {
  Log::Info("服务器正常 连接成功 {} {}", reply.size(), reply);
  const auto holder = PromotionItemManager::Get();
  // The holder's own load may have ended meanwhile.
  if (holder->TotalItemCount() == 0) holder->AddReply(reply);
  PromotionGameItem::FillList(_listRoot, _templateListItem, holder->TotalItemCount());
}

void NativeAdUI::RevealStrip() {
  SetShown(_btnMore, false);
  SetShown(_btnNavigateToRandomGame, true);
  tween::Property(_listRoot, "anchoredPosition", kRevealedStripPosition, kRevealSeconds)
      ->SetEase(Ease::Linear);
}

void NativeAdUI::OpenRandomGame() const {
  const auto holder = PromotionItemManager::Get();
  if (!holder) return;
  // With an empty holder both bounds are 0; the check below makes the tap do nothing when no entry
  // is found.
  const auto game = holder->GetItemDataByIndex(engine::Random::Range(0, holder->TotalItemCount()));
  if (game) QVUtils::NavigateToMiniGame(game->GamePackageUrl);
}

void NativeAdUI::Describe(ClassBuilder<NativeAdUI>& type) {
  type.Method("ShowNativeAd", &NativeAdUI::ShowNativeAd, kInternal)
      .Method("DelayShow", &NativeAdUI::DelayShow, kInternal);
}

}  // namespace playpen
