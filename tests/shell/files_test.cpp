/*
 * Checks that the shell's file helpers find, decode and list files in a temporary folder, on a
 * test server and among the streaming assets. Plain calls return their text at once, while the
 * routine forms hand it to a callback once frames have passed. A missing file read by a plain call
 * gives an empty text and a log line, whereas a value of the wrong type in a property list throws.
 */
#include "shell/utils/files.h"

#include "engine/io/files.h"
#include "shell/utils/dictionaries.h"
#include "support/app_test.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace playpen::QVUtils {
namespace {

using namespace std::literals;
using testing::ElementsAre;

using Files = test::AppTest;

TEST_F(Files, FoldersAreMadeAndEndAsTheirCallersExpect) {
  EXPECT_EQ(GetWritableFolderPath("a/b"), folder / "data/files/a/b");
  EXPECT_TRUE(engine::io::FolderExists(folder / "data/files/a/b"));
  // The phone's answer (40) gains a slash only if it lacks one, and an empty answer stays empty,
  // since a lone slash would name the root.
  for (const auto& [answer, path] : {std::pair{"/t", "/t/"}, {"/t/", "/t/"}, {"", ""}}) {
    phone().SetAnswer(40, answer);
    EXPECT_EQ(GetTemporaryFolderPath(), path);
  }
  EXPECT_GT(CheckAvailableSpace(), 0);
}

TEST_F(Files, TextsAreDecodedByTheirMarkOrTheirEncoding) {
  // A byte order mark outranks the encoding asked for: FF FE makes the second text UTF-16 although
  // UTF8 is passed. The s suffix keeps the zero bytes, at which a plain literal would end when
  // turned into a string. ASCII has nothing above 7F, so E9 becomes a question mark.
  const std::tuple<std::string, Encoding, std::string> cases[] = {
      {"\xEF\xBB\xBF中", Encoding::UTF8, "中"},
      {"\xFF\xFE\x2D\x4E\x3D\xD8\x00\xDE"s, Encoding::UTF8, "中😀"},
      {"\x4E\x2D\x00\x41"s, Encoding::BigEndianUnicode, "中A"},
      {"caf\xE9", Encoding::ASCII, "caf?"}};
  for (const auto& [bytes, encoding, text] : cases) {
    EXPECT_EQ(ReadFileAllText(folder.Write("text", bytes), encoding), text);
  }
  EXPECT_EQ(ReadFileAllText(folder / "missing"), "");
  EXPECT_TRUE(log.Has("File not exist at: " + folder / "missing"));
}

TEST_F(Files, UrlsAreFetchedAndAnErrorPageIsNoText) {
  test::TestServer server;
  // The failure answers the first request only; the second gets the text.
  server.Serve("a", "remote").FailWith(500, "error page");
  EXPECT_EQ(ReadFileAllText(server.Url("a")), "");
  EXPECT_EQ(ReadFileAllText(server.Url("a")), "remote");
  std::string text;
  test::StepUntilDone(Start(ReadFileAllText(server.Url("a"), [&](std::string read) { text = read; })));
  EXPECT_EQ(text, "remote");

  server.At("a").Stall();
  EXPECT_EQ(ReadFileOrUrl(server.Url("a"), 0.05), std::nullopt);
}

TEST_F(Files, TheRoutineReadsAFrameLaterAndSaysNothingOfAMissingFile) {
  folder.Write("app/StreamingAssets/a.txt", "local");
  std::vector<std::string> texts;
  // Both routines start, but neither calls back until frames pass; only a.txt ever does, as the
  // missing b.txt is merely logged.
  for (const char* name : {"a.txt", "b.txt"}) {
    std::ignore =
        Start(ReadStreamingAssetsFileAllText(name, [&](std::string text) { texts.push_back(text); }));
  }
  EXPECT_TRUE(texts.empty());
  Step(2);
  EXPECT_THAT(texts, ElementsAre("local"));
  EXPECT_TRUE(log.Has("File not exist at: "));
}

TEST_F(Files, NumbersNames) {
  EXPECT_EQ(CreateFileName("img_", 7, ".png", 3), "img_007.png");
  // The sign is not counted among the digits, so -7 in two digits is -07.
  EXPECT_EQ(CreateFileName("img_", -7, "", 2), "img_-07");
  // The numbers run from the fourth argument to the second, both included, so 4 to 3 gives an
  // empty list.
  const auto names = CreateFileList("f", 10, "", 9, 0);
  EXPECT_THAT(std::vector(names.begin(), names.end()), ElementsAre("f9", "f10"));
  EXPECT_EQ(CreateFileList("f", 3, "", 4, 0).size(), 0);
}

TEST_F(Files, ListsATreeWithoutExcludedFoldersOrTheirMetadata) {
  // The file a.meta belongs to the folder a and is left out even when metadata is asked for, while
  // z.meta belongs to a file and then appears.
  for (const char* name : {"z", "z.meta", "a.meta", "a/x", "a/.git/y"}) folder.Write("t/"s + name, "");
  EXPECT_THAT(QueryAllFilePaths(folder / "t", false, {".git"}),
              ElementsAre(folder / "t/z", folder / "t/a/x"));
  EXPECT_THAT(QueryAllFilePaths(folder / "t", true),
              ElementsAre(folder / "t/z", folder / "t/z.meta", folder / "t/a/x", folder / "t/a/.git/y"));
  EXPECT_TRUE(QueryAllFilePaths(folder / "missing", true).empty());
}

TEST_F(Files, ReadsPropertyListsInBothForms) {
  const std::string xml = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>level</key><dict>
      <key>name</key><string>one</string><key>speed</key><real>1.5</real><key>stars</key><integer>3</integer>
      </dict></dict></plist>)";
  const std::string binary =
      "\x62\x70\x6c\x69\x73\x74\x30\x30\xd1\x01\x02\x55\x6c\x65\x76\x65\x6c\xd3\x03\x04\x05\x06\x07\x08"
      "\x54\x6e\x61\x6d\x65\x55\x73\x70\x65\x65\x64\x55\x73\x74\x61\x72\x73\x53\x6f\x6e\x65\x23\x3f\xf8"
      "\x00\x00\x00\x00\x00\x00\x10\x03\x08\x0b\x11\x18\x1d\x23\x29\x2d\x36\x00\x00\x00\x00\x00\x00\x01"
      "\x01\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x38"s;
  for (const std::string& bytes : {xml, binary}) {
    folder.Write("app/StreamingAssets/a.plist", bytes);
    const engine::Any root = ReadStreamingAssetsPlist("a.plist");
    EXPECT_EQ(ReadDictStringByKeys(root, {"level", "name"}), "one");
    EXPECT_EQ(ReadDictIntByKeys(root, {"level", "stars"}), 3);
    EXPECT_EQ(ReadDictFloatByKeys(root, {"level", "speed"}), 1.5f);
    // An absent key gives nothing, but a present value of another kind throws: 1.5 is not cut down
    // to 1, and a string cannot be searched for a deeper key.
    EXPECT_EQ(ReadDictStringByKeys(root, {"other", "name"}), std::nullopt);
    EXPECT_THROW(ReadDictIntByKeys(root, {"level", "speed"}), engine::Error);
    EXPECT_THROW(ReadDictFloatByKeys(root, {"level", "name"}), engine::Error);
    EXPECT_THROW(ReadDictStringByKeys(root, {"level", "stars"}), engine::Error);
    EXPECT_THROW(ReadDictObjectByKeys(root, {"level", "name", "deeper"}), engine::Error);
    EXPECT_THROW(ReadStreamingAssetsPlistArray("a.plist"), engine::Error);
  }
  folder.Write("app/StreamingAssets/b.plist", "<plist><array><true/><string>b</string></array></plist>");
  EXPECT_EQ(ReadStreamingAssetsPlistArray("b.plist").at(1).As<std::string>(), "b");
}

}  // namespace
}  // namespace playpen::QVUtils
