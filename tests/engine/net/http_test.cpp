#include <fmt/core.h>
#include <gmock/gmock.h>

#include <mutex>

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
        fmt::format("{} {} {}", in.peerAddress, in.headers.Count("Host"), in.headers["Host"]));
  };
  if (!test::HasIPv6Loopback()) GTEST_SKIP() << "This machine has no IPv6 loopback";
  listener = std::make_unique<HttpListener>(HttpListener::Options{.addresses = {"127.0.0.1", "::1"}}, serve);
  for (const char* address : {"127.0.0.1", "::1"}) {
    test::RawConnection connection(listener->port(), address);
    connection.Send("GET / HTTP/1.1\r\nHost: a\r\nhost: b\r\nConnection: close\r\n\r\n");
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

TEST_F(HttpListenerThreaded, ReadsChunksFoldedFieldsAndRequestsThatFollowEachOther) {
  listener = std::make_unique<HttpListener>(HttpListener::Options{}, [](const IncomingRequest& in) {
    return HttpReply::Text(fmt::format("[{} {} {}]", in.path, in.headers["X-A"], in.body));
  });
  test::RawConnection connection(listener->port());
  connection.Send(
      "\r\nPOST /1 HTTP/1.1\r\nHost: a\r\nX-A: b\r\n\t c \r\nTransfer-Encoding: chunked\r\n\r\n"
      "3;name=\"a value\"\r\nabc\r\n2 ; x\r\nde\r\n0\r\nTrailer: t\r\n\r\n"
      "GET /2 HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\nfg"
      "HEAD /3 HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /4 HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"
      "GET /5 HTTP/1.1\r\nHost: a\r\n\r\n");
  const auto answer = connection.ReadAllWithin(std::chrono::seconds(5));
  ASSERT_TRUE(answer) << "The connection stays open after it was asked to close";
  EXPECT_THAT(*answer, testing::ContainsRegex("200 OK.*\\[/1 b c abcde\\]"
                                              ".*200 OK.*\\[/2  fg\\]"
                                              ".*200 OK.*Content-Length: 6\r\n\r\n"
                                              "HTTP.*200 OK.*Connection: close\r\n.*\\[/4  \\]$"));
}

// Each piece comes well within the idle time, but the head as a whole does not.
TEST_F(HttpListenerThreaded, AHeadMustComeWholeWithinItsTimeHoweverSlowlyItTrickles) {
  listener =
      std::make_unique<HttpListener>(HttpListener::Options{.headTime = std::chrono::seconds(1)},
                                     [](const IncomingRequest& in) { return HttpReply::Text(in.path); });
  test::RawConnection idle(listener->port());
  test::RawConnection slow(listener->port());
  slow.Send("GET /slow HTTP/1.1\r\n");
  std::optional<std::string> answer;
  for (int field = 0; field < 80 && !answer; ++field) {
    slow.Send("X: y\r\n");
    answer = slow.ReadAllWithin(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(answer) << "A head that never ends holds its connection";
  EXPECT_THAT(*answer, testing::StartsWith("HTTP/1.1 408"));

  // A connection that waits before it asks has sent no head yet.
  idle.Send("GET /idle HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(idle.ReadAll(),
              testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("/idle")));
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

TEST_F(HttpListenerThreaded, AllBodiesTogetherStayWithinOneBudget) {
  constexpr size_t kMebibyte = 1024 * 1024;
  ASSERT_EQ(HttpListener::Options().bodyMemoryLimit, 64 * kMebibyte);
  listener = std::make_unique<HttpListener>(HttpListener::Options{}, [](const IncomingRequest& in) {
    return HttpReply::Text(std::to_string(in.body.size()));
  });
  test::RawConnection first(listener->port());
  first.Send(PostHeaders(40 * kMebibyte));
  ASSERT_THAT(first.ReadUntil("\r\n\r\n"), testing::StartsWith("HTTP/1.1 100 Continue"));

  // Refused as soon as it says how long it is, with nothing sent.
  const auto askToPost = [&](size_t bytes) {
    test::RawConnection second(listener->port());
    second.Send(PostHeaders(bytes));
    return second.ReadUntil("\r\n\r\n");
  };
  EXPECT_THAT(askToPost(30 * kMebibyte), testing::StartsWith("HTTP/1.1 413"));

  first.Send(std::string(40 * kMebibyte, 'a'));
  EXPECT_THAT(first.ReadUntil("41943040"), testing::EndsWith("\r\n\r\n41943040"));
  EXPECT_THAT(askToPost(30 * kMebibyte), testing::StartsWith("HTTP/1.1 100 Continue"));
  EXPECT_THAT(askToPost(65 * kMebibyte), testing::StartsWith("HTTP/1.1 413"));
}

// The sockets that the listener holds are taken from those of the app.
TEST_F(HttpListenerThreaded, ClientsPastTheConnectionLimitWaitTheirTurn) {
  listener = std::make_unique<HttpListener>(
      HttpListener::Options{}, [](const IncomingRequest& in) { return HttpReply::Text(in.path); });
  std::vector<std::unique_ptr<test::RawConnection>> held;
  for (unsigned i = 0; i < HttpListener::Options().connectionLimit; ++i)
    held.push_back(std::make_unique<test::RawConnection>(listener->port()));
  test::RawConnection late(listener->port());
  late.Send("GET /late HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");

  // Each answer takes the listener round its loop, in which it would have taken the late one.
  for (const char* path : {"/1", "/2", "/3"}) {
    held.back()->Send(fmt::format("GET {} HTTP/1.1\r\nHost: a\r\n\r\n", path));
    EXPECT_THAT(held.back()->ReadUntil(path), testing::EndsWith(path));
  }
  EXPECT_FALSE(late.HasSomethingToRead());
  held.front().reset();
  EXPECT_THAT(late.ReadAll(),
              testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("/late")));
}

}  // namespace
}  // namespace engine::net
