/*
 * Exercises the checksum, address, path, file, archive and JSON record helpers. The tests built on
 * the engine fixture work on real files below its folder: they build a small tree, run a helper,
 * then check the result mostly through engine::io instead of the helper itself. Failures surface
 * in three ways, as a thrown FileError, as a false or empty answer, or as a log entry, and the
 * tests pin which one each case gives. Steps within a test often build on files left by earlier
 * ones, so their order matters.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/asset/bundle_file.h"
#include "engine/io/files.h"
#include "foundation/crypt_utils.h"
#include "foundation/extensions.h"
#include "foundation/file_helper.h"
#include "foundation/network_utils.h"
#include "foundation/simple_json.h"
#include "foundation/zip_helper.h"
#include "support/real_time.h"

namespace playpen {
namespace {

namespace io = engine::io;
using testing::ElementsAre;
using testing::IsEmpty;

using Files = test::EngineTest;
using FilesThreaded = test::EngineTest;

// Describe ties the JSON name "points" to the member, which is why a score of 7 is stored as
// {"points":7}.
struct Score : Record {
  int points = 0;
  static void Describe(ClassBuilder<Score>& type) { type.Field("points", &Score::points); }
};

TEST(Checksums, MatchThePublishedValues) {
  EXPECT_EQ(CryptUtils::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // The ASCII encoding puts a single '?' in place of a character it cannot hold, although 中 takes
  // three bytes in UTF-8.
  EXPECT_EQ(CryptUtils::Md5("a中c", CryptUtils::Encoding::ASCII), CryptUtils::Md5("a?c"));
  // The checksum is answered as a signed 32-bit number: 0xCBF43926 is 3421780262, and less 2^32
  // that is -873187034.
  EXPECT_EQ(CryptUtils::CRC32("123456789"), -873187034);
  EXPECT_EQ(CryptUtils::CRC32(""), 0);
  EXPECT_THROW(CryptUtils::Md5FromFile("/no/such/file"), io::FileError);
}

TEST(NetworkAddress, IsOfTheFamilyAskedFor) {
  using NetWorkUtils::ADDRESSFAM;
  EXPECT_THAT(*NetWorkUtils::GetIP(ADDRESSFAM::IPv4), testing::MatchesRegex("([0-9]+\\.){3}[0-9]+"));
  // A host may have no IPv6 address. The empty text that then stands in is matched by the optional
  // group, while the IPv4 answer above has to be there.
  EXPECT_THAT(NetWorkUtils::GetIP(ADDRESSFAM::IPv6).value_or(""), testing::MatchesRegex("(.*:.*)?"));
}

TEST(Paths, AreCutAtTheLastDotAndAfterTheLastRoot) {
  // The last dot of the whole path counts, even when it belongs to a folder name, so "/c" is lost
  // along with ".b".
  EXPECT_EQ(FileHelper::GetPathWithoutExtension("a.b/c"), "a");
  EXPECT_EQ(FileHelper::GetPathWithoutExtension("a/c"), "a/c");
  // Backslashes are turned into slashes, and the root occurs twice here; the cut after the last
  // one leaves "x/y", not "Assets/Res/x/y".
  EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets/Res", "Assets\\Res\\Assets\\Res\\x\\y"), "x/y");
  // A root that does not occur leaves the path whole, with its slashes turned. A root that ends
  // the path, as in the next case, leaves nothing.
  EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Other", "a\\b"), "a/b");
  EXPECT_EQ(FileHelper::AbsoluteToRelativePath("b", "a/b"), "");
}

TEST_F(Files, AreWrittenCopiedAndMeasured) {
  const std::string file = folder / "tree/b/file";
  // This has to run while tree/b does not exist yet: this writer refuses a missing folder, whereas
  // WriteBytesToFile below creates it.
  EXPECT_THROW(FileHelper::CreateAssetbundleFile(file, "x", 1), io::FileError);
  // The last argument limits what is written, so 2047 of the 3000 bytes reach the file.
  FileHelper::WriteBytesToFile(file, std::string(3000, 'x'), 2047);
  EXPECT_TRUE(FileHelper::CopyFile(file, folder / "tree/copy", false));
  // An existing target without leave to overwrite is an exception, but a missing source is only a
  // false answer.
  EXPECT_THROW(FileHelper::CopyFile(file, folder / "tree/copy", false), io::FileError);
  EXPECT_FALSE(FileHelper::CopyFile(folder / "missing", file, true));
  EXPECT_EQ(FileHelper::GetFileSize(folder / "tree/copy"), 2047);
  // Two files of 2047 bytes give 2. That is neither the 4094 bytes nor the 3 left when the sum is
  // divided by 1024; each file counts 1 by itself.
  EXPECT_EQ(FileHelper::GetAllFileSize(folder / "tree"), 2);
  EXPECT_TRUE(FileHelper::DeleteFiles(folder / "tree", "copy"));
  EXPECT_FALSE(FileHelper::DeleteFiles(folder / "tree", "copy"));
}

TEST_F(Files, EveryWriteReplacesTheFileWhole) {
  const std::string path = folder / "file";
  const std::string source = folder.Write("source", "new");
  const auto score = New<Score>();
  engine::ClassOf<Score>();
  // Every writer gets the same target, so one loop can hold them all to the same promise.
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"bytes", [&] { FileHelper::WriteBytesToFile(path, "new", 3); }},
      {"text", [&] { FileHelper::WriteTextToFile(path, "new"); }},
      {"bundle", [&] { FileHelper::CreateAssetbundleFile(path, "new", 3); }},
      {"copy", [&] { FileHelper::CopyFile(source, path, true); }},
      {"record", [&] { SimpleJsonWriter::WriteToFile(*score, path); }},
  };
  for (const auto& [kind, write] : writes) {
    SCOPED_TRACE(kind);
    // Each round starts again from the old text, so no writer can pass on the work of the one
    // before.
    folder.Write("file", "old");
    // A write in place would show through a reader that was opened before it.
    const io::File before = io::File::OpenToRead(path);
    write();
    EXPECT_EQ(before.Read(0, SIZE_MAX), "old");
    // The record writer stores JSON instead of "new", so the check common to all is that the old
    // text is gone.
    EXPECT_NE(io::ReadFile(path), "old");
    // A temporary file left beside the target would show up as a third name.
    EXPECT_THAT(io::ListFiles(folder.path()), ElementsAre("file", "source"));
  }
}

TEST_F(Files, ATreeCopySkipsWhatIsIgnoredAndOwnsUpToFailures) {
  for (const char* name : {"a.txt", "a.meta", "kept.txt", "blocked/b", "skip/deep/c", "z/d"}) {
    folder.Write(std::string("from/") + name, "new");
  }
  folder.Write("to/kept.txt", "old");
  // A plain file at this place makes the copy of blocked/b fail.
  folder.Write("to/blocked", "a file where a folder should go");
  std::vector<std::string> copied;
  // Called with the target of a file that was copied; only the last part of the path is kept for
  // comparing.
  const auto note = [&](const std::string& target) { copied.push_back(io::FileName(target)); };

  EXPECT_FALSE(
      FileHelper::CopyDirectoryAllChildren(folder / "from", folder / "to", {".meta"}, {"skip"}, false, note));
  EXPECT_TRUE(log.Has("blocked"));
  // The failure at "blocked" does not end the copy, since z/d still arrives. kept.txt is not
  // reported because overwriting is off.
  EXPECT_THAT(copied, ElementsAre("a.txt", "d"));
  EXPECT_EQ(io::ReadFile(folder / "to/kept.txt"), "old");
  // With overwriting on and the troublesome folder skipped, nothing is left to fail and the answer
  // turns true.
  EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren(folder / "from", folder / "to", {}, {"blocked"}, true));
  EXPECT_EQ(io::ReadFile(folder / "to/kept.txt"), "new");
}

TEST_F(Files, EmptyingAFolderSparesTheFilteredEntries) {
  for (const char* name : {"x/.hidden", "x/plain", "x/sub/file", "x/locked"}) folder.Write(name, "");
  // Leaving only the owner's read permission is what makes the file count as read-only.
  chmod((folder / "x/locked").c_str(), S_IRUSR);
  // One of the two flags is enough to be spared: .hidden is kept for its leading dot, locked for
  // its permissions. The folder sub goes with its content.
  FileHelper::DeleteAllChild(folder / "x", FileAttributes::Hidden | FileAttributes::ReadOnly);
  EXPECT_THAT(io::ListFilesBelow(folder / "x"), ElementsAre(".hidden", "locked"));
}

TEST_F(Files, MovingATreeReplacesOnlyTheLeadingPath) {
  const std::string source = folder / "s";
  // The file's path holds the source path twice. With /tmp/s as source, /tmp/s/tmp/s/file has to
  // become /tmp/t/tmp/s/file; replacing every occurrence would give /tmp/t/tmp/t/file.
  const std::string echo = source.substr(1) + "/file";
  folder.Write("s/" + echo, "new");
  folder.Write("t/" + echo, "old");
  // A folder cannot move into itself, and the refusal must leave the source whole for the move
  // that follows.
  EXPECT_THROW(Extensions::MoveDirectory(source, source + "/inner"), io::FileError);
  // The trailing backslash and space are dropped from the source, and a file already at the target
  // is replaced.
  Extensions::MoveDirectory(source + "\\ ", folder / "t");
  EXPECT_EQ(io::ReadFile(folder / ("t/" + echo)), "new");
  EXPECT_THROW(Extensions::DeleteDirectory(source), io::FileError);
}

TEST_F(Files, ArchivesRoundTripButAreNeverUnpackedThroughALink) {
  // The packed folder's own path appears again inside this entry's name, so cutting it out
  // anywhere but at the front would spoil the name.
  const std::string echo = "a" + folder / "packed/file";
  folder.Write("packed/sub/file", "contents");
  folder.Write("packed/" + echo, "echo");
  ZipHelper::CreateZip(folder / "packed", folder / "a.zip");
  ZipHelper::UnzipFile(folder / "a.zip", folder / "out/");
  EXPECT_EQ(io::ReadFile(folder / "out/sub/file"), "contents");
  EXPECT_EQ(io::ReadFile(folder / ("out/" + echo)), "echo");

  io::CreateFolders(folder / "elsewhere");
  io::RemoveFolder(folder / "out/sub");
  // out/sub now leads to another folder, and had to be removed first because symlink fails on a
  // name in use. Unpacking sub/file would write through the link, so the call must throw and leave
  // elsewhere empty.
  ASSERT_EQ(symlink((folder / "elsewhere").c_str(), (folder / "out/sub").c_str()), 0);
  EXPECT_THROW(ZipHelper::UnzipFile(folder / "a.zip", folder / "out/"), std::exception);
  EXPECT_THAT(io::ListFiles(folder / "elsewhere"), IsEmpty());
}

TEST_F(FilesThreaded, AFailedStreamingCopyLeavesTheTargetAlone) {
  const std::string source = folder.Write("a file%20.bin", "bytes");
  FileHelper::SyncCopyStreamingAssetsToFile(source, folder / "x/sync");
  test::StepUntilDone(Start(FileHelper::CopyStreamingAssetsToFile("file://" + source, folder / "x/routine")));

  // The failing copies aim at the two files written above; the reads at the end prove that their
  // bytes survived.
  FileHelper::SyncCopyStreamingAssetsToFile(folder / "missing", folder / "x/sync");
  EXPECT_TRUE(log.Has(" dest:" + folder / "x/sync"));
  test::StepUntilDone(Start(FileHelper::CopyStreamingAssetsToFile(folder / "missing", folder / "x/routine")));
  EXPECT_TRUE(log.Has("\ndest:" + folder / "x/routine"));
  FileHelper::SyncCopyStreamingAssetsToFile("a///b", folder / "x/sync");
  EXPECT_TRUE(log.Has("Not exist: a///b"));

  EXPECT_EQ(io::ReadFile(folder / "x/sync"), "bytes");
  EXPECT_EQ(io::ReadFile(folder / "x/routine"), "bytes");
}

TEST_F(FilesThreaded, ALocalBundlesMainAssetIsInstantiated) {
  // The bundle holds a single prefab, and finding an object by its name shows that it was not just
  // loaded but also instantiated.
  folder.Write("zoo", engine::EncodeBundle("zoo", {{"Assets/Lion.prefab", R"({"name": "Lion"})"}}));
  test::StepUntilDone(Start(FileHelper::LoadAssetbundleFromLocal(folder.path(), "zoo")));
  EXPECT_TRUE(GameObject::Find("Lion"));
}

TEST_F(Files, RecordsAreStoredAsJsonAndOnlyRealFailuresAreLogged) {
  const auto score = New<Score>();
  score->points = 7;
  engine::ClassOf<Score>();
  EXPECT_TRUE(SimpleJsonWriter::WriteToFile(*score, folder / "a/b/score"));
  EXPECT_EQ(io::ReadFile(folder / "a/b/score"), R"({"points":7})");
  EXPECT_EQ(SimpleJsonReader::ReadFromFile<Score>(folder / "a/b/score")->points, 7);
  // The three leading bytes are the UTF-8 byte order mark, which is skipped, and a field that
  // Score lacks is ignored.
  EXPECT_EQ(SimpleJsonReader::ReadFromString<Score>("\xEF\xBB\xBF{\"points\":3,\"other\":1}")->points, 3);

  // A missing or empty file counts as nothing stored: the answer is null and no error is logged.
  EXPECT_FALSE(SimpleJsonReader::ReadFromFile<Score>(folder / "missing"));
  EXPECT_FALSE(SimpleJsonReader::ReadFromFile<Score>(folder.Write("empty", "")));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_FALSE(SimpleJsonReader::ReadFromString<Score>("{"));
  EXPECT_FALSE(SimpleJsonReader::ReadFromString<Score>(R"({"points":[]})"));
  // "empty" was written above as a file, so no folder can be made there. With the broken text and
  // the wrong type before it, that makes three errors.
  EXPECT_FALSE(SimpleJsonWriter::WriteToFile(*score, folder / "empty/score"));
  EXPECT_EQ(log.TakeErrors().size(), 3);
}

}  // namespace
}  // namespace playpen
