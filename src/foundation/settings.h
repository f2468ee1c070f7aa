#pragma once

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "foundation/asset_reader.h"

namespace playpen {

/// The places along the screen's edge that the hidden tap switches tell apart.
enum class CommandPosEnum { LeftTop, Top, RightTop, Right, RightBottom, Bottom, LeftBottom, Left };

enum class DeployTargetEnum { Oppo, WebHtml };

struct keyValuePair {
  std::string key;
  std::string value;

  static void Describe(engine::ClassBuilder<keyValuePair>& type);
};

/// The settings that an app is built with. Changes made while it runs are not stored.
class SettingAsset : public engine::Object {
 public:
  engine::SystemLanguage Language = engine::SystemLanguage::English;
  bool isSingleGameApp = false;  ///< One game without a container.
  bool isLoadFromAssetBundle = false;
  std::string GameName = "GameTemplate";  ///< The game folder that the sub-game host starts with.
  std::string MainAppName = "hostapp";
  bool isUseProductionServerInDebug = false;
  std::vector<std::string> nativeInstallGame;  ///< Games packed into the streaming assets.
  bool IsNeedHotFix = true;
  bool IsRealtimeHotFix = false;
  bool IsStaging = true;
  bool IsEducationalApp = false;
  bool IsUsingServer = false;  ///< Whether the summary is fetched from the server.
  bool IsClearCache = false;   ///< Whether an older install's bundles are deleted, once.

  /// Default promotions: the key names the icon and the channels, the value is the link.
  std::vector<keyValuePair> PromoteGames;

  bool IsLogEnabled = false;
  std::vector<CommandPosEnum> CommandPostions;  ///< The taps of the hidden log switch.
  bool IsParentControlEnable = false;

  bool showHealthNotice = false;
  bool showKestoGameCode = false;
  std::string code1 = "批准文号：";      ///< Approval number.
  std::string code2 = "出版物号：";      ///< Publication number.
  std::string code3 = "游戏著作权人：";  ///< Rights holder.
  std::string code4 = "出版服务单位：";  ///< Publishing-service unit.
  std::string code5 = "网文号：";        ///< Online-culture number.
  std::string code6 = "备案号：";        ///< Filing number.

  // For the web deploy.
  std::string BaseUrl;
  std::string RootFolder;
  std::string BuildTime;
  DeployTargetEnum DeployTarget = DeployTargetEnum::Oppo;
  bool IsKeepDataOrrinWebFile = false;
  bool IsKeepCodeOrrinWebFile = false;

  /// Reward, banner, interstitial, interstitial video, native.
  std::vector<std::string> AdIds;

  std::string GetBaseUrl() const;
  /// The six registration texts on two lines.
  std::string GetCopyRightString() const;

  static void Describe(engine::ClassBuilder<SettingAsset>& type);
};

class SettingReader : public IScriptableObjectReader<SettingReader, SettingAsset> {
 public:
  std::string ScriptableObjectAssetNameInResources() const override { return "SettingAsset"; }
  std::string SubGameScriptableObjectAssetNameInResources() const override { return "SubGameSettingAsset"; }

  static void Describe(engine::ClassBuilder<SettingReader>& type);
};

/// The app's settings; empty only in an app that lacks its settings asset.
engine::Ref<SettingAsset> Settings();

}  // namespace playpen
