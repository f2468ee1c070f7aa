/*
 * Runs the start script for two projects that are both called "sample" but lie in different
 * folders, and checks that the runs leave two new folders in build/data.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "support/folders.h"
#include "support/program.h"

namespace playpen {
namespace {

std::set<std::string> FoldersIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code missing;
  // With an error code passed in, a folder that does not exist gives no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) names.insert(entry.path());
  return names;
}

TEST(RunScript, KeepsTheDataOfEachProjectApartFromThoseOfTheSameName) {
  test::TemporaryFolder places;
  const std::string data = test::SourcePath("build/data");
  const std::set<std::string> before = FoldersIn(data);
  for (const char* place : {"one", "other"}) {
    const std::string project = places / place + "/sample";
    places.Write(std::string(place) + "/sample/Assets/MainApp/Text/Hello.txt", "hello");
    const auto result =
        test::RunProgram({test::SourcePath("run.sh"), "--headless", "--frames", "2"},
                         {{"PLAYPEN_PROJECT", project}, {"PLAYPEN_BIN", test::BuildPath("bin")}});
    EXPECT_EQ(result.exitCode, 0) << result.output;
  }

  std::vector<std::string> made;
  for (const std::string& folder : FoldersIn(data)) {
    if (!before.contains(folder)) made.push_back(folder);
  }
  // Entries that were there before the runs are not in this list and so survive.
  for (const std::string& folder : made) std::filesystem::remove_all(folder);
  EXPECT_EQ(made.size(), 2u) << testing::PrintToString(made);
}

}  // namespace
}  // namespace playpen
