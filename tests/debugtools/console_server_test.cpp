#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <future>

#include "console_fixture.h"
#include "debugtools/console/dispatcher.h"
#include "engine/canvas/text.h"
#include "engine/net/http_listener.h"
#include "support/loopback_socket.h"
#include "support/raw_connection.h"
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
  test::RawConnection connection(port, host);
  connection.Send(bytes);
  connection.EndSending();
  return connection.ReadAll();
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
        fmt::format("{} HTTP/1.1\r\nHost: {}\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", request,
                    Host(), body.size(), headers, body),
        kLoopback);
  }

  std::string Ask(std::string_view request, std::string_view headers = "", std::string_view body = "") {
    return Await(Begin(request, headers, body));
  }

  /// The name by which a page on the device itself reaches the console.
  std::string Host() const { return fmt::format("127.0.0.1:{}", server->Port()); }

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

  // Past what the console holds in memory, before a byte of it is sent.
  const auto askToUpload = [&](size_t bytes) {
    auto connection = std::make_unique<test::RawConnection>(server->Port());
    connection->Send(
        fmt::format("POST /upload HTTP/1.1\r\nHost: {}\r\nContent-Length: {}\r\nExpect: 100-continue\r\n\r\n",
                    Host(), bytes));
    return connection;
  };
  EXPECT_THAT(askToUpload(65 << 20)->ReadUntil("\r\n\r\n"), Status(413));
  // One that only says it is as large as all the console holds, and stalls, keeps no other from it.
  const auto stalled = askToUpload(64 << 20);
  EXPECT_THAT(stalled->ReadUntil("\r\n\r\n"), Status(100));
  EXPECT_THAT(Upload("small.bin", test::SampleBytes(10'000)), EndsWith("Received successfully: small.bin"));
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
  const std::string origin = "http://" + Host();
  for (const std::string& header :
       {std::string("Sec-Fetch-Site: cross-site\r\n"), std::string("Sec-Fetch-Site: same-site\r\n"),
        std::string("Origin: null\r\n"), "Origin: " + origin + "2\r\n",
        "Referer: http://evil/" + origin + "/\r\n"}) {
    EXPECT_THAT(Ask("GET /console/run?command=cp", header), Status(403)) << header;
  }
  EXPECT_EQ(console.Output(), "");
  EXPECT_THAT(
      Ask("GET /", fmt::format("Origin: {0}\r\nReferer: {0}/a\r\nSec-Fetch-Site: same-origin\r\n", origin)),
      Status(200));
}

// A page whose name has been pointed at the device is of the same site as far as the browser can tell.
TEST_F(ConsoleServerThreaded, AnswersOnlyTheDeviceAddressedByNumberOrAsLocalhost) {
  const auto askAs = [&](const std::string& host, const std::string& target) {
    const std::string hostLine = host.empty() ? "" : "Host: " + host + "\r\n";
    return Await(std::async(
        std::launch::async, Exchange, server->Port(),
        fmt::format("GET {0} HTTP/1.0\r\n{1}Origin: http://{2}\r\nSec-Fetch-Site: same-origin\r\n\r\n",
                    target, hostLine, host),
        kLoopback));
  };
  const std::string port = std::to_string(server->Port());
  const std::vector<std::string> names = {
      "evil.example:" + port,   "evil.example",   "127.0.0.1.evil.example:" + port,
      "localhost.evil.example", "0x7f.1:" + port, "127.0.0.1:" + port + ":1",
      "[::1:" + port,           "localhost:a",    "::1"};
  for (const std::string& host : names) {
    for (const char* target : {"/console/run?command=as%2520key%2520value", "/console/out", "/"}) {
      EXPECT_THAT(askAs(host, target),
                  AllOf(Status(421), HasSubstr("Content-Length: 0\r\n"), EndsWith("\r\n\r\n")))
          << host << target;
    }
  }
  // Whichever of two would be judged, in whichever order they come, and even when they agree.
  const std::string device = "127.0.0.1:" + port;
  using Hosts = std::pair<std::string, std::string>;
  for (const auto& [first, second] :
       {Hosts{"evil.example", device}, Hosts{device, "evil.example"}, Hosts{device, device}}) {
    const std::string request = fmt::format(
        "GET /console/run?command=as%2520key%2520value HTTP/1.1\r\nHost: {}\r\nHost: {}\r\nConnection: "
        "close\r\n\r\n",
        first, second);
    EXPECT_THAT(Await(std::async(std::launch::async, Exchange, server->Port(), request, kLoopback)),
                AllOf(Status(400), HasSubstr("Content-Length: 0\r\n"), EndsWith("\r\n\r\n")))
        << first << " " << second;
  }
  EXPECT_EQ(console.Output(), "");

  const std::vector<std::string> numbers = {"127.0.0.1:" + port, "LocalHost:" + port, "localhost",
                                            "[::1]:" + port,     "192.168.1.4",       "10.0.0.2:" + port};
  for (const std::string& host : numbers) {
    EXPECT_THAT(askAs(host, "/console/out"), Status(200)) << host;
  }
}

/// A request that the console must refuse whole, with what it is sent in the same breath.
struct Refusal {
  int status;
  std::string request;
};

class ConsoleRefusalsThreaded : public ConsoleServerThreaded {
 protected:
  ConsoleRefusalsThreaded() {
    console.RegisterCommand("ran", "", [this](const auto&) { ++ran; });
  }

  /// A request that would run the command, as a next one on the same connection.
  std::string Hidden() const {
    return fmt::format("GET /console/run?command=ran HTTP/1.1\r\nHost: {}\r\n\r\n", Host());
  }

  /// Each is answered with its status alone, and the connection closed; nothing runs, the next request
  /// sent with it included.
  void ExpectRefused(const std::vector<Refusal>& refusals) {
    for (const auto& [status, request] : refusals) {
      test::RawConnection connection(server->Port());
      connection.Send(request + Hidden());
      const auto answer = connection.ReadAllWithin(std::chrono::seconds(5));
      const std::string shown = testing::PrintToString(request.substr(0, 200));
      if (!answer) {
        ADD_FAILURE() << "The connection stays open after " << shown;
        continue;
      }
      EXPECT_THAT(*answer, AllOf(Status(status), HasSubstr("\r\nContent-Length: 0\r\n"),
                                 HasSubstr("\r\nConnection: close\r\n"), EndsWith("\r\n\r\n")))
          << shown;
      EXPECT_EQ(answer->find("HTTP/1.1", 1), answer->npos) << shown;
    }
    EXPECT_EQ(ran, 0);
    EXPECT_THAT(Ask("GET /console/run?command=ran"), Status(200));
    EXPECT_EQ(ran, 1);
  }

  std::atomic<int> ran = 0;
};

TEST_F(ConsoleRefusalsThreaded, ARequestWhoseLinesAreMalformedRunsNothing) {
  const std::string host = "Host: " + Host() + "\r\n";
  const std::string run = "GET /console/run?command=ran";
  const auto field = [&](std::string_view line) {
    return fmt::format("{} HTTP/1.1\r\n{}{}\r\n\r\n", run, host, line);
  };
  using namespace std::string_literals;
  ExpectRefused({
      {400, run + " HTTP/1.1\r\nHost : evil.example\r\n" + host + "\r\n"},
      {400, run + " HTTP/1.1\r\nHost\t: evil.example\r\n" + host + "\r\n"},
      {400, run + " HTTP/1.1\r\nHost: 127.0.0.1\0.evil.example\r\n\r\n"s},
      {400, field("X-A: b\0c"s)},
      {400, field("X-A\0: b"s)},
      {400, field("X-A: b\x01c")},
      {400, field("X-A: b\x7f")},
      {400, field("X-A: b\rc")},
      {400, field("X-A: b\nX-B: c")},
      {400, field("X(A): b")},
      {400, field(": b")},
      {400, field("X-A b")},
      {400, run + " HTTP/1.1\r\n X-A: b\r\n" + host + "\r\n"},
      {400, run + "\0 HTTP/1.1\r\n"s + host + "\r\n"},
      {400, run + "\r HTTP/1.1\r\n" + host + "\r\n"},
      {400, run + "\x01 HTTP/1.1\r\n" + host + "\r\n"},
      {400, "GET  /console/run?command=ran HTTP/1.1\r\n" + host + "\r\n"},
      {400, "GET\t/console/run?command=ran HTTP/1.1\r\n" + host + "\r\n"},
      {400, run + " HTTP/1.1 \r\n" + host + "\r\n"},
      {400, run + " HTTP/1.1\n" + host + "\r\n"},
      {400, run + " http/1.1\r\n" + host + "\r\n"},
      {400, "G@T /console/run?command=ran HTTP/1.1\r\n" + host + "\r\n"},
      {505, run + " HTTP/2.0\r\n" + host + "\r\n"},
      // A field folded onto a second line, whatever its name, and a request with no host.
      {400, run + " HTTP/1.1\r\nHost: evil.example\r\n " + Host() + "\r\n\r\n"},
      {400, run + " HTTP/1.1\r\n" + host + "\tevil.example\r\n\r\n"},
      {400, run + " HTTP/1.1\r\n" + host + "X-A: b\r\n c\r\n\r\n"},
      {400, run + " HTTP/1.1\r\n\r\n"},
      {400, run + " HTTP/1.0\r\n\r\n"},
  });
}

TEST_F(ConsoleRefusalsThreaded, ARequestWhoseBodyIsFramedInDoubtEndsItsConnection) {
  const auto post = [&](std::string_view fields, std::string_view body = "",
                        std::string_view version = "1.1") {
    return fmt::format("POST /console/out HTTP/{}\r\nHost: {}\r\n{}\r\n{}", version, Host(), fields, body);
  };
  const std::string hidden = Hidden();
  const std::string length = fmt::format("Content-Length: {}\r\n", hidden.size());
  const std::string chunked = "Transfer-Encoding: chunked\r\n";
  const std::string end = "0\r\n\r\n";
  using namespace std::string_literals;
  const std::string foreign = "POST /console/out HTTP/1.1\r\nHost: evil.example\r\n";
  ExpectRefused({
      {421, foreign + length + chunked + "\r\n" + end},
      {421, foreign + length + length + "\r\n"},
      {400, post(length + chunked, end)},
      {400, post(chunked + length, end)},
      {400, post("Content-Length: 0\r\n" + length)},
      {400, post(length + length)},
      {400, post("Content-Length: 0, 0\r\n")},
      {400, post("Content-Length: +0\r\n")},
      {400, post("Content-Length: -1\r\n")},
      {400, post("Content-Length: 0x0\r\n")},
      {400, post("Content-Length: 1 0\r\n")},
      {400, post("Content-Length:\r\n")},
      {400, post("Content-Length:\r\n " + std::to_string(hidden.size()) + "\r\n")},
      {400, post("Transfer-Encoding:\r\n chunked\r\n", end)},
      {400, post("Transfer-Encoding: chunked\r\n\t\r\n", end)},
      {413, post("Content-Length: 99999999999999999999999999\r\n")},
      {501, post("Transfer-Encoding: xchunked\r\n", end)},
      {501, post("Transfer-Encoding: chunked, identity\r\n", end)},
      {501, post("Transfer-Encoding: gzip, chunked\r\n", end)},
      {400, post("Transfer-Encoding: chunked, chunked\r\n", end)},
      {400, post(chunked + chunked, end)},
      {400, post(chunked, end, "1.0")},
      {400, post(chunked, "1;" + std::string(1 << 20, 'a') + "\r\nx\r\n" + end)},
      {400, post(chunked, "5x\r\nabcde\r\n" + end)},
      {400, post(chunked, "-5\r\nabcde\r\n" + end)},
      {400, post(chunked, "0x5\r\nabcde\r\n" + end)},
      {400, post(chunked, " 5\r\nabcde\r\n" + end)},
      {400, post(chunked, "5\nabcde\r\n" + end)},
      {400, post(chunked, "3\r\nabcde\r\n" + end)},
      {400, post(chunked, "5;a\x01\r\nabcde\r\n" + end)},
      {413, post(chunked, "ffffffffffffffffffff\r\nabcde\r\n" + end)},
      {400, post(chunked, "0\r\nX : y\r\n\r\n")},
      {400, post(chunked, "0\r\nX: \0\r\n\r\n"s)},
      {431, post(chunked, "0\r\nX: " + std::string(1 << 20, 'a') + "\r\n\r\n")},
  });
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
                            fmt::format("GET / HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n", host),
                            host));
  };
  EXPECT_THAT(askAt("127.0.0.2"), Status(200));
  EXPECT_EQ(askAt("127.0.0.1"), "");
}

