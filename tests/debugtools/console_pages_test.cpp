#include "browser.h"
#include "console_fixture.h"
#include "debugtools/console/res.h"
#include "engine/io/preferences.h"
#include "engine/net/http_listener.h"
#include "support/sample_bytes.h"

namespace playpen {
namespace {

class ConsolePages : public ConsoleTest {
 protected:
  void AwaitOutput(const std::string& part) {
    browser.Await("document.getElementById('output').textContent.includes(" + engine::Json(part).Dump() +
                  ")");
  }

  void PressAndAwaitInput(const std::string& key, const std::string& value) {
    browser.Press(key);
    browser.Await("document.getElementById('input').value === " + engine::Json(value).Dump());
  }

  std::string Click(const std::string& id) {
    return browser.Evaluate("{ const button = document.getElementById('" + id +
                            "'); button.click(); button.textContent }");
  }

  test::Browser browser;
};

TEST_F(ConsolePages, TheConsoleRunsRecallsAndCompletesLines) {
  browser.Open(Url("/"));
  browser.Type("as sum \"1+1 = 100%25 & 好\"");
  PressAndAwaitInput("Enter", "");
  AwaitOutput("added sum = 1+1 = 100%25 & 好");

  browser.Type("he");
  PressAndAwaitInput("Tab", "help ");
  PressAndAwaitInput("Enter", "");
  AwaitOutput("prints commands");
  EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('.Help')).color"), "rgb(9, 255, 166)");

  PressAndAwaitInput("ArrowUp", "help ");
  PressAndAwaitInput("ArrowUp", "as sum \"1+1 = 100%25 & 好\"");
  PressAndAwaitInput("ArrowDown", "help ");
  PressAndAwaitInput("ArrowDown", "");
  browser.Type("never mind");
  PressAndAwaitInput("Escape", "");
  EXPECT_EQ(browser.Evaluate("performance.getEntriesByType('resource').filter("
                             "entry => !entry.name.startsWith(location.origin + '/')).length"),
            "0");
}

TEST_F(ConsolePages, TheOutputIsTextThatFollowsEveryChangeUnlessPaused) {
  const std::string attack = "exception </span><script>hit = 1</script><img src=x onerror='hit = 1'> &lt;";
  Log::Warning(attack);
  folder.Write("data/files/a b.txt", "offered");
  const std::string name = "<span class='Help'><img src=x onerror='hit = 2'>.png";
  folder.Write("data/files/" + name, "");
  console.Run("getpfile \"a b\"");
  console.Run("pdirs");
  console.Run("<span class='Help'>typed</span>");
  browser.Open(Url("/"));
  AwaitOutput(attack);
  const std::string shown = browser.Evaluate("document.getElementById('output').textContent");
  EXPECT_THAT(shown, testing::HasSubstr("/" + name));
  EXPECT_THAT(shown, testing::HasSubstr("> <span class='Help'>typed</span>"));
  EXPECT_EQ(browser.Evaluate("[typeof hit, document.querySelectorAll('#output :not(span, a, br)').length]"),
            R"(["undefined",0])");
  EXPECT_EQ(browser.Evaluate("fetch(document.querySelector('#output a').href).then(file => file.text())"),
            "offered");

  for (const char* sameLength : {"first", "other"}) {
    console.Run("clear");
    console.Log(sameLength);
    AwaitOutput(sameLength);
  }

  // Counts the page's polls and requests, so that the pause is shown without a guess at how long to wait.
  EXPECT_EQ(Click("pause"), "Resume Updates");
  browser.Evaluate(R"(polls = 0; requests = 0; const { setTimeout: later, fetch: get_ } = window;
    window.setTimeout = (...given) => (++polls, later(...given));
    window.fetch = (...given) => (++requests, get_(...given)); 0)");
  browser.Await("polls >= 2");
  EXPECT_EQ(browser.Evaluate("requests"), "0");
  console.Log("meanwhile");
  EXPECT_EQ(Click("pause"), "Pause Updates");
  AwaitOutput("meanwhile");
}

TEST_F(ConsolePages, AForeignPageCannotRunCommands) {
  // A page of another port is another origin of the same site. Its picture from a third port shows that the
  // browser itself lets such requests through.
  const auto serve = [](std::string type, std::string body) {
    return engine::net::HttpListener({},
                                     [=](const auto&) { return engine::net::HttpReply::Text(body, type); });
  };
  const engine::net::HttpListener picture = serve("image/png", std::string(Res::Find("favicon.ico").value()));
  const auto load = [](const std::string& url, const std::string& name) {
    return fmt::format("<img src='{}' onload='done.{} = \"loaded\"' onerror='done.{} = \"failed\"'>", url,
                       name, name);
  };
  const std::string run = Url("/console/run?command=as%2520taken%2520yes");
  const engine::net::HttpListener foreign =
      serve("text/html", "<script>done = {}; fetch('" + run +
                             "', {mode: 'no-cors'}).then(() => done.fetch = 'sent');</script>" +
                             load(fmt::format("http://127.0.0.1:{}/a.png", picture.port()), "picture") +
                             load(Url("/favicon.ico"), "icon") + load(run, "run"));

  browser.Open(fmt::format("http://127.0.0.1:{}/", foreign.port()));
  browser.Await("Object.keys(done).length === 4");
  EXPECT_EQ(browser.Evaluate("JSON.stringify(done, Object.keys(done).sort())"),
            R"({"fetch":"sent","icon":"failed","picture":"loaded","run":"failed"})");
  Step();
  EXPECT_FALSE(engine::Preferences::HasKey("taken"));
  EXPECT_EQ(console.Output(), "");
}

TEST_F(ConsolePages, TheUploadPageSendsAFile) {
  browser.Open(Url("/upload.html"));
  browser.Evaluate("window.alert = (text) => { alerted = text }; 0");
  Click("upload");
  EXPECT_EQ(browser.Evaluate("alerted"), "no files need upload");

  const std::string bytes = test::SampleBytes(200'000);
  browser.ChooseFile("file", folder.Write("<i>toy.bin", bytes));
  Click("upload");
  browser.Await("document.getElementById('result').textContent === 'Received successfully: <i>toy.bin'");
  EXPECT_EQ(browser.Evaluate("document.getElementById('progress').textContent"), "100%");
  EXPECT_EQ(engine::io::ReadFile(files + "/<i>toy.bin"), bytes);
}

}  // namespace
}  // namespace playpen
