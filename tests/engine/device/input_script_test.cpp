/*
 * Checks the parser of input scripts, whose lines hold a frame, a kind and arguments: what good
 * lines become and how bad ones are reported.
 */
#include "engine/device/input_script.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using enum FingerEvent::Kind;

TEST(InputScript, ReadsEveryKindOfLineInFrameOrder) {
  // Frame 9 stands first to show the sorting, while the two lines of frame 2 must keep their
  // order.
  const auto events = ParseInputScript(
      "# a drag\n"
      "9 up 1 30 40\r\n"
      "\n"
      "2 down 1 10.5 20\n"
      "2\tmove 1 -3 7\n"
      "4 text two  words\n"
      "5 message App Pause\n"
      "6 message App Callback 1#$#a b#$#3",
      "play.txt");
  // A text keeps its inner spaces, and a message's argument is the whole rest of its line.
  const std::vector<ScriptedEvent> expected = {{2, FingerEvent{Down, 1, 10.5f, 20}},
                                               {2, FingerEvent{Move, 1, -3, 7}},
                                               {4, TextEvent{"two  words"}},
                                               {5, MessageEvent{"App", "Pause"}},
                                               {6, MessageEvent{"App", "Callback", "1#$#a b#$#3"}},
                                               {9, FingerEvent{Up, 1, 30, 40}}};
  EXPECT_EQ(events, expected);
}

TEST(InputScript, NamesTheFileAndLineOfAFault) {
  for (const char* line : {"x down 0 1 1", "-1 down 0 1 1", "1", "1 tap 0 1 1", "1 down 10 1 1", "1 down 0 1",
                           "1 down 0 nan 1", "1 up 0 1 1 1", "1 message App", "99999999999 text a"}) {
    EXPECT_THAT([&] { ParseInputScript(std::string("1 text fine\n") + line, "play.txt"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("play.txt:2: ")))
        << line;
  }
}

}  // namespace
}  // namespace engine