TEST_F(ConsoleServerThreaded, AnswersOverIPv6AsOverIPv4) {
  if (!test::HasIPv6Loopback()) GTEST_SKIP() << "This machine has no IPv6 loopback";
  server->Stop();
  Servers().consoleAddress = "::1";
  server->StartServer(0, true);
  ASSERT_TRUE(server->isRunning());
  const auto askAs = [&](const std::string& host, const std::string& origin) {
    return Await(std::async(std::launch::async, Exchange, server->Port(),
                            fmt::format("GET /console/out HTTP/1.1\r\nHost: {}\r\nOrigin: {}\r\nConnection: "
                                        "close\r\n\r\n",
                                        host, origin),
                            "::1"));
  };
  const std::string device = fmt::format("[::1]:{}", server->Port());
  EXPECT_THAT(askAs(device, "http://" + device), Status(200));
  EXPECT_THAT(askAs("evil.example", "http://evil.example"), Status(421));
  EXPECT_THAT(askAs(device, "http://evil.example"), Status(403));
  EXPECT_EQ(Exchange(server->Port(), "GET / HTTP/1.1\r\n\r\n", kLoopback), "");
}

TEST(ConsoleAddresses, EveryInterfaceIsThoseOfBothFamilies) {
  using Addresses = std::vector<std::string>;
  const std::tuple<const char*, bool, Addresses> cases[] = {
      {"0.0.0.0", true, {"0.0.0.0", "::"}},
      {"0.0.0.0", false, {"0.0.0.0"}},
      {"127.0.0.1", true, {"127.0.0.1"}},
      {"::", true, {"::"}},
      {"::1", true, {"::1"}},
  };
  for (const auto& [configured, hasIPv6, expected] : cases) {
    EXPECT_EQ(ListeningAddresses(configured, hasIPv6), expected) << configured << " " << hasIPv6;
  }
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
