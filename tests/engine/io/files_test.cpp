/*
 * Covers path handling, whole-file writes, folder trees, checksums and random bytes. The file
 * tests work in a temporary folder of their own, and those on replacing and on failures list it at
 * the end to show that no helper file or half-made copy stays behind.
 */
#include "engine/io/files.h"

#include <gmock/gmock.h>

#include "engine/io/digest.h"
#include "engine/io/system_random.h"
#include "support/folders.h"
#include "support/sample_bytes.h"

namespace engine::io {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

TEST(Paths, NamesFromOutsideStayInTheirFolder) {
  // Dots within a name are allowed; it is a whole ".." element that is refused, as the next list
  // shows.
  for (const std::string name : {"a", "a/b.c", "a..b", "..a/b..", "./a", "a/"}) {
    EXPECT_EQ(ConfinedPath("root/", name), "root/" + name);
  }
  // Even "a/..", which leads no higher than the root, is refused. The s suffix keeps the zero byte
  // in the last name, since a plain literal would end there and pass as "a".
  for (const std::string& name :
       {""s, ".."s, "../a"s, "a/../../b"s, "a/.."s, "/etc"s, "\\a"s, "a\\..\\b"s, "a\0b"s}) {
    EXPECT_THROW(ConfinedPath("root", name), std::invalid_argument) << name;
  }
}

TEST(Paths, AreCutAtTheirLastElement) {
  EXPECT_EQ(FileName("a/b/a"), "a");
  EXPECT_EQ(FileName("a"), "a");
  EXPECT_EQ(ParentFolder("a/b/a"), "a/b");
  EXPECT_EQ(ParentFolder("/a"), "/");
  EXPECT_EQ(ParentFolder("a"), "");
  // The dot belongs to the folder, so the file c has no extension.
  EXPECT_EQ(Extension("a.b/c"), "");
  EXPECT_EQ(WithoutExtension("a.b/c.lua.txt"), "a.b/c.lua");
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(AbsolutePath("/a/./b/../c/"), "/a/c");
}

class Files : public testing::Test {
 protected:
  test::TemporaryFolder folder;
};

TEST_F(Files, AreReplacedWholeOrNotAtAll) {
  const std::string path = folder / "new/folder/file";
  WriteFile(path, "old");
  {
    // Nothing finishes this file, so leaving the block discards what was appended, and the path
    // keeps its old text throughout.
    AtomicFile abandoned(path);
    abandoned.Append("half");
    EXPECT_EQ(ReadFile(path), "old");
  }
  EXPECT_EQ(ReadFile(path), "old");

  const File reader = File::OpenToRead(path);
  WriteFile(path, "newer");
  EXPECT_EQ(ReadFile(path), "newer");
  // A reader opened before the replacement keeps the old file: "old" from offset 1 is "ld", and a
  // count beyond the end is cut to what is there.
  EXPECT_EQ(reader.Read(1, SIZE_MAX), "ld");
  EXPECT_THAT(ListFilesBelow(folder.path()), ElementsAre("new/folder/file"));
}

TEST_F(Files, FailuresNameThePathAndLeaveNothingBehind) {
  folder.Write("taken/file", "");
  EXPECT_THAT([&] { ReadFile(folder / "absent"); }, ThrowsMessage<FileError>(HasSubstr(folder / "absent")));
  EXPECT_THROW(ReadFile(folder / "taken"), FileError);
  // One target is a folder and the next lies below a file, so neither can be written.
  EXPECT_THROW(WriteFile(folder / "taken", "x"), FileError);
  EXPECT_THROW(WriteFile(folder / "taken/file/below", "x"), FileError);
  EXPECT_THROW(CopyFile(folder / "absent", folder / "copy"), FileError);
  EXPECT_THROW(Move(folder / "absent", folder / "moved"), FileError);
  // Here absence is an ordinary answer and not an error.
  EXPECT_EQ(TryReadFile(folder / "absent"), std::nullopt);
  EXPECT_EQ(FileSize(folder / "taken"), std::nullopt);
  EXPECT_THAT(ListFilesBelow(folder.path()), ElementsAre("taken/file"));
}

TEST_F(Files, TreesAreCopiedListedMovedAndRemoved) {
  const std::string large = test::SampleBytes(600'000);
  folder.Write("from/b", large);
  folder.Write("from/a", "");
  folder.Write("from/sub/c", "c");
  CopyFolder(folder / "from", folder / "copy");
  // The parent folder deep does not exist yet; the move has to create it.
  Move(folder / "copy", folder / "deep/to");

  EXPECT_THAT(ListFiles(folder / "deep/to/"), ElementsAre("a", "b"));
  EXPECT_THAT(ListFolders(folder / "deep/to"), ElementsAre("sub"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing 600,000 bytes.
  EXPECT_TRUE(ReadFile(folder / "deep/to/b") == large);
  EXPECT_TRUE(RemoveFile(folder / "deep/to/a"));
  // The result tells whether there was a file to remove.
  EXPECT_FALSE(RemoveFile(folder / "deep/to/a"));
  EXPECT_TRUE(RemoveFolder(folder / "deep"));
  EXPECT_THAT(ListFilesBelow(folder / "deep"), IsEmpty());
  EXPECT_GT(FreeDiskSpace(folder.path()), 0);
}

TEST_F(Files, ChecksumsMatchThePublishedOnes) {
  EXPECT_EQ(Md5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Crc32(""), 0u);
  // A checksum can be carried on from piece to piece, an empty one included: this equals the
  // checksum of "123456789".
  EXPECT_EQ(Crc32("6789", Crc32({}, Crc32("12345"))), 0xCBF43926);

  const std::string large = test::SampleBytes(600'000);
  const std::string path = folder.Write("large", large);
  EXPECT_EQ(Md5OfFile(path), Md5(large));
  EXPECT_EQ(Crc32OfFile(path), Crc32(large));
  EXPECT_NE(SystemRandomBytes(16), SystemRandomBytes(16));
}

}  // namespace
}  // namespace engine::io
