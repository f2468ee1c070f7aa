#include <arpa/inet.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <future>

#include "console_fixture.h"
#include "debugtools/console/dispatcher.h"
#include "engine/canvas/text.h"
#include "engine/net/http_listener.h"
#include "support/sample_bytes.h"

namespace playpen {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kLoopback = "127.0.0.1";

/// Sends bytes as they are, which no HTTP client would, and answers all that comes back.
std::string Exchange(int port, const std::string& bytes, const char* host) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
  inet_pton(AF_INET, host, &address.sin_addr);
  std::string answer;
  if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(connection, SHUT_WR);
    char block[4096];
    for (ssize_t count; (count = read(connection, block, sizeof block)) > 0;) answer.append(block, count);
  }
  close(connection);
  return answer;
}

template <class T>
T Await(std::future<T> future) {
  test::StepUntilReal([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  return future.get();
}

/// While it lives, a write that would make a file of this process longer than `bytes` fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : m_signal(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &m_before);
    const rlimit limited{.rlim_cur = bytes, .rlim_max = m_before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_before);
    signal(SIGXFSZ, m_signal);
  }

 private:
  sighandler_t m_signal;
  rlimit m_before{};
};

testing::Matcher<std::string> Status(int status) {
  return StartsWith(fmt::format("HTTP/1.1 {}", status));
}

class ConsoleServerThreaded : public ConsoleTest {
 protected:
  std::future<std::string> Begin(std::string_view request, std::string_view headers = "",
                                 std::string_view body = "") {
    return std::async(
        std::launch::async, Exchange, server->Port(),
        fmt::format("{} HTTP/1.1\r\nHost: app:1\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}",
                    request, body.size(), headers, body),
        kLoopback);
  }

  std::string Ask(std::string_view request, std::string_view headers = "", std::string_view body = "") {
    return Await(Begin(request, headers, body));
  }

  std::string Upload(std::string_view name, std::string_view bytes,
                     std::string_view ending = "\r\n--B--\r\n") {
    return Ask(
        "POST /upload", "Content-Type: multipart/form-data; boundary=B\r\n",
        fmt::format("--B\r\nContent-Disposition: form-data; name=\"filename\"\r\n\r\n{}\r\n"
                    "--B\r\nContent-Disposition: form-data; name=\"file\"\r\nContent-Type: a/b\r\n\r\n{}{}",
                    name, bytes, ending));
  }

  void LinkOutOfTheDataFolder() {
    folder.Write("data/secret.txt", "secret");
    ASSERT_EQ(symlink("..", (files + "/link").c_str()), 0);
  }
};

TEST_F(ConsoleServerThreaded, RoutesAnswer) {
  folder.Write("data/files/logs/a.txt", "saved");
  folder.Write("data/files/console.css", "own");
  folder.Write("data/files/a\r\nSet-Cookie: b.bin", "odd");
  folder.Write("data/cache/b.PNG", "cached");
  const std::pair<const char*, testing::Matcher<std::string>> cases[] = {
      {"GET /", HasSubstr("<title>Console Server</title>")},
      {"GET /favicon.ico", HasSubstr("\x89PNG")},
      {"GET /console.css", EndsWith("own")},
      {"GET /logs/a.txt", AllOf(HasSubstr("text/html"), HasSubstr("sandbox"), EndsWith("saved"))},
      {"GET /download/logs/../logs/a.txt",
       AllOf(HasSubstr("octet-stream"), HasSubstr("attachment; filename=a.txt\r\n"), EndsWith("saved"))},
      {"GET /download/a%0d%0aSet-Cookie:%20b.bin",
       AllOf(HasSubstr("filename=a%0D%0ASet-Cookie"), EndsWith("odd"))},
      {"GET /b.PNG", AllOf(HasSubstr("image/png"), EndsWith("cached"))},
      {"GET /console/run?command=as%2520sum%25201%252B1", Status(200)},
      {"GET /Console/Out", EndsWith("added sum = 1+1")},
      {"GET /console/commandHistory?index=0", EndsWith("\r\nas sum 1+1")},
      {"GET /console/commandHistory?index=x%0d%0ay", AllOf(Status(500), HasSubstr("\r\n\r\nFatal error:\n"))},
      {"GET /console/complete?command=cl", EndsWith("clear ")},
      {"POST /console/run", Status(404)},
      {"GET /upload", Status(404)},
      {"GET /download/logs", Status(404)},
      {"GET /a%0d%0aSet-Cookie:%20b.bin", Status(404)},
  };
  for (const auto& [request, expected] : cases) EXPECT_THAT(Ask(request), expected) << request;
  Step();
  EXPECT_TRUE(log.Has("The history index is no number"));
}

TEST_F(ConsoleServerThreaded, FileRoutesStayInsideTheirFolders) {
  LinkOutOfTheDataFolder();
  for (const std::string& path : {std::string("../secret.txt"), std::string("%2e%2e%2fsecret.txt"),
                                  std::string("link/secret.txt"), std::string("none/../link/secret.txt"),
                                  std::string("../secret.txt%00.png"), folder / "data/secret.txt"}) {
    EXPECT_THAT(Ask("GET /download/" + path), Status(404)) << path;
    EXPECT_THAT(Ask("GET /" + path), Status(404)) << path;
  }
}

