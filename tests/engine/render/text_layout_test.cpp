/*
 * Lays out short texts and checks them in two ways: by the measured line counts and sizes, and by
 * the pixels that reach the screen. For the second way the fixture keeps one caption component,
 * refills its quads and texture together, and steps a frame before the pixels are counted.
 * Positions on the screen count y upwards from the bottom.
 */
#include "engine/render/text_layout.h"

#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/render/text/rich_text.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"

namespace engine {
namespace {

using namespace test;

constexpr Rect kArea{0, 0, 300, 120};

class Caption : public Component, public Drawable {
 public:
  Geometry quads;
  Ref<Texture> glyphs;

 private:
  void OnEnable() override { StartDrawing(); }
  void DrawOverlay(DrawList& list) override { list.Add({.geometry = &quads, .texture = glyphs.get()}); }
};

class TextLayouts : public EngineTest {
 protected:
  TextLayouts() { SetScreenSize(kArea.width, kArea.height); }

  // The frame has to be stepped last: the pixel helpers look at what was drawn, so without it they
  // would still see the previous text.
  void Show(std::string_view text, const TextStyle& style) {
    caption->quads.Clear();
    caption->glyphs = TextLayout(text, style, kArea).AddQuads(caption->quads, kWhite);
    Step();
  }

  Ref<Caption> caption = Spawn<Caption>();
};

TEST_F(TextLayouts, BreakLinesWhereEachLanguageAllows) {
  // At size 10 a Chinese character is 10 wide.
  const std::tuple<const char*, float, int, float> cases[] = {
      {"一二三四五", 50, 1, 50}, {"一二三四五", 30, 2, 30}, {"一二三。四", 30, 2, 30},
      {"一二三。", 30, 2, 20},   {"一二（三）", 30, 2, 30}, {"一\n\n二二", 99, 3, 20},
      {"一二三   ", 30, 1, 30},  {"一二三", 0, 3, 10},      {"", 30, 1, 0},
  };
  // A full stop may not begin a line and an opening bracket may not end one. So "一二三。" at width 30
  // becomes 一二 and 三。, 20 wide, not three characters and a lone stop. Trailing spaces add no
  // width, width 0 still puts one character on each line, and an empty text counts as one line.
  for (const auto& [text, width, lines, widest] : cases) {
    const TextLayout layout(text, {.size = 10}, {0, 0, width, 0});
    EXPECT_EQ(layout.lineCount(), lines) << text;
    EXPECT_THAT(layout.size(), Near(Vector2(widest, 12 * lines))) << text;
  }

  const TextStyle style{.size = 20};
  const Vector2 longest = TextLayout::Measure("playpen", style);
  // Five more than the longest word leaves no room for a second word beside it, so each of the
  // three words gets its own line.
  EXPECT_THAT(TextLayout::Measure("my playpen toys", style, longest.x + 5),
              Near(longest * Vector2(1, 3), 0.5f));
  // A word wider than the area is broken inside; with wrapping off even an empty area leaves the
  // text on one line.
  EXPECT_EQ(TextLayout("playpen", style, {0, 0, longest.x - 5, 0}).lineCount(), 2);
  EXPECT_EQ(TextLayout("my playpen", {.wrap = false}, {}).lineCount(), 1);
}

TEST_F(TextLayouts, TruncateOrShrinkWhatDoesNotFit) {
  // Lines are 12 high at size 10, so a height of 25 holds two of them (24). The first line stays
  // even where the height is 1.
  EXPECT_EQ(
      TextLayout("a\nb\nc", {.size = 10, .overflow = TextOverflow::Truncate}, {0, 0, 99, 25}).lineCount(), 2);
  EXPECT_EQ(TextLayout("a\nb", {.size = 10, .overflow = TextOverflow::Truncate}, {0, 0, 99, 1}).lineCount(),
            1);
  const TextLayout shrunk("Congratulations", {.size = 60, .overflow = TextOverflow::Shrink},
                          {0, 0, 200, 300});
  EXPECT_EQ(shrunk.lineCount(), 1);
  // The lower bound matters too: shrinking has to stop near the largest size that fits, not at
  // just any smaller one.
  EXPECT_THAT(shrunk.size().x, testing::AllOf(testing::Gt(180), testing::Le(200)));
}

TEST_F(TextLayouts, DrawWhereTheyAreAligned) {
  const std::pair<TextAnchor, Vector2> centers[] = {{TextAnchor::UpperLeft, {20, 96}},
                                                    {TextAnchor::MiddleCenter, {150, 60}},
                                                    {TextAnchor::LowerRight, {280, 24}}};
  for (const auto& [alignment, center] : centers) {
    for (const char* text : {"国", "Ｈ"}) {
      Show(text, {.size = 40, .alignment = alignment});
      EXPECT_THAT(AreaOfColor(kWhite).center(), Near(center, 2)) << text;
    }
  }
}

TEST_F(TextLayouts, DrawBoldSizesAndColours) {
  Show("Hi 你好", {.size = 40});
  const int regular = CountPixels(kWhite);
  Show("<b>Hi 你好</b>", {.size = 40});
  const int bold = CountPixels(kWhite);
  EXPECT_GT(bold, regular * 1.3);
  Show("Hi 你好", {.font = Resources::Load<Font>("Font/SourceHanSansSC-Bold"), .size = 40});
  // An equal count shows that the tag draws with the real bold font, not with a thickened regular
  // one.
  EXPECT_EQ(CountPixels(kWhite), bold);

  Show("<color=red>国</color><size=80><color=#00ff00>国</color></size>", {.size = 40});
  const Rect small = AreaOfColor(kRed);
  EXPECT_NEAR(AreaOfColor(kGreen).height, small.height * 2, 4);
  EXPECT_GT(AreaOfColor(kGreen).x, small.xMax());
  // With rich text off the tag is ordinary text in the default white, so nothing red may appear.
  Show("<color=red>国</color>", {.size = 20, .richText = false});
  EXPECT_EQ(CountPixels(kRed), 0);
}

TEST(RichText, NestsTagsAndLeavesOtherBracketsAlone) {
  const auto runs =
      ParseRichText("a<b><color=#11223344>b<size=9>c</size></color></b>1<2 <i></b><size=x><color=no>");
  // The runs are a, b, c and the rest. The third inherits bold and colour from the tags around it;
  // the last shows that unknown tags, a closing tag with no opening one and unreadable values stay
  // in the text and set no style.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].color, (Color32{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(runs[2].size, 9);
  EXPECT_EQ(runs[3].text, "1<2 <i></b><size=x><color=no>");
  EXPECT_FALSE(runs[3].bold || runs[3].size || runs[3].color);
}

TEST_F(TextLayouts, StayDrawnWhenTheirAtlasIsReplaced) {
  Show("Hi", {.size = 40});
  const int pixels = CountPixels(kWhite);
  std::u32string many;
  // Sixty different characters at a huge size cannot share the atlas that the caption uses, which
  // forces a new one. The caption's quads hold coordinates into the old texture, so they must go
  // on being drawn with that one.
  for (char32_t character = U'一'; many.size() < 60; ++character) many += character;
  Geometry large;
  const auto atlas = TextLayout(text::EncodeUtf8(many), {.size = 900}, kArea).AddQuads(large, kWhite);
  EXPECT_NE(atlas, caption->glyphs);
  EXPECT_EQ(large.vertices.size(), many.size() * 4);
  Step();
  EXPECT_EQ(CountPixels(kWhite), pixels);
}

TEST_F(TextLayouts, SurviveBadBytesAndSizes) {
  // The bytes FF and C0 never occur in valid UTF-8. The loop passes if laying out and drawing get
  // through these sizes without a crash or an exception.
  for (float size : {0.f, -5.f, 1e9f, INFINITY, NAN}) Show("a\xFF\xC0\t\r<size=0>b", {.size = size});
  Show("a", {.font = New<Font>("No Such Family")});
  EXPECT_GT(CountPixels(kWhite, 0.5f), 0);
}

}  // namespace
}  // namespace engine
