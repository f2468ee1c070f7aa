/*
 * Checks the LZMA, ZIP and property list code against xz, zip, unzip and Python, which Shell runs
 * in the temporary folder: they read what this code writes and write what it must read. Other
 * tests feed it damaged, oversized or escaping input and look at both the error and the files on
 * disk.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/lzma.h"
#include "engine/io/property_list.h"
#include "engine/io/zip.h"
#include "support/folders.h"
#include "support/sample_bytes.h"

namespace engine::io {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class Formats : public testing::Test {
 protected:
  // True only if the command ends with status 0. Because of the &&, a failed cd keeps the command
  // from running in another folder.
  bool Shell(const std::string& command) {
    return std::system(fmt::format("cd '{}' && {}", folder.path(), command).c_str()) == 0;
  }

  test::TemporaryFolder folder;
  // Far above what the tests pack, so that a refusal under these limits has another cause.
  static constexpr ZipLimits kRoomy{.entries = 100, .bytes = 10'000'000};
  const std::string sample = test::SampleBytes(70'000) + std::string(300'000, 'x');
};

TEST_F(Formats, LzmaIsTheLayoutThatOtherToolsSpeak) {
  const std::string packed = LzmaCompress(sample);
  // Bytes 5 to 12 of the header hold the unpacked size, lowest byte first: 70,000 + 300,000 =
  // 370,000 = 0x05A550.
  EXPECT_EQ(packed.substr(5, 8), "\x50\xA5\x05\0\0\0\0\0"s);
  folder.Write("ours.lzma", packed);
  // The first call replaces ours.lzma with the unpacked ours, and the second packs that into
  // theirs, so both directions are tried.
  ASSERT_TRUE(Shell("xz --format=lzma -d ours.lzma && xz --format=lzma -0 -c ours > theirs"));
  EXPECT_TRUE(ReadFile(folder / "ours") == sample);
  EXPECT_TRUE(LzmaDecompress(ReadFile(folder / "theirs")) == sample);
  // A limit equal to the exact size is enough.
  EXPECT_TRUE(LzmaDecompress(packed, sample.size()) == sample);
  EXPECT_EQ(LzmaDecompress(LzmaCompress("")), "");
}

TEST_F(Formats, LzmaStopsAtItsLimitAndAtDamage) {
  const std::string packed = LzmaCompress(sample);
  size_t received = 0;
  const auto count = [&](std::string_view block) { received += block.size(); };
  // Blocks are handed over as they are unpacked, so some may arrive before the error, but never
  // more than the limit in sum.
  EXPECT_THROW(LzmaDecompressFile(folder.Write("packed", packed), count, 100'000), std::runtime_error);
  EXPECT_LE(received, 100'000u);

  // Bytes 1 to 4 of the header are the dictionary size, raised here to almost 4 GiB.
  const std::string hugeDictionary = packed.substr(0, 1) + "\xFF\xFF\xFF\xFF" + packed.substr(5);
  // In turn: nothing, a cut within the 13-byte header, a cut within the data, bytes that were
  // never packed, and the huge dictionary.
  for (const std::string& bad : {""s, packed.substr(0, 9), packed.substr(0, 5000), sample, hugeDictionary}) {
    EXPECT_THROW(LzmaDecompress(bad), std::runtime_error);
  }
}

TEST_F(Formats, ZipArchivesAreSharedWithOtherTools) {
  folder.Write("tree/a", sample);
  folder.Write("tree/sub/图", "");
  CreateFolders(folder / "tree/empty");
  ZipFolder(folder / "tree", folder.Write("ours.zip", "replaced"));
  // Writing into a pipe, zip cannot go back to fill in sizes and puts them after the data, a form
  // that Unzip must read too.
  ASSERT_TRUE(Shell("unzip -tq ours.zip >/dev/null && zip -qr - tree | cat > theirs.zip"));

  folder.Write("out/a", "old");
  folder.Write("out/kept", "");
  Unzip(folder / "ours.zip", folder / "out", kRoomy);
  EXPECT_THAT(ListFilesBelow(folder / "out"), ElementsAre("a", "kept", "sub/图"));
  // ZipFolder leaves out the empty folder, so it does not come back; zip stores it, and it appears
  // further below.
  EXPECT_THAT(ListFolders(folder / "out"), ElementsAre("sub"));
  EXPECT_TRUE(ReadFile(folder / "out/a") == sample);

  Unzip(folder / "theirs.zip", folder / "theirs/", kRoomy);
  EXPECT_THAT(ListFolders(folder / "theirs/tree"), ElementsAre("empty", "sub"));

  // The option -fz forces the Zip64 form. The option -z adds a comment at the end, so the end
  // record no longer lies at a fixed distance from the end of the file.
  ASSERT_TRUE(Shell("zip -qr -fz large-form.zip tree && echo note | zip -qrz commented.zip tree"));
  EXPECT_TRUE(IsSoundZip(folder / "large-form.zip", kRoomy));
  EXPECT_TRUE(IsSoundZip(folder / "commented.zip", kRoomy));

  ZipFolder(folder / "tree/empty", folder / "none.zip");
  EXPECT_NO_THROW(Unzip(folder / "none.zip", folder / "none", kRoomy));
}

TEST_F(Formats, ZipEntriesThatEscapeOrAreDamagedAreNotWritten) {
  folder.Write("evil", "x");
  // The archive names its entry ../evil. The file itself is deleted, so only an Unzip that left
  // its folder could bring it back.
  ASSERT_TRUE(Shell("mkdir in && cd in && zip -q ../escape.zip ../evil && rm ../evil"));
  EXPECT_THROW(Unzip(folder / "escape.zip", folder / "out", kRoomy), std::invalid_argument);
  EXPECT_FALSE(FileExists(folder / "evil"));

  folder.Write("tree/a", sample);
  ZipFolder(folder / "tree", folder / "good.zip");
  std::string damaged = ReadFile(folder / "good.zip");
  // Byte 1000 lies in the packed data of the only file, so names and sizes stay intact and the
  // content gives the damage away.
  damaged[1000] ^= 1;
  EXPECT_THROW(Unzip(folder.Write("damaged.zip", damaged), folder / "out", kRoomy), FileError);
  EXPECT_FALSE(IsSoundZip(folder / "damaged.zip", kRoomy));
  EXPECT_TRUE(IsSoundZip(folder / "good.zip", kRoomy));
  EXPECT_THROW(Unzip(folder / "tree/a", folder / "out", kRoomy), FileError);
  // None of the three failures left a file, not even a partly written one.
  EXPECT_THAT(ListFilesBelow(folder / "out"), IsEmpty());
}

TEST_F(Formats, AZipArchiveThatHoldsTooMuchIsRefusedWholeWhatItsDirectorySays) {
  // The second archive's directory and headers say that its file holds 10 bytes.
  ASSERT_TRUE(Shell(R"(python3 -c "
import zipfile
for name in ('honest', 'lying'):
  with zipfile.ZipFile(name + '.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('small', b'x' * 100)
    z.writestr('zeros', bytes(5000))
data = bytearray(open('lying.zip', 'rb').read())
for signature, offset in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
  at = data.rfind(signature)
  data[at + offset:at + offset + 4] = (10).to_bytes(4, 'little')
open('lying.zip', 'wb').write(data)
")"));
  folder.Write("tree/a", "a");
  folder.Write("tree/b", "b");
  folder.Write("tree/c", "c");
  ZipFolder(folder / "tree", folder / "many.zip");

  // Both Python archives unpack to 100 + 5000 = 5100 bytes. The lying one declares 100 + 10 = 110,
  // which would pass the limit of 4000, so the bytes must be counted as they are unpacked.
  const struct {
    const char* archive;
    ZipLimits limits;
    const char* reason;
  } cases[] = {
      {"many.zip", {.entries = 2, .bytes = 100}, "it holds 3 entries, more than the 2 allowed"},
      {"honest.zip", {.entries = 2, .bytes = 4000}, "it unpacks to more than the 4000 bytes allowed"},
      {"lying.zip", {.entries = 2, .bytes = 4000}, "it unpacks to more than the 4000 bytes allowed"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.archive);
    // With room enough each archive is accepted, so the refusals below come from the limits alone.
    EXPECT_TRUE(IsSoundZip(folder / row.archive, kRoomy));
    EXPECT_FALSE(IsSoundZip(folder / row.archive, row.limits));
    try {
      Unzip(folder / row.archive, folder / "out", row.limits);
      ADD_FAILURE() << "unpacked";
    } catch (const FileError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(row.reason));
    }
    // The refusal comes without even the target folder being left.
    EXPECT_FALSE(FolderExists(folder / "out"));
  }
  // Limits are inclusive: three entries of one byte each just fit.
  Unzip(folder / "many.zip", folder / "out", {.entries = 3, .bytes = 3});
  EXPECT_THAT(ListFilesBelow(folder / "out"), ElementsAre("a", "b", "c"));
}

TEST_F(Formats, NoFlippedByteOfAZipArchiveYieldsOtherFiles) {
  folder.Write("tree/a", "first");
  folder.Write("tree/sub/b", "second");
  ZipFolder(folder / "tree", folder / "good.zip");
  const std::string good = ReadFile(folder / "good.zip");
  for (size_t place = 0; place < good.size(); ++place) {
    SCOPED_TRACE(place);
    std::string damaged = good;
    damaged[place] ^= 1;
    // Some flips hit bytes that do not matter, so acceptance is no failure. What counts is that an
    // accepted archive yields the same names and contents.
    if (!IsSoundZip(folder.Write("damaged.zip", damaged), kRoomy)) continue;
    // Files of an earlier round would hide one that is missing now.
    RemoveFolder(folder / "out");
    Unzip(folder / "damaged.zip", folder / "out", kRoomy);
    ASSERT_THAT(ListFilesBelow(folder / "out"), ElementsAre("a", "sub/b"));
    EXPECT_EQ(ReadFile(folder / "out/a") + ReadFile(folder / "out/sub/b"), "firstsecond");
  }
}

TEST_F(Formats, PropertyListsAreReadInBothForms) {
  folder.Write("xml", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
    <key>items</key><array><integer>-3</integer><real>0.5</real><true/><string>a &amp; 图</string>
      <data>AAE=</data><date>2001-01-02T00:00:00Z</date></array>
    <key>empty</key><dict/></dict></plist>)");
  // Python rewrites the XML in binary form, so one set of checks serves both. Without
  // sort_keys=False it would put "empty" before "items" and break the order expected below.
  ASSERT_TRUE(
      Shell("python3 -c \"import plistlib as p; p.dump(p.load(open('xml', 'rb')), open('binary', 'wb'), "
            "fmt=p.FMT_BINARY, sort_keys=False)\""));
  for (const char* form : {"xml", "binary"}) {
    const auto root = get<PlistValue::Dictionary>(ParsePropertyList(ReadFile(folder / form)).value);
    ASSERT_THAT(root, ElementsAre(testing::Key("items"), testing::Key("empty")));
    const auto& items = get<PlistValue::Array>(root[0].second.value);
    EXPECT_EQ(get<int64_t>(items.at(0).value), -3);
    EXPECT_EQ(get<double>(items.at(1).value), 0.5);
    EXPECT_TRUE(get<bool>(items.at(2).value));
    EXPECT_EQ(get<std::string>(items.at(3).value), "a & 图");
    EXPECT_EQ(get<std::string>(items.at(4).value), "\0\1"s);
    // Dates come as seconds since 1970: 2001 began at 978,307,200, and one day more makes
    // 978,393,600.
    EXPECT_EQ(get<double>(items.at(5).value), 978'393'600);
  }
  for (const char* bad : {"", "{\"json\": true}", "bplist00 cut short"}) {
    EXPECT_THROW(ParsePropertyList(bad), std::runtime_error);
  }
}

}  // namespace
}  // namespace engine::io
