#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/addresses.h"
#include "engine/net/http_client.h"
#include "engine/net/http_listener.h"
#include "engine/net/request_reader.h"
#include "engine/net/url.h"
#include "support/folders.h"
#include "support/loopback_socket.h"
#include "support/raw_connection.h"
#include "support/sample_bytes.h"

namespace engine::net {
namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Url, EscapesRoundTripAndMalformedOnesAreKept) {
  EXPECT_EQ(EscapeUrl("a b/图&~"), "a%20b%2F%E5%9B%BE%26~");
  EXPECT_EQ(UnescapeUrl("a%20b%2f%E5%9B%BE+%26"), "a b/图+&");
  EXPECT_EQ(UnescapeUrl("a+%zz%4g%-1%4", true), "a %zz%4g%-1%4");
}

TEST(Url, OnlyTlsAndRealLoopbackAreTamperProof) {
  for (const char* url : {"https://example.com/a b", "HTTPS://example.com", "http://localhost:80/",
                          "http://[::1]/", "http://127.9.0.1:5"}) {
    EXPECT_TRUE(IsTamperProofUrl(url)) << url;
  }
  for (const char* url :
       {"http://example.com/https://", "http://127.0.0.1.example.com/", "http://localhost@example.com",
        "http://example.com#@localhost", "http://10.0.0.1", "ftp://localhost/", "localhost", ""}) {
    EXPECT_FALSE(IsTamperProofUrl(url)) << url;
  }
}

TEST(Url, OnlyAnAddressOrLocalhostNamesTheMachineItself) {
  for (const std::string host : {"127.0.0.1", "LocalHost:80", "[::1]:5", "10.0.0.2"}) {
    EXPECT_TRUE(IsNumericOrLocalHost(host)) << host;
  }
  for (const std::string& host : {"127.0.0.1\0.evil.example"s, "localhost\0:80"s, "[::1\0]"s, "127.0.0.1 a"s,
                                  "127.0.0.1:80, evil.example"s, "evil.example"s, ""s}) {
    EXPECT_FALSE(IsNumericOrLocalHost(host)) << testing::PrintToString(host);
  }
}

