/*
 * Takes a code from an input field, posts it as JSON to the redeem server and shows the player
 * what came of it. A click on submit runs ValidateCode and then Submit, which waits for the
 * request and leads to HandleAnswer or ReactToFailedRequest. The outcome reaches the caller as a
 * number through onRedeemUsed. The manager remembers the newest panel in a shared slot, so that a
 * second Show finds it and Close can reach it.
 */
#include "screens/popups/redeem_code.h"

#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "engine/io/json_record.h"
#include "engine/net/web_request.h"
#include "foundation/constants.h"
#include "foundation/i18n.h"
#include "foundation/server_settings.h"
#include "shell/bridge/phone_info.h"
#include "shell/bridge/phone_requests.h"
#include "shell/ui/focus_input_fields.h"

namespace playpen {
namespace {

constexpr size_t kCodeLength = 6;
// The answer's own code field, not the HTTP status. It says that the server dealt with the
// request, whatever it thought of the redeem code.
constexpr int kHandled = 200;
constexpr float kTitleLineSpacing = 0.75f;

constexpr Color kDisabledButton{0.5f, 0.5f, 0.5f};
constexpr Color kDisabledLabel{0.3f, 0.3f, 0.3f};
constexpr Color kEnabledLabel{0.619f, 0.38f, 0};

constexpr engine::ShakeShape kRefusalShake{.strength = 0.3f, .vibrato = 5, .randomness = 0};
constexpr float kRefusalSeconds = 0.2f;
constexpr float kCongratsScaleSeconds = 0.3f;
constexpr float kCongratsStaySeconds = 3;

// The field names given in Describe become the keys of the JSON body, so they are part of the
// protocol with the server.
struct RedeemCodeRequestModel {
  std::string deviceId;
  std::string bundleId;
  std::string channel;
  std::string code;

  static void Describe(ClassBuilder<RedeemCodeRequestModel>& type) {
    type.Field("deviceId", &RedeemCodeRequestModel::deviceId)
        .Field("bundleId", &RedeemCodeRequestModel::bundleId)
        .Field("channel", &RedeemCodeRequestModel::channel)
        .Field("code", &RedeemCodeRequestModel::code);
  }
};

// `code` tells whether the request was handled, and only then is `data` read, as the number of a
// RedeemOutcome.
struct RedeemCodeResponseModel {
  std::string message;
  int code = 0;
  int data = 0;

