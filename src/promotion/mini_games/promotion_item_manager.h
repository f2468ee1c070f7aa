#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// One promoted mini-game.
struct PromotionGameData {
  std::string GameName;
  std::string GamePath;
  std::string GamePackageUrl;  ///< The id under which the phone's side opens it.
  std::string GameIcon;        ///< A URL.

  std::string ToString() const;
};

/// Holds the promoted mini-games for the screens and buttons that show them. A scene that has any of those
/// needs one. It loads the list five seconds after its creation; entries are only ever appended.
class PromotionItemManager : public Component {
 public:
  int TotalDataCount = 0;     ///< The entries of the reply that a screen loaded last.
  int DownloadIconCount = 0;  ///< The icons that cells have downloaded since.

  /// The one in the loaded scenes, or nothing.
  static Ref<PromotionItemManager> Get();
  /// The list's address.
  static std::string url();

  /// Asks for the list, and hands over the text of a good reply. `onHttpError` gets an error status; any
  /// other failure is logged.
  static Routine FetchList(Delegate<void(const std::string& reply)> onReply,
                           Delegate<void(int status)> onHttpError = {});

  /// Starts one more load, five seconds from now.
  void Init() { StartRoutine(Load()); }
  /// Appends the entries of a reply, and answers their number. Throws at the first fault in it.
  int AddReply(const std::string& reply);
  void AddData(PromotionGameData itemData) { mItemDataList.push_back(std::move(itemData)); }

  int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
  std::optional<PromotionGameData> GetItemDataByIndex(int index) const;

  /// Calls back in a second, in place of any earlier caller who is still waiting. It loads nothing.
  void RequestRefreshDataList(Action onReflushFinished);

  static void Describe(ClassBuilder<PromotionItemManager>&) {}

 private:
  void Awake() override { Init(); }
  Routine Load();

  std::vector<PromotionGameData> mItemDataList;
};

}  // namespace playpen