TEST(Http, RangesAreReadStrictly) {
  EXPECT_EQ(ParseRange("bytes=2-", 10), (ByteRange{2, 9, 10}));
  EXPECT_EQ(ParseRange("bytes=2-99", 10), (ByteRange{2, 9, 10}));
  EXPECT_EQ(ParseRange("bytes=-3", 10), (ByteRange{7, 9, 10}));
  EXPECT_EQ(FormatContentRange(*ParseRange("bytes=10-", 10)), "bytes */10");
  for (const char* bad :
       {"", "bytes=-", "bytes=5-2", "bytes=0-1,3-4", "lines=1-2", "bytes=99999999999999999999-"}) {
    EXPECT_EQ(ParseRange(bad, 10), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseContentRange("bytes 5-9/10"), (ByteRange{5, 9, 10}));
  for (const char* bad : {"", "bytes */10", "bytes 5-10/10", "bytes 5-4/10", "bytes -5-9/10"}) {
    EXPECT_EQ(ParseContentRange(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(FormatHttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
}

// However the network cuts a request into pieces, it is read the same.
TEST(RequestReader, AHeadAndChunksCutAnywhereReadTheSame) {
  const std::string head = "POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (size_t cut = 0; cut < head.size(); ++cut) EXPECT_EQ(FindHeadEnd(head.substr(0, cut)), 0u) << cut;
  EXPECT_EQ(FindHeadEnd(head + "GET"), head.size());

  const std::string body = "3;x=y\r\nabc\r\n2\r\nde\r\n0\r\nT: t\r\n\r\n";
  for (size_t cut = 0; cut <= body.size(); ++cut) {
    ChunkedBody chunks(100);
    std::string data;
    const auto take = [&](std::string_view piece) { data += piece; };
    std::string pending = body.substr(0, cut);
    pending.erase(0, chunks.Read(pending, take));
    EXPECT_EQ(chunks.isDone(), cut == body.size()) << cut;
    pending += body.substr(cut) + "GET";
    pending.erase(0, chunks.Read(pending, take));
    EXPECT_TRUE(chunks.isDone() && pending == "GET" && data == "abcde") << cut << " " << data;
  }
}

TEST(Addresses, LoopbackIsListedAndLeadsNowhere) {
  EXPECT_THAT(LocalAddresses(), testing::Contains(testing::FieldsAre("127.0.0.1", false, false)));
}

class HttpListenerThreaded : public testing::Test {
 protected:
  std::pair<int, std::string> Ask(const std::string& target, HttpRequest request = {}) {
    std::pair<int, std::string> answer;
    request.url = "http://127.0.0.1:" + std::to_string(listener->port()) + target;
    const auto onHead = [&](const HttpHead& head) {
      answer.first = head.status;
      return true;
    };
    Fetch(request, StopSignal(), onHead, [&](std::string_view block) { answer.second += block; });
    return answer;
  }

  std::unique_ptr<HttpListener> listener;
};

TEST_F(HttpListenerThreaded, HandsOverTheWholeRequestUnescaped) {
  listener = std::make_unique<HttpListener>(HttpListener::Options{}, [](const IncomingRequest& in) {
    return HttpReply::Text(in.method + in.path + in.query["q"] + in.headers["x-a"] + in.peerAddress +
                           in.body);
  });
  const std::string body = test::SampleBytes(300'000);
  const auto answer =
      Ask("/a%20b+%00?q=1%2B1+%2520", {.method = "POST", .headers = {{"X-A", "|"}}, .body = body});
  EXPECT_TRUE(answer.second == "POST/a b+\0"s + "1+1 %20|127.0.0.1" + body) << answer.second.substr(0, 40);
}

TEST_F(HttpListenerThreaded, ListensOnOnePortOfEachAddressAndKeepsHeadersThatComeTwice) {
  const auto serve = [](const IncomingRequest& in) {
    return HttpReply::Text(
        fmt::format("{} {} {}", in.peerAddress, in.headers.Count("X-A"), in.headers["X-A"]));
  };
  if (!test::HasIPv6Loopback()) GTEST_SKIP() << "This machine has no IPv6 loopback";
  listener = std::make_unique<HttpListener>(HttpListener::Options{.addresses = {"127.0.0.1", "::1"}}, serve);
  for (const char* address : {"127.0.0.1", "::1"}) {
    test::RawConnection connection(listener->port(), address);
    connection.Send("GET / HTTP/1.1\r\nHost: h\r\nX-A: a\r\nx-a: b\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(connection.ReadAll(), testing::EndsWith(address + " 2 a"s));
  }
  EXPECT_THROW(HttpListener({.addresses = {"::1", "a.example"}}, serve), std::runtime_error);
}

TEST_F(HttpListenerThreaded, OutlivesFailuresAndRefusals) {
  const test::TemporaryFolder folder;
  folder.Write("file", "bytes");
  const auto screen = [](const IncomingRequest& in) {
    return in.path == "/secret" ? std::optional(HttpReply{kForbidden}) : std::nullopt;
  };
  const auto serve = [&](const IncomingRequest& in) {
    // Not every exception is a std::exception.
    if (in.path == "/odd") throw in.path.size();
    return HttpReply::File(folder.path() + in.path, "");
  };
  listener =
      std::make_unique<HttpListener>(HttpListener::Options{.bodyMemoryLimit = 4, .screen = screen}, serve);

  EXPECT_EQ(Ask("/absent").first, kInternalServerError);
  EXPECT_EQ(Ask("/odd").first, kInternalServerError);
  EXPECT_EQ(Ask("/secret").first, kForbidden);
  EXPECT_EQ(Ask("/file", {.method = "POST", .body = "12345"}).first, kContentTooLarge);
  test::RawConnection chunked(listener->port());
  chunked.Send(
      "POST /file HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
      "3\r\n123\r\n3\r\n456\r\n0\r\n\r\n");
  EXPECT_THAT(chunked.ReadAll(), testing::StartsWith("HTTP/1.1 413"));
  EXPECT_EQ(Ask("/file"), std::pair(200, "bytes"s));
  EXPECT_EQ(Ask("/file", {.method = "HEAD"}), std::pair(200, ""s));
  EXPECT_THROW(HttpListener({.port = listener->port()}, serve), std::runtime_error);
}

TEST_F(HttpListenerThreaded, ReadsChunksAndRequestsThatFollowEachOther) {
  listener = std::make_unique<HttpListener>(HttpListener::Options{}, [](const IncomingRequest& in) {
    return HttpReply::Text(fmt::format("[{} {} {}]", in.path, in.headers["X-A"], in.body));
  });
  test::RawConnection connection(listener->port());
  // Two Connection lines are one list, which asks to close.
  connection.Send(
      "\r\nPOST /1 HTTP/1.1\r\nHost: a\r\nX-A: b c \r\nTransfer-Encoding: chunked\r\n\r\n"
      "3;name=\"a value\"\r\nabc\r\n2 ; x\r\nde\r\n0\r\nTrailer: t\r\n\r\n"
      "GET /2 HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\nfg"
      "HEAD /3 HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /4 HTTP/1.1\r\nHost: a\r\nConnection: keep-alive\r\nConnection: close\r\n\r\n"
      "GET /5 HTTP/1.1\r\nHost: a\r\n\r\n");
  const auto answer = connection.ReadAllWithin(std::chrono::seconds(5));
  ASSERT_TRUE(answer) << "The connection stays open after it was asked to close";
  EXPECT_THAT(*answer, testing::ContainsRegex("200 OK.*\\[/1 b c abcde\\]"
                                              ".*200 OK.*\\[/2  fg\\]"
                                              ".*200 OK.*Content-Length: 6\r\n\r\n"
                                              "HTTP.*200 OK.*Connection: close\r\n.*\\[/4  \\]$"));
}

/// Bytes that a slow client sends at once, and then a piece of them at a time.
struct Trickle {
  std::string first;
  std::string piece;
  Clock::duration bound;  ///< Within which the listener must have had all of it.
  std::unique_ptr<test::RawConnection> connection;
  std::optional<std::string> answer;
  Clock::duration took{};
};

// A request has its time from the moment its connection is taken, or the answer before it has gone; neither
// silence nor a byte now and then earns it more, and none of that time is the answer's.
TEST_F(HttpListenerThreaded, ARequestMustComeWholeWithinItsTimeHoweverItTrickles) {
  // Long enough that a busy machine cannot keep a trickle from its first bytes for so long.
  constexpr auto kHeadTime = 1s;
  constexpr auto kRequestTime = 2s;
  constexpr auto kPatience = 20s;
  // Far more than the sockets hold on the way, so that it is still being sent when the time has passed.
  const std::string large(32 << 20, 'a');
  listener = std::make_unique<HttpListener>(
      HttpListener::Options{
          .connectionLimit = 64, .firstBytesTime = 0s, .headTime = kHeadTime, .requestTime = kRequestTime},
      [&](const IncomingRequest& in) { return HttpReply::Text(in.path == "/large" ? large : in.path); });
  const auto start = Clock::now();
  test::RawConnection silent(listener->port());
  test::RawConnection keptAlive(listener->port());
  keptAlive.Send("GET /kept HTTP/1.1\r\nHost: a\r\n\r\n");
  ASSERT_THAT(keptAlive.ReadUntil("/kept"), testing::EndsWith("/kept"));
  const auto answered = Clock::now();
  // Takes its answer only once the requests' time has passed.
  test::RawConnection slowReader(listener->port());
  slowReader.Send("GET /large HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");

  std::vector<Trickle> trickles;
  trickles.push_back({"GET /head HTTP/1.1\r\n", "X: y\r\n", kHeadTime});
  trickles.push_back(
      {"POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\nx\r\n", kRequestTime});
  for (int i = 0; i < 32; ++i)
    trickles.push_back({"POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 100000\r\n\r\n", "x", kRequestTime});
  for (Trickle& trickle : trickles) {
    trickle.connection = std::make_unique<test::RawConnection>(listener->port());
    trickle.connection->Send(trickle.first);
  }
  const auto isAnswered = [](const Trickle& trickle) { return trickle.answer.has_value(); };
  while (!std::ranges::all_of(trickles, isAnswered) && Clock::now() < start + kPatience) {
    for (Trickle& trickle : trickles) {
      if (trickle.answer) continue;
      if (trickle.connection->HasSomethingToRead()) {
        trickle.took = Clock::now() - start;
        trickle.answer = trickle.connection->ReadAll();
      } else {
        trickle.connection->Send(trickle.piece);
      }
    }
    std::this_thread::sleep_for(20ms);  // The pace of the trickle.
  }
  for (const Trickle& trickle : trickles) {
    ASSERT_TRUE(trickle.answer) << trickle.first << "is not refused while it trickles";
    EXPECT_THAT(*trickle.answer, testing::StartsWith("HTTP/1.1 408")) << trickle.first;
    EXPECT_GE(trickle.took, trickle.bound) << trickle.first;
  }

  // Closed without a word, since nothing of a request has come.
  EXPECT_EQ(silent.ReadAllWithin(kPatience), "");
  EXPECT_GE(Clock::now() - start, kHeadTime);
  const auto kept = keptAlive.ReadAllWithin(kPatience);
  EXPECT_THAT(kept, testing::Optional(testing::EndsWith("/kept")));
  EXPECT_GE(Clock::now() - answered, kHeadTime);
  EXPECT_TRUE(slowReader.ReadAll().ends_with(large));
}

// Chunks are counted as they come, and may fill the budget as far as a body of a given length.
TEST_F(HttpListenerThreaded, ChunksFitTheBudgetAsFarAsABodyOfAGivenLength) {
  listener = std::make_unique<HttpListener>(
      HttpListener::Options{.bodyMemoryLimit = 1000},
      [](const IncomingRequest& in) { return HttpReply::Text(std::to_string(in.body.size())); });
  const auto post = [&](size_t bytes, bool isChunked) {
    std::string request = "POST / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n";
    if (isChunked) {
      request += "Transfer-Encoding: chunked\r\n\r\n";
      for (size_t sent = 0; sent < bytes; sent += 100) {
        const size_t count = std::min<size_t>(100, bytes - sent);
        request += fmt::format("{:x}\r\n{}\r\n", count, std::string(count, 'a'));
      }
      request += "0\r\n\r\n";
    } else {
      request += fmt::format("Content-Length: {}\r\n\r\n{}", bytes, std::string(bytes, 'a'));
    }
    test::RawConnection connection(listener->port());
    connection.Send(request);
    const std::string answer = connection.ReadAll();
    return answer.substr(0, answer.find("\r\n")) + " " + answer.substr(answer.rfind('\n') + 1);
  };
  for (const bool isChunked : {false, true}) {
    EXPECT_EQ(post(900, isChunked), "HTTP/1.1 200 OK 900") << isChunked;
    EXPECT_EQ(post(1000, isChunked), "HTTP/1.1 200 OK 1000") << isChunked;
    EXPECT_THAT(post(1001, isChunked), testing::StartsWith("HTTP/1.1 413")) << isChunked;
  }
}

/// A POST that gives its length and waits to be told to send its body.
std::string PostHeaders(size_t bytes) {
  return fmt::format("POST /a HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\nExpect: 100-continue\r\n\r\n",
                     bytes);
}

/// Lets this process hold as many descriptors as a test asks, as far as its hard limit allows.
class DescriptorRoom {
 public:
  explicit DescriptorRoom(size_t wanted) {
    getrlimit(RLIMIT_NOFILE, &m_before);
    rlimit raised = m_before;
    raised.rlim_cur = std::max(m_before.rlim_cur, std::min<rlim_t>(wanted + kSpare, m_before.rlim_max));
    setrlimit(RLIMIT_NOFILE, &raised);
    m_granted = std::min<size_t>(wanted, raised.rlim_cur - std::min(raised.rlim_cur, kSpare));
  }
  ~DescriptorRoom() { setrlimit(RLIMIT_NOFILE, &m_before); }
  DescriptorRoom(const DescriptorRoom&) = delete;
  DescriptorRoom& operator=(const DescriptorRoom&) = delete;

  /// Of those asked for.
  size_t granted() const { return m_granted; }

 private:
  /// For the listener, the test's runner and whatever else the process has open.
  static constexpr rlim_t kSpare = 256;
  rlimit m_before{};
  size_t m_granted = 0;
};

TEST_F(HttpListenerThreaded, AllBodiesTogetherStayWithinOneBudgetOfWhatTheyHaveBrought) {
  constexpr size_t kMebibyte = 1024 * 1024;
  ASSERT_EQ(HttpListener::Options().bodyMemoryLimit, 64 * kMebibyte);
  listener = std::make_unique<HttpListener>(HttpListener::Options{}, [](const IncomingRequest& in) {
    return HttpReply::Text(std::to_string(in.body.size()));
  });
  const auto askToPost = [&](size_t bytes) {
    test::RawConnection second(listener->port());
    second.Send(PostHeaders(bytes));
    return second.ReadUntil("\r\n\r\n");
  };

  // One that has said its length and stalls holds no room for it.
  test::RawConnection stalled(listener->port());
  stalled.Send(PostHeaders(64 * kMebibyte));
  ASSERT_THAT(stalled.ReadUntil("\r\n\r\n"), testing::StartsWith("HTTP/1.1 100 Continue"));
  stalled.Send("a");
  const std::string small = test::SampleBytes(10'000);
  EXPECT_EQ(Ask("/a", {.method = "POST", .body = small}), std::pair(200, "10000"s));
  stalled.EndSending();

  // One that has brought most of its body holds that.
  test::RawConnection first(listener->port());
  first.Send(PostHeaders(40 * kMebibyte));
  ASSERT_THAT(first.ReadUntil("\r\n\r\n"), testing::StartsWith("HTTP/1.1 100 Continue"));
  first.Send(std::string(40 * kMebibyte - 1, 'a'));
  // Refused as soon as it says how long it is, with nothing sent, once the listener has read that much.
  const auto deadline = Clock::now() + 60s;
  while (!askToPost(30 * kMebibyte).starts_with("HTTP/1.1 413") && Clock::now() < deadline) {
  }
  EXPECT_THAT(askToPost(30 * kMebibyte), testing::StartsWith("HTTP/1.1 413"));

  first.Send("a");
  EXPECT_THAT(first.ReadUntil("41943040"), testing::EndsWith("\r\n\r\n41943040"));
  EXPECT_THAT(askToPost(30 * kMebibyte), testing::StartsWith("HTTP/1.1 100 Continue"));
  EXPECT_THAT(askToPost(65 * kMebibyte), testing::StartsWith("HTTP/1.1 413"));
}

// The sockets that the listener holds are taken from those of the app, and a few clients that do nothing, or
// as good as nothing, could otherwise hold them all.
TEST_F(HttpListenerThreaded, ANewClientIsAnsweredAtOnceWhateverTheOthersHold) {
  constexpr size_t kIdle = 1000;
  constexpr unsigned kSlots = 32;
  constexpr auto kPatience = 20s;
  ASSERT_EQ(HttpListener::Options().connectionLimit, kSlots);
  // With the listener's own times, which let none of these end by itself meanwhile; silent clients are let in
  // at once, so that the listener itself must put them last.
  listener = std::make_unique<HttpListener>(
      HttpListener::Options{.firstBytesTime = 0s}, [](const IncomingRequest& in) {
        return HttpReply::Text(fmt::format("{} {}", in.path, in.body.size()));
      });
  const DescriptorRoom room(kIdle + kSlots + 8);
  const size_t idle = room.granted() - kSlots - 8;
  if (idle < kIdle) RecordProperty("IdleConnections", std::to_string(idle));
  ASSERT_GT(idle, 4 * kSlots) << "The descriptor limit is too low for this test";

  const auto askAnew = [&](const std::string& path) {
    const auto start = Clock::now();
    test::RawConnection client(listener->port());
    client.Send("GET " + path + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    const auto answer = client.ReadAllWithin(kPatience);
    RecordProperty(path.substr(1) + "Milliseconds", static_cast<int>((Clock::now() - start) / 1ms));
    return answer.value_or("no answer");
  };
  const auto isAnswer = [](const std::string& path) {
    return testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith(path + " 0"));
  };

  // An upload that goes on while they come does not give way to them.
  const std::string body = test::SampleBytes(10'000'000);
  test::RawConnection upload(listener->port());
  upload.Send(fmt::format("POST /upload HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n", body.size()));
  upload.Send(std::string_view(body).substr(0, body.size() / 2));
  std::vector<std::unique_ptr<test::RawConnection>> held;
  for (size_t i = 0; i < idle; ++i) held.push_back(std::make_unique<test::RawConnection>(listener->port()));
  upload.Send(std::string_view(body).substr(body.size() / 2));
  EXPECT_THAT(upload.ReadUntil("/upload 10000000"), testing::EndsWith("/upload 10000000"));
  EXPECT_THAT(askAnew("/afterIdle"), isAnswer("/afterIdle"));

  // Uploads that have said their length and bring a byte of their body now and then.
  for (unsigned i = 0; i < kSlots; ++i) {
    held.push_back(std::make_unique<test::RawConnection>(listener->port()));
    held.back()->Send("POST /trickle HTTP/1.1\r\nHost: a\r\nContent-Length: 100000\r\n\r\nx");
  }
  EXPECT_THAT(askAnew("/afterTrickles"), isAnswer("/afterTrickles"));
}

// A client's request may come a moment after its connection: until it has, the client has not been silent,
// and a crowd that comes meanwhile does not take its place.
TEST_F(HttpListenerThreaded, ANewClientKeepsItsPlaceUntilItsFirstBytesHaveCome) {
  constexpr unsigned kSlots = 4;
  constexpr auto kPatience = 20s;
  std::mutex mutex;
  std::condition_variable changed;
  unsigned heads = 0;
  const auto screen = [&](const IncomingRequest&) {
    const std::lock_guard lock(mutex);
    ++heads;
    changed.notify_all();
    return std::optional<HttpReply>();
  };
  listener =
      std::make_unique<HttpListener>(HttpListener::Options{.connectionLimit = kSlots, .screen = screen},
                                     [](const IncomingRequest& in) { return HttpReply::Text(in.path); });
  const auto awaitHeads = [&](unsigned count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kPatience, [&] { return heads >= count; });
  };
  // Uploads that have begun and stall, which outrank a client that has sent nothing.
  std::vector<std::unique_ptr<test::RawConnection>> uploads;
  const auto upload = [&] {
    uploads.push_back(std::make_unique<test::RawConnection>(listener->port()));
    uploads.back()->Send("POST /upload HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\n\r\n");
  };
  for (unsigned i = 0; i < kSlots; ++i) upload();
  ASSERT_TRUE(awaitHeads(kSlots));

  test::RawConnection client(listener->port());
  upload();
  ASSERT_TRUE(awaitHeads(kSlots + 1));
  client.Send("GET /client HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(
      client.ReadAllWithin(kPatience),
      testing::Optional(testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("/client"))));
}

}  // namespace
}  // namespace engine::net