TEST_F(ConsoleServerThreaded, AnUploadReplacesItsFileWholeOrNotAtAll) {
  const std::string bytes = test::SampleBytes(300'000);
  EXPECT_THAT(Upload("saves/a.bin", bytes), EndsWith("Received successfully: saves/a.bin"));
  EXPECT_THAT(Upload("saves/a.bin", "cut off", ""), Status(400));
  {
    // A disk that fills up halfway through the new file.
    const FileSizeLimit limit(100'000);
    EXPECT_THAT(Upload("saves/a.bin", std::string(200'000, 'n')), Status(400));
  }
  EXPECT_TRUE(engine::io::ReadFile(files + "/saves/a.bin") == bytes);

  LinkOutOfTheDataFolder();
  for (const std::string& name : {std::string("../secret.txt"), std::string("link/secret.txt"),
                                  std::string("saves"), std::string(), folder / "data/secret.txt"}) {
    EXPECT_THAT(Upload(name, "x"), Status(400)) << name;
  }
  EXPECT_EQ(engine::io::ReadFile(folder / "data/secret.txt"), "secret");
  EXPECT_THAT(Ask("POST /upload", "", "plain"), Status(400));
}

TEST_F(ConsoleServerThreaded, AnUploadedArchiveGoesToTheUnzipAction) {
  EXPECT_THAT(Upload("a.ZIP", "x"), EndsWith("unzip callback not registered"));
  server->AddCustomAction("unzip", [&](const std::string& given) {
    return given.ends_with("/a.zip," + files) ? "True" : "False";
  });
  EXPECT_THAT(Upload("a.zip", "x"), EndsWith("Received successfully: a.zip"));
  EXPECT_THAT(Upload("b.zip", "x"), AllOf(Status(400), EndsWith("unzip failed")));
  EXPECT_EQ(log.Count("--->"), 2);
}

TEST_F(ConsoleServerThreaded, OtherSitesAreRefused) {
  for (const char* header :
       {"Sec-Fetch-Site: cross-site\r\n", "Sec-Fetch-Site: same-site\r\n", "Origin: null\r\n",
        "Origin: http://app:12\r\n", "Referer: http://evil/http://app:1/\r\n"}) {
    EXPECT_THAT(Ask("GET /console/run?command=cp", header), Status(403)) << header;
  }
  EXPECT_EQ(console.Output(), "");
  EXPECT_THAT(
      Ask("GET /", "Origin: http://app:1\r\nReferer: http://app:1/a\r\nSec-Fetch-Site: same-origin\r\n"),
      Status(200));
}

TEST_F(ConsoleServerThreaded, NeitherRubbishNorAFailingCommandStopsIt) {
  for (const std::string& bytes :
       {test::SampleBytes(5000), std::string("GET\r\n\r\n"), "GET /" + std::string(100'000, 'a'),
        std::string("POST /upload HTTP/1.1\r\nContent-Length: 99\r\n\r\nshort")}) {
    Await(std::async(std::launch::async, Exchange, server->Port(), bytes, kLoopback));
  }
  console.RegisterCommand("fail", "", [](const auto&) { throw engine::Error("it broke"); });
  EXPECT_THAT(Ask("GET /console/run?command=fail"), AllOf(Status(500), EndsWith("it broke")));
  EXPECT_EQ(log.Count("it broke"), 1);
  EXPECT_THAT(Ask("GET /"), Status(200));
}

TEST_F(ConsoleServerThreaded, StoppingNeverWaitsForARequest) {
  bool ran = false;
  console.RegisterCommand("late", "", [&](const auto&) { ran = true; });
  console.RegisterCommand("stop", "", [&](const auto&) { server->Stop(); });
  const auto beginWaiting = [&] {
    console.RecordCommand("");
    auto request = Begin("GET /console/run?command=late");
    test::BlockUntil([&] { return console.PreviousCommand(0) == "late"; });
    return request;
  };

  auto waiting = beginWaiting();
  server->Stop();
  Await(std::move(waiting));
  EXPECT_FALSE(ran);

  server->StartServer(0, true);
  Ask("GET /console/run?command=stop");
  EXPECT_FALSE(server->isRunning());

  server->StartServer(0, true);
  waiting = beginWaiting();
  Restart();
  EXPECT_FALSE(ran);
}

TEST_F(ConsoleServerThreaded, APortInUseIsALoggedError) {
  const auto status = [&] { return server->GetComponentInChildren<engine::Text>(); };
  EXPECT_EQ(status()->text(), "Console Server ：Running");
  server->Stop();
  Step();
  EXPECT_FALSE(status());

  const engine::net::HttpListener squatter({}, nullptr);
  server->StartServer(squatter.port(), true);
  EXPECT_TRUE(log.Has(engine::LogType::Error, "Cannot listen on port"));
  EXPECT_EQ(status()->text(), "Console Server ：Stopped");
}

TEST_F(ConsoleServerThreaded, ListensOnlyOnTheAddressOfItsSettings) {
  server->Stop();
  Servers().consoleAddress = "127.0.0.2";
  server->StartServer(0, true);
  const auto askAt = [&](const char* host) {
    return Await(std::async(std::launch::async, Exchange, server->Port(),
                            "GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", host));
  };
  EXPECT_THAT(askAt("127.0.0.2"), Status(200));
  EXPECT_EQ(askAt("127.0.0.1"), "");
}

using DispatcherThreaded = test::EngineTest;

TEST_F(DispatcherThreaded, RunsActionsOnTheMainThreadInOrderWhileOneExists) {
  std::vector<int> ran;
  const auto note = [&, main = std::this_thread::get_id()](int number) {
    return [&ran, main, number] { ran.push_back(std::this_thread::get_id() == main ? number : -1); };
  };
  Dispatcher::Invoke(note(0));
  EXPECT_TRUE(log.Has("No Dispatcher exists in the scene. Actions will not be invoked!"));

  Spawn<Dispatcher>();
  EXPECT_FALSE(Spawn<Dispatcher>());
  Dispatcher::InvokeAsync(note(1));
  Await(std::async(std::launch::async, [&] {
    Dispatcher::InvokeAsync(note(2));
    Dispatcher::Invoke(note(3));
  }));
  EXPECT_THAT(ran, testing::ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace playpen