  static void Describe(ClassBuilder<RedeemCodeResponseModel>& type) {
    type.Field("message", &RedeemCodeResponseModel::message)
        .Field("code", &RedeemCodeResponseModel::code)
        .Field("data", &RedeemCodeResponseModel::data);
  }
};

struct LatestPanel {
  Ref<GameObject> s_RedeemObj;
};

std::string RequestBody(const std::string& code) {
  const RedeemCodeRequestModel model{QVUtils::GetDeviceUID(), QVUtils::GetAppBundleID(),
                                     QVUtils::GetChannelName(), code};
  return engine::ToJson(model).Dump();
}

}  // namespace

std::string RedeemCodeScript::REDEEM_URL() {
  return Servers().redeemServer + "/exchange/client/validate";
}

void RedeemCodeScript::Show(bool /*isChinese*/, const Ref<Transform>& tran) {
  OpenFrom(tran);
}

Routine RedeemCodeScript::PanelStart() {
  controls::SetClick(submitBtn, {this, &RedeemCodeScript::OnClickSubmit});
  titleText->SetText(I18N::Get("ENTER_CODE_CLAIM_REWARD"));
  titleText->SetLineSpacing(kTitleLineSpacing);
  controls::ShowWords(btnText, "REDEEM");
  // The hint is the field's text until the field is selected.
  inputBar->SetText(I18N::Get("TAP_ENTER"));
  // Added after the hint is set, so the hint itself does not count as input and the button keeps
  // its template look until the text changes.
  inputBar->onValueChanged.Add(this, &RedeemCodeScript::OnInputValueChanged);
  inputBar->gameObject()->GetOrAddComponent<FocusInputFields>();
  return BasePanel::PanelStart();
}

void RedeemCodeScript::OnInputValueChanged(const std::string& code) {
  // Counts characters, not bytes, and changes only how the button looks; it can still be clicked.
  // Five digits after a space look complete here, but ValidateCode trims them to five and turns
  // them down.
  const bool complete = text::DecodeUtf8(code).size() == kCodeLength;
  submitBtn->SetSprite(complete ? enableSprite : disableSprite);
  submitBtn->SetColor(complete ? engine::kWhite : kDisabledButton);
  btnText->SetColor(complete ? kEnabledLabel : kDisabledLabel);
}

std::string RedeemCodeScript::EnteredCode() const {
  return text::Trim(inputBar->text());
}

bool RedeemCodeScript::ValidateCode() const {
  const std::string code = EnteredCode();
  // The size is in bytes, which is the same as characters once everything is known to be an ASCII
  // digit. The hint text is turned down here too if the player submits without typing.
  if (code.size() == kCodeLength && code.find_first_not_of("0123456789") == std::string::npos) return true;
  QVUtils::ShowMessageBox(I18N::Get("WRONG_CODE"));
  return false;
}

void RedeemCodeScript::OnClickSubmit() {
  PlaySound("button");
  if (ValidateCode()) StartRoutine(Submit());
}

Routine RedeemCodeScript::Submit() {
  const std::string url = REDEEM_URL();
  const auto request =
      engine::WebRequest::Post(url, RequestBody(EnteredCode()), "application/json;charset=utf-8");
  // Both limits are set before Send, so that they hold for the whole request.
  request->timeoutSeconds = timeoutSeconds;
  request->sizeLimit = G::DOCUMENT_SIZE_LIMIT;
  request->Send();
  ChangeMask(true, true);
  co_await request;
  // Has to come before the outcome is handled: ShowCongrats puts the mask up again for its own
  // use, and lowering it afterwards would undo that.
  ChangeMask(false, false);
  if (request->failed()) {
    Log::Error("{}  <- REQUEST:{}", url, request->error());
    ReactToFailedRequest();
  } else {
    HandleAnswer(text::Trim(request->text()));
  }
}

// An answer that is not the record throws, and the routine's boundary logs it.
void RedeemCodeScript::HandleAnswer(const std::string& answer) {
  Log::Info("<===\n{}", answer);
  const auto response = engine::FromJsonText<RedeemCodeResponseModel>(answer);
  if (response.code == kHandled) {
    // An answer with code 200 and data 2 becomes AlreadyUsed: the panel shakes, the message says
    // that the code has been used, and the caller gets 2.
    React(static_cast<RedeemOutcome>(response.data));
  } else {
    Log::Error("{}  <- REDEEM CODE: {}", REDEEM_URL(), response.message);
  }
}

void RedeemCodeScript::React(RedeemOutcome outcome) {
  switch (outcome) {
    case RedeemOutcome::Valid:
      PlaySound("award");
      ShowCongrats();
      break;
    case RedeemOutcome::Invalid:
      ShowRefusal();
      QVUtils::ShowMessageBox(I18N::Get("INVALID_CODE"));
      break;
    case RedeemOutcome::AlreadyUsed:
      ShowRefusal();
      QVUtils::ShowMessageBox(I18N::Get("CODE_BEEN_USED"));
      break;
    case RedeemOutcome::ServerError:
      ShowRefusal();
      Log::Error("Redeem Code validate ： server error");
      break;
    default:
      // A number that is not in the enum, such as 5, ends here without a sound, a message or a
      // call to onRedeemUsed.
      return;
  }
  // Called as soon as the reaction has started. For a valid code the congratulation is still
  // growing at this point, so the caller must not count on the panel being gone.
  onRedeemUsed(static_cast<int>(outcome));
}

// Offline, or no answer in time: the player is told as for anything else that needs the network, and the
// caller learns that no reward is coming.
void RedeemCodeScript::ReactToFailedRequest() {
  ShowRefusal();
  QVUtils::ShowMessageBox(I18N::Get("CHECK_NETWORK"));
  onRedeemUsed(static_cast<int>(RedeemOutcome::ServerError));
}

void RedeemCodeScript::ShowRefusal() {
  PlaySound("wrong");
  // The sound still plays while the panel closes; only the shake is left out, as it would compete
  // with the closing for the container.
  if (isClosing()) return;
  // A shake that began in the middle of another would end on a wrong size.
  tween::Complete(container);
  tween::ShakeScale(container, kRefusalShake, kRefusalSeconds);
}

// Swaps the form for a picture: the container shrinks to nothing while the congratulation grows.
// It goes away on a tap on the mask or by itself after 0.3 + 3 = 3.3 seconds, the first part of
// which is the growing.
void RedeemCodeScript::ShowCongrats() {
  tween::Scale(container, 0.f, kCongratsScaleSeconds);
  ChangeMask(true, false);
  controls::SetClick(maskLayer, {this, &RedeemCodeScript::DismissCongrats});
  controls::ShowPicture(congratImg,
                        engine::Resources::Load<engine::Texture2D>(I18N::Get("CONGRAT_TEXTURE_NAME")));
  controls::SetShown(congratContainer, true);
  // Scaled to nothing before the tween starts, otherwise it would have nothing to grow from.
  controls::SetScale(congratContainer, 0);
  tween::Scale(congratContainer->transform(), 1.f, kCongratsScaleSeconds);
  InvokeAfter(kCongratsScaleSeconds + kCongratsStaySeconds, {this, &RedeemCodeScript::DismissCongrats});
}

void RedeemCodeScript::DismissCongrats() {
  // The object is destroyed only when the picture has shrunk. This path does not go through Close,
  // since the container has already been scaled away.
  const auto end = [this] { Destroy(gameObject()); };
  tween::Scale(congratContainer->transform(), 0.f, kCongratsScaleSeconds)->OnComplete({this, end});
}

void RedeemCodeScript::Describe(ClassBuilder<RedeemCodeScript>& type) {
  using Self = RedeemCodeScript;
  type.Field("submitBtn", &Self::submitBtn)
      .Field("inputBar", &Self::inputBar)
      .Field("titleText", &Self::titleText)
      .Field("btnText", &Self::btnText)
      .Field("loadingAnim", &Self::loadingAnim)
      .Field("enableSprite", &Self::enableSprite)
      .Field("disableSprite", &Self::disableSprite)
      .Field("congratImg", &Self::congratImg)
      .Field("congratContainer", &Self::congratContainer)
      .Field("timeoutSeconds", &Self::timeoutSeconds, kSaved)
      .Event("onRedeemUsed", &Self::onRedeemUsed)
      .Method("Show", &Self::Show);
}

Ref<GameObject> RedeemCodeManager::Show(bool isLandscape, const Delegate<void(int)>& onRedeemUsed,
                                        const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran) {
  // A reference into the slot, so the assignment below is what registers the new panel.
  Ref<GameObject>& latest = Slot<LatestPanel>().s_RedeemObj;
  // An object that is already due for destruction does not count, and a new panel takes its place.
  // Otherwise the arguments of this call are ignored.
  if (latest && !latest->isDoomed()) return latest;
  const auto panel =
      CreatePanel<RedeemCodeScript>(OrientedName("RedeemCode", isLandscape), isLandscape, renderCanvas);
  latest = panel->gameObject();
  panel->onRedeemUsed = onRedeemUsed;
  panel->Show(I18N::isChinese(), tran);
  return latest;
}

void RedeemCodeManager::Close() {
  // The slot is emptied first, so a Show that follows at once makes a new panel instead of
  // returning the one that is closing. Without a panel this does nothing.
  const Ref<GameObject> latest = std::exchange(Slot<LatestPanel>().s_RedeemObj, nullptr);
  if (latest) latest->GetComponent<RedeemCodeScript>()->Close();
}

}  // namespace playpen
