#include "console_fixture.h"
#include "debugtools/console/multipart.h"
#include "engine/core/calendar.h"
#include "engine/core/text.h"
#include "support/lua.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ConsoleCommands : public ConsoleTest {
 protected:
  /// What `action` adds to the output, without the time stamps.
  std::string OutputOf(const std::function<void()>& action) {
    engine::Calendar::Set({2026, 3, 4, 5, 6, 7});
    console.ReadClock();
    const std::size_t before = console.Output().size();
    action();
    return text::Trim(text::Replace(console.Output().substr(before), "03/04/2026 05:06:07 : ", ""), "\n");
  }

  /// The same for a line, without its echo.
  std::string Run(const std::string& line) {
    const std::string output = OutputOf([&] { console.Run(line); });
    return output.substr(
        std::min(output.size(), output.find('\n') == output.npos ? output.size() : output.find('\n') + 1));
  }
};

TEST_F(ConsoleCommands, LinesAreSplitAndFoundInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"AS name \"two words\" more", "  added name = two words"},
      {"lp name", "  name = two words"},
      {"as \"un closed", "  added un = closed"},
      {"as name", "  need a key & value for inspecting"},
      {"cp", "  Deleted All"},
      {"lp name", "  has not a key: name"},
      {"lp", "  need a key for inspecting"},
      {"   ", "command not found"},
      {"getpfile", "A file path should be given!"},
      {"lua", "Lua callback not registered"},
      {"help", "Lua callback not registered"},
      {"exit", ">>>>> exit lua <<<<<"},
  };
  for (const auto& [line, output] : cases) EXPECT_EQ(Run(line), output) << line;
  EXPECT_THAT(Run("HELP me"),
              testing::StartsWith("<span class='Help'>Commands:\nas : add string to keystash\nclear :"));
}

TEST_F(ConsoleCommands, CompletionListsAChoice) {
  console.RegisterCommand("toy spin", "", [](const auto&) {});
  console.RegisterCommand("toy stop", "", [](const auto&) {});
  EXPECT_THROW(console.RegisterCommand("", "", nullptr), engine::Error);
  const std::array<const char*, 3> cases[] = {{"cl", "clear ", ""},
                                              {"lo", "lo", "> lo\nlog\nloga\nloge\nlogw"},
                                              {"log", "log", ""},
                                              {"toy", "toy ", "> toy\ntoy spin\ntoy stop"},
                                              {"toy sp", "toy spin ", ""},
                                              {"toy no more", "toy ", ""},
                                              {"zz", "zz", ""}};
  for (const auto& row : cases) {
    EXPECT_EQ(OutputOf([&] { EXPECT_EQ(console.Complete(row[0]), row[1]); }), row[2]) << row[0];
  }
}

TEST_F(ConsoleCommands, HistoryAndOutputKeepTheNewest) {
  for (int i = 0; i < 200; ++i) console.Run(fmt::format("line{}", i));
  EXPECT_EQ(console.PreviousCommand(49), "line150");
  EXPECT_FALSE(console.PreviousCommand(50));
  EXPECT_FALSE(console.PreviousCommand(-1));
  EXPECT_EQ(text::Split(console.Output(), "\n").size(), 300u);
  console.Run("clear");
  EXPECT_EQ(console.Output(), "");
  EXPECT_EQ(console.PreviousCommand(1), "line199");
}

