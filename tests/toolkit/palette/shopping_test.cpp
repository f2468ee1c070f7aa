/*
 * Walks a child's path through the shop: cells built from template lines are scrolled, tapped,
 * dragged out and bought through a coin popup, while a Lua script or C++ lambdas answer for the
 * game. The script in kGame holds the balance and the owned keys, and the cells, the popup and the
 * UI_CoinBox ask for them through events. The later tests take the popup, the counter, the
 * StoreAdapter's lock and the template line one at a time. Handlers that supply a template or tell
 * what is paid are attached before the first Step, because the lock is worked out there.
 */
#include <fmt/core.h>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget_button.h"
#include "engine/widgets/widget_root.h"
#include "support/lua.h"
#include "toolkit/palette/coin_box.h"
#include "toolkit/palette/coin_popup.h"
#include "toolkit/palette/palette_fixture.h"

namespace playpen {
namespace {

using namespace engine;
using namespace test;
using testing::ElementsAre;

// Cell i sits at 150 * i - 825, so the ten run from -675 to 675. Item 7 has an empty drag picture,
// and item 8 alone has a price, 300 of the 1250 coins. A call to story() returns what note()
// collected and empties the list, so it covers the time since the previous call. A dropped picture
// is accepted when it ends above y = 0.
constexpr const char* kGame = R"(
  local root = GameObject.Find("UI Root")
  local list = root.transform:Find("Box/List")
  coins, owned, heard, cells = 1250, {}, {}, {}
  local function note(what) heard[#heard + 1] = what end
  function story() local told = table.concat(heard, ", "); heard = {}; return told end

  for i = 1, 10 do
    local picture = ({"gift", "star", "balloons", "chest", "coin_bag"})[(i - 1) % 5 + 1]
    local line = ("item%d|toy|true|false|Art/Items|%s|%s|false|||false|%d"):format(
      i, picture, i == 7 and "" or picture, i == 8 and 300 or 0)
    local cell = ScrollItem.Generate("Cell.prefab", line, list, "", Vector3(150 * i - 825, 0, 0), Vector2(0, 40))
    cell.AutoMoveDragItem2BoxRoot = true
    cell.ClickedEndEffect = ScrollItem.TouchEffect.Scale
    cell.OnClick:Add(function(item)
      note("click " .. item.Template.key)
      GoldCostTipPop.Popup(item.gameObject, root)
    end)
    cell.OnDragOut:Add(function(item, picture) note("out " .. item.Template.key); dragged = picture.transform end)
    cell.OnMoveEnd:Add(function(_, _, picture) return picture.transform.position.y > 0 end)
    cell.OnReturnBack:Add(function() note("kept") end)
    cell.OnLuaIsGoldCost:Add(function(_, key) return owned[key] end)
    cell.OnLuaGoldCanCost:Add(function(item) return coins >= item.Template.GoldCosted end)
    cell.OnLuaGoldCost:Add(function(item, key) coins = coins - item.Template.GoldCosted; owned[key] = true; return true end)
    cell.OnGet:Add(function(item) note("got " .. item.Template.key) end)
    cells[i] = cell
  end
  counter = root.transform:Find("Coins"):GetComponent(UI_CoinBox)
  counter.OnGetCoinNumber:Add(function() return coins end)
  counter.OnCoinAdd:Add(function() note("richer") end))";

class Shopping : public PaletteTest {
 protected:
  Ref<GameObject> Popup() const { return GameObject::Find("TipsPop"); }
  Vector2 ButtonAt(const std::string& path) const {
    return OnScreen(Popup()->transform()->Find("Move/" + path)->position());
  }
  /// Lifts the finger only once it has come to rest, so that nothing coasts on.
  void Carry(Vector2 from, Vector2 to) {
    Press(from);
    for (int step = 1; step <= 10; ++step) Move(Lerp(from, to, step / 10.f));
    Advance(0.5);
    Release();
    Advance(0.5);
  }
};

TEST_F(Shopping, AChildScrollsTapsDragsAndBuys) {
  {
    // The block ends this script before Restart. The second script starts with nothing owned and
    // no knowledge of the scrolling, so the list position compared at the end has to come from
    // elsewhere.
    Lua lua;
    lua.Run(kGame);
    Step(2);
    lua.Run(
        "shown = {}; first = GameUtils.GetVisibleItem(cells[1].transform.parent.gameObject, shown, false)");
    EXPECT_EQ(lua.Text("first.Template.key, #shown"), "item1, 10");
    // Moving the list by -225 brings item 6 from 75 to -150, item 7 from 225 to 0 and item 8 from
    // 375 to 150, which are the places touched below.
    Carry(At(225), At(0));
    ASSERT_NEAR(ListX(), -225, 0.1f);
    Tap(At(-150));
    EXPECT_EQ(lua.Text("story()"), "click item6");

    // The picture ends at y = 120, so OnMoveEnd accepts it and OnReturnBack notes "kept".
    Carry(At(-150), At(-150, 400));
    EXPECT_EQ(lua.Text("story(), dragged.name, cells[6].mIcon.name"), "out item6, kept, DragItem, Icon");
    EXPECT_THAT(lua.Eval<Vector3>("dragged.position"), Near(Vector3(-150, 120, 0), 0.5f));
    // Let go 200 units lower than the last one, the picture ends below 0, is refused and returns
    // to its cell. Each of the ten moves goes 5 sideways and 20 up, so the list may follow for a
    // few moves before the picture leaves it; that is what the tolerance of 15 allows for.
    Carry(At(0), At(50, 200));
    EXPECT_EQ(lua.Text("story()"), "out item7");
    EXPECT_THAT(lua.Eval<Vector3>("dragged.position - cells[7].transform.position"), Near(Vector3()));
    EXPECT_NEAR(ListX(), -225, 15) << "the list stops when the picture leaves it";

    // Item 8 is still unpaid, so dragging it counts as a click and opens the popup instead of
    // raising OnDragOut. A further Popup call, made while that one is open and without a parent,
    // answers -1.
    Carry(At(150), At(150, 200));
    EXPECT_EQ(lua.Text("story(), GoldCostTipPop.Popup(cells[8].gameObject, nil)"), "click item8, -1");
    SaveScreenshot("palette_popup");
    const Vector2 buy = ButtonAt("CoinEnough/button_buy");
    Press(buy, 0);
    Press(buy, 1);
    // Both fingers lift with no frame in between, and five more taps follow. The purchase must
    // still go through once: 1250 - 300 = 950, with a single "got item8".
    for (const int finger : {0, 1}) Input::Post(FingerEvent{FingerEvent::Kind::Up, finger, buy.x, buy.y});
    for (int tap = 0; tap < 5; ++tap) Tap(buy);
    Advance(1);
    EXPECT_EQ(lua.Text("story(), coins, counter.m_num.text, cells[8].PriceGo"), "got item8, 950, 950, nil");
    EXPECT_FALSE(GoldCostTipPop::IsShow());

    // Now that it is paid for, the cell that answered a drag with a click lets its picture out.
    Carry(At(150), At(150, 400));
    EXPECT_EQ(lua.Text("story()"), "out item8, kept");
    SaveScreenshot("palette");
  }
  const float left = ListX();
  Restart();
  Lua lua;
  lua.Run(kGame);
  Step(2);
  EXPECT_NEAR(ListX(), left, 0.1f);
}

TEST_F(Shopping, ThePopupFollowsTheBalanceAndCancels) {
  // Fields count by position: "red" is the sixth, the icon; "false" the eleventh, CanGetFree; and
  // 30 the twelfth, the price. The lambda below captures rich by reference, so the test can change
  // the answer while the popup is open.
  const auto cell = Generate("hat|||||red|||||false|30", 0, "SpriteCell.prefab");
  cell->Template->filePath = "Sheet";
  bool rich = false;
  cell->OnLuaGoldCanCost = [&](auto, auto) { return rich; };
  Step();
  EXPECT_EQ(cell->mNumLab->text(), "30");
  // The answer is 0 for an object that is not a priced cell, and 1 once a popup has opened.
  EXPECT_EQ(GoldCostTipPop::Popup(root, root), 0);
  ASSERT_EQ(GoldCostTipPop::Popup(cell->gameObject(), root), 1);
  std::vector<std::string> sounds;
  // The comma expression stores the key first and then gives true as the handler's answer.
  Popup()->GetComponent<GoldCostTipPop>()->OnPlaySound = [&](auto key, bool, bool) {
    return sounds.push_back(key), true;
  };
  Advance(0.6);
  SaveScreenshot("palette_too_dear");
  // In the middle of a screen 768 units high, with all of its mascot above.
  const auto part = [&](const char* path) {
    return Popup()->transform()->Find(path)->GetComponent<Widget>();
  };
  EXPECT_NEAR(part("Move/frame")->transform()->position().y, 0, 0.5f);
  const auto mascot = part("Move/mascot");
  EXPECT_LE(mascot->transform()->position().y + mascot->height() / 2.f, 384);
  EXPECT_FALSE(GameObject::Find("button_buy"));
  EXPECT_THAT(PixelAt(OnScreen({100, 48})), Near(kRed));

  // No second Popup call is needed: one Step after the answer changes, the CoinEnough part is
  // ready to be tapped.
  rich = true;
  Step();
  Tap(ButtonAt("CoinEnough/button_cancel"));
  Advance(0.6);
  EXPECT_THAT(sounds, ElementsAre("Common:button"));
  EXPECT_FALSE(Popup());

  // The scripts refuse the payment.
  GoldCostTipPop::Popup(cell->gameObject(), root);
  Advance(0.6);
  Tap(ButtonAt("CoinEnough/button_buy"));
  Advance(0.6);
  // No OnLuaGoldCost handler is attached here, so nobody confirms that coins were taken. The popup
  // closes all the same, but the lock and the price tag stay.
  EXPECT_TRUE(cell->GetComponent<StoreAdapter>()->IsGoldLock() && cell->PriceGo());
  EXPECT_FALSE(GoldCostTipPop::IsShow());
}

TEST_F(Shopping, ThePopupOpensInTheMiddleOfEveryScreenAndItsMaskTakesEveryTap) {
  const auto cell = Generate("hat|||||red|||||false|30", 0, "SpriteCell.prefab");
  cell->Template->filePath = "Sheet";
  bool rich = false;
  cell->OnLuaGoldCanCost = [&](auto, auto) { return rich; };
  int homeTaps = 0;
  for (const Vector2& screen :
       {Vector2(768, 1363), Vector2(1080, 2400), Vector2(768, 1024), Vector2(1080, 1920), Vector2(1363, 768),
        Vector2(1024, 768), Vector2(2400, 1080), Vector2(1920, 1080)}) {
    SCOPED_TRACE(fmt::format("{} x {}", screen.x, screen.y));
    // Laid out for 1363 x 768 units, or 768 x 1363 on a tall screen, as the other popups are, and shown
    // whole.
    const Vector2 design = screen.x > screen.y ? Vector2(1363, 768) : Vector2(768, 1363);
    // The smaller ratio keeps the whole design on the screen. For 1080 x 2400 the ratios are 1080
    // / 768 = 1.41 and 2400 / 1363 = 1.76, so the width decides.
    const float pixelsPerUnit = std::min(screen.x / design.x, screen.y / design.y);
    SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // As a game fits a screen: the UI at least 768 units high and 1024 wide, the way home in the top left
    // corner, and the play area down at the bottom.
    const float height = std::max(768.f, std::ceil(1024 * screen.y / screen.x));
    // At 1080 x 2400 the height is 2275.6 rounded up to 2276, which makes the width 1024.2;
    // rounding down would leave it just under 1024.
    const float width = height * screen.x / screen.y;
    root->GetComponent<WidgetRoot>()->SetHeight(static_cast<int>(height));
    const auto play = GameObject::Create("Play", root->transform());
    // Rests a play area 768 units high on the lower edge: at height 2276 its centre is at -754,
    // which is 384 above the bottom at -1138. The popup is given this off-centre parent and must
    // still open in the middle of the screen.
    play->transform()->SetLocalPosition({0, (768 - height) / 2, 0});
    const auto home = AddBlock(root, kBlue, {60 - width / 2, height / 2 - 60});
    home->gameObject()->AddComponent<WidgetButton>()->onClick = [&] { ++homeTaps; };
    Step();
    const auto camera = TouchCamera::mainCamera();
    const auto pixelOf = [&](const std::string& path) {
      return Vector2(camera->WorldToScreenPoint(Popup()->transform()->Find(path)->position()));
    };
    const Vector2 homePixel(camera->WorldToScreenPoint(home->transform()->position()));
    // Read before the popup opens. The four corners must differ from this colour afterwards, which
    // shows that the mask reaches them.
    const Color uncovered = PixelAt({2, screen.y - 2});

    ASSERT_EQ(GoldCostTipPop::Popup(cell->gameObject(), play), 1);
    Advance(0.6);
    const auto sizeOf = [&](const std::string& path) {
      const auto corners = Popup()->transform()->Find(path)->GetComponent<Widget>()->worldCorners();
      // Corners 0 and 2 lie diagonally opposite, so their difference is the width and height in
      // real pixels, with the scale of the parents included.
      return Vector2(camera->WorldToScreenPoint(corners[2]) - camera->WorldToScreenPoint(corners[0]));
    };
    const auto designedSize = [&](const std::string& path) {
      return Popup()->transform()->Find(path)->GetComponent<Widget>()->localSize() * pixelsPerUnit;
    };
    // The short balance comes first so that the loop ends with rich set to true: the cancel button
    // tapped further down belongs to the CoinEnough part.
    for (const bool enough : {false, true}) {
      rich = enough;
      Step();
      EXPECT_THAT(pixelOf("Move/frame"), Near(screen / 2.f, 1)) << (enough ? "enough" : "too few");
      for (const std::string& path :
           enough ? std::vector<std::string>{"Move/frame", "Move/CoinEnough/button_buy"}
                  : std::vector<std::string>{"Move/CoinNotEnough/picture"}) {
        EXPECT_THAT(sizeOf(path), Near(designedSize(path), 1)) << path;
      }
    }
    for (const Vector2& corner : {Vector2(2, 2), Vector2(screen.x - 2, 2), Vector2(2, screen.y - 2),
                                  Vector2(screen.x - 2, screen.y - 2)}) {
      EXPECT_THAT(PixelAt(corner), testing::Not(Near(uncovered))) << corner.x << ", " << corner.y;
    }
    // The home button lies under this pixel, but the mask takes the tap, so the count must stay at
    // 0.
    Tap(homePixel);
    Advance(0.1);
    EXPECT_EQ(homeTaps, 0);

    Tap(pixelOf("Move/CoinEnough/button_cancel"));
    Advance(0.6);
    EXPECT_FALSE(Popup());
    Tap(homePixel);
    // Reads the count and resets it for the next screen in one go. The same pixel now reaches the
    // home button, exactly once.
    EXPECT_EQ(std::exchange(homeTaps, 0), 1);
    // The root serves the next screen too, so this pass has to remove what it added, or an old
    // home button would stay beside the new one.
    Destroy(play);
    Destroy(home->gameObject());
  }
}

TEST_F(Shopping, TheCounterAnimatesChangesOnUnscaledTime) {
  // With the time scale at 0, the changes expected below can come about only if the animation
  // ignores it.
  Time::SetTimeScale(0);
  const auto counter = root->GetComponentInChildren<UI_CoinBox>();
  // Picks the last child, which is the flying label only while an animation runs. At rest the
  // counter has four children, none of them a flying label.
  const auto flying = [&] { return counter->transform()->children().back()->GetComponent<LabelWidget>(); };
  int coins = 1234567;
  int gains = 0;
  Step();
  counter->OnGetCoinNumber = [&] { return coins; };
  counter->OnCoinAdd = [&] { ++gains; };
  Step(2);
  EXPECT_EQ(counter->m_num->text(), "1,234,567");
  EXPECT_EQ(counter->transform()->childCount(), 4) << "a placeholder is overwritten without an animation";

  coins += 25;
  Advance(0.25);
  EXPECT_EQ(flying()->text(), "25");
  EXPECT_NEAR(flying()->transform()->localPosition().x, -50, 1);
  EXPECT_NEAR(counter->m_coinTransform->localScale().x, 1.1f, 0.01f);
  // A loss flies too, with its sign and without a thousands separator, but it does not raise
  // OnCoinAdd; gains therefore stays at 1.
  coins -= 1000;
  Advance(0.6);
  EXPECT_EQ(flying()->text(), "-1000");
  EXPECT_EQ(flying()->transform()->localPosition().y, -100);
  Advance(0.2);
  EXPECT_EQ(counter->transform()->childCount(), 4);
  EXPECT_EQ(gains, 1);
  // The sign must not count as a digit: six digits take one comma, and none may follow the minus.
  EXPECT_EQ(GroupThousands(-123456), "-123,456");
}

TEST_F(Shopping, AStoreWorksOutItsLockFromTheScriptsAnswers) {
  using Lock = StoreAdapter::LockType;
  struct Case {
    std::string key, line;
    bool paid;
    Lock lock;
    bool locked;
  };
  // No key, no line or a price of 0 gives None. CanGetFree wins over a price of 30. A paid item
  // keeps the type Gold without being locked, and the Price child survives in the locked case
  // alone.
  for (const Case& item : {Case{"", "k||||||||||false|30", false, Lock::None, false},
                           {"k", "", false, Lock::None, false},
                           {"k", "k||||||||||false|0", false, Lock::None, false},
                           {"k", "k||||||||||true|30", false, Lock::GetFree, false},
                           {"k", "k||||||||||false|30", true, Lock::Gold, false},
                           {"k", "k||||||||||false|30", false, Lock::Gold, true}}) {
    const auto store = Spawn<StoreAdapter>();
    const auto tag = GameObject::Create("Price", store->transform());
    store->m_Key = item.key;
    store->OnGetScrollItemTemplate = [&](auto, auto) { return item.line; };
    store->OnIsGameCost = [&](auto, auto) { return item.paid; };
    Step();
    EXPECT_EQ(store->m_lockType, item.lock) << item.line;
    EXPECT_EQ(store->IsGoldLock(), item.locked) << item.line;
    EXPECT_EQ(static_cast<bool>(tag), item.locked) << item.line;
  }
}

TEST_F(Shopping, ARefreshThatFindsNoPriceKeepsTheLastLockAndItsTag) {
  using Lock = StoreAdapter::LockType;
  const auto store = Spawn<StoreAdapter>();
  const auto tag = GameObject::Create("Price", store->transform());
  const auto price = GameObject::Create("Num", tag->transform())->AddComponent<LabelWidget>();
  store->m_Key = "k";
  store->OnGetScrollItemTemplate = [](auto, auto) { return "k||||||||||false|30"; };
  Step();
  EXPECT_EQ(price->text(), "30");

  // A price that drops to 0 later does not turn the type back to None: RefershLock rewrites the
  // text and leaves m_lockType as it finds it, be it Gold or GetFree. The tag goes once the type
  // is None.
  store->m_template->GoldCosted = 0;
  store->RefershLock();
  EXPECT_EQ(store->m_lockType, Lock::Gold);
  EXPECT_EQ(price->text(), "0");
  store->m_lockType = Lock::GetFree;
  store->RefershLock();
  Step();
  EXPECT_EQ(store->m_lockType, Lock::GetFree);
  EXPECT_TRUE(tag);
  store->m_lockType = Lock::None;
  store->RefershLock();
  Step();
  EXPECT_FALSE(tag);
}

TEST_F(Shopping, AnItemsLineIsReadByPosition) {
  Lua lua;
  lua.Run(
      R"(full = ScrollItemTemplateData("k|t|true|true|path|icon|drag|true|lock|9|True| -7 |1,2|3,4|0.5|a|b|c|18|19")
             shifted = ScrollItemTemplateData("|cloth|true"))");
  // "True" with a capital letter reads as false, and the spaces around -7 are dropped.
  EXPECT_EQ(
      lua.Text(
          "full.IconDrag, full.LockType, full.CanGetFree, full.GoldCosted, full.FrameAlpha, full.PointName"),
      "drag, lock, false, -7, 0.5, c");
  // An empty first field is skipped, which moves the others up: cloth becomes the key and "true"
  // the Type, while CanDrag stays false. Empty fields further along do keep their place, as the
  // lines in the tests above rely on. A template built from nothing has an empty key rather than
  // nil.
  EXPECT_EQ(lua.Text("shifted.key, shifted.Type, shifted.CanDrag, #ScrollItemTemplateData().key"),
            "cloth, true, false, 0");
  EXPECT_THAT(lua.ErrorOf("ScrollItemTemplateData('k||||||||||||1,1')"), testing::HasSubstr("whole number"));
}

}  // namespace
}  // namespace playpen