TEST_F(ConsoleCommands, TheLogIsCapturedOnceByKindAndFollowedOnRequest) {
  server->StartServer(0, true);
  EXPECT_EQ(OutputOf([] { Log::Warning("<b>a &lt; b</b> < c"); }), "");
  EXPECT_THAT(OutputOf([] { Log::Info("an exception"); }), HasSubstr("<span class='Log'>an exception\n"));
  EXPECT_EQ(OutputOf([] { Log::Info("<i>bare</i> &amp;"); }), "");
  EXPECT_EQ(Run("logw 500"),
            "Only support 300 lines log, wanna more please download log\n\n"
            "<span class='Warning'>&lt;b>a &amp;lt; b&lt;/b> < c\nNo stacktrace string found</span>");
  EXPECT_THAT(Run("log 1"),
              testing::AllOf(HasSubstr("an exception"), HasSubstr("&lt;i>bare&lt;/i> &amp;amp;"),
                             Not(HasSubstr("Warning"))));

  // The files hold what was logged, as it was logged.
  const auto names = engine::io::ListFiles(files);
  ASSERT_THAT(names, ElementsAre(testing::MatchesRegex("Orrin(_[0-9]+){6}\\.log"),
                                 testing::EndsWith("_all.log"), testing::EndsWith("_warning.log")));
  const std::string warning = "<span class='Warning'><b>a &lt; b</b> < c\nNo stacktrace string found</span>";
  EXPECT_EQ(engine::io::ReadFile(files + "/" + names[2]), "\n03/04/2026 05:06:07 : " + warning + "\n");
  EXPECT_THAT(engine::io::ReadFile(files + "/" + names[0]), HasSubstr(" : <i>bare</i> &amp;\n"));
  EXPECT_THAT(engine::io::ReadFile(files + "/" + names[1]), HasSubstr(" : <i>bare</i> &amp;\n"));

  Run("log -f");
  EXPECT_THAT(OutputOf([] { Log::Info("followed"); }), HasSubstr("followed"));
  EXPECT_EQ(Run("exit"), ">>>>>>> LOG EXIT <<<<<<<");
  server->Stop();
  EXPECT_THAT(engine::io::ReadFile(files + "/" + names[0]), HasSubstr("Stop listening at :"));
  EXPECT_EQ(OutputOf([] { Log::Info("an exception"); }), "");
}

TEST_F(ConsoleCommands, LuaModeHandsLinesOverUnchanged) {
  test::Lua container;
  test::Lua game;
  const auto runnerOf = [](test::Lua& lua) {
    return [&lua](const std::string& line) { return lua.Run(line), "DONE"; };
  };
  server->AddLuaStartAction(runnerOf(container), runnerOf(game), "LUA:");
  GameObject::Create("Teddy");

  EXPECT_THAT(Run("luam"), HasSubstr(">>>>> lua main <<<<<"));
  Run("lua said = 'lua is fun'");
  EXPECT_EQ(container.Text("said"), "lua is fun");
  EXPECT_THAT(Run("print(find('Teddy'), find('None'))"),
              HasSubstr("<span class='Log'>Teddy (GameObject)\tnil"));
  EXPECT_THAT(Run("all(); help()"), testing::AllOf(HasSubstr("Teddy"), HasSubstr("printList(list) : ")));
  EXPECT_THAT(Run("error('oops')"), HasSubstr("oops\nstack traceback"));
  EXPECT_EQ(Run("EXIT"), ">>>>> exit lua main <<<<<");

  Run("lua first=1 second=2");
  EXPECT_EQ(game.Text("first, second, said"), "1, nil, nil");
}

TEST_F(ConsoleCommands, FilesAreListedAndOffered) {
  const std::string path = folder.Write("app/StreamingAssets/Songs/La La.ogg", std::string(1536, 'x'));
  folder.Write("app/StreamingAssets/Songs/La La.meta", "");
  folder.Write("app/StreamingAssets/Skipped/a.txt", "");
  EXPECT_EQ(Run("sdirs skipped \"\""), "------1.50KB - " + path);
  EXPECT_THAT(Run("getsfile \"LA LA\""),
              testing::EndsWith(fmt::format(":{}/download/Songs/La%20La.ogg", server->Port())));
  EXPECT_EQ(engine::io::FileSize(files + "/Songs/La La.ogg"), 1536);
  EXPECT_EQ(Run("gettfile \"la la\""), "");
}

TEST(Multipart, KeepsEveryByteAndNoticesEveryCut) {
  const std::string data = "\r\n\r\n--edgeless\r\nx--edge\r\n\r\n";
  const std::string body =
      "--edge\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a\"\r\nContent-Type: a/b\r\n\r\n" +
      data + "\r\n--edge\r\nContent-Disposition: form-data; name=\"empty\"\r\n\r\n\r\n--edge\r\n--edge--";
  const auto read = [](std::string_view form) {
    return PostParaHelper::GetPostValues("Multipart/Form-Data; boundary=edge", form);
  };
  const auto parts = read(body).value();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(std::tie(parts[0].name, parts[0].type, parts[0].datas),
            std::tuple("file", PostValue::kFile, data));
  EXPECT_EQ(std::tie(parts[1].name, parts[1].type, parts[1].datas),
            std::tuple("empty", PostValue::kField, ""));

  for (std::size_t length = 0; length < body.size(); ++length)
    EXPECT_ANY_THROW(read(body.substr(0, length))) << length;
  EXPECT_FALSE(PostParaHelper::GetPostValues("text/plain; boundary=edge", body));
}

}  // namespace
}  // namespace playpen
