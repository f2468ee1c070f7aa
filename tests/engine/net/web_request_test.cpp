/*
 * Sends WebRequests to a local test server and checks the text, error and status they end with. A
 * test first queues or fixes the server's replies for a path, then builds a request, sets its
 * limits or permissions, and passes it to Finish, which steps the engine until the request is
 * done. The server's record of requests then shows what really went out, which matters where a
 * request must be refused before it is sent. Failures come in two kinds, an HTTP error status that
 * keeps its body and a broken exchange that leaves no text.
 */
#include "engine/net/web_request.h"

#include "engine/net/network.h"
#include "support/real_time.h"
#include "support/sample_bytes.h"
#include "support/test_server.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class WebRequestThreaded : public test::EngineTest {
 protected:
  // The Ref is taken by value because a coroutine copies its parameters into its frame; a
  // reference could dangle while the routine is suspended.
  static Routine Await(Ref<WebRequest> request) {
    request->Send();
    co_await request;
  }

  // Sends the request itself, so callers pass one that is set up but not yet sent. It hands the
  // same request back so that a check can follow in one expression.
  Ref<WebRequest> Finish(const Ref<WebRequest>& request) {
    test::StepUntilDone(Start(Await(request)));
    return request;
  }

  Ref<WebRequest> Get(const std::string& path) { return WebRequest::Get(server.Url(path)); }

  // GoogleTest builds a new fixture for each test, so every test starts with its own server and an
  // empty record of requests.
  test::TestServer server;
};

TEST_F(WebRequestThreaded, PostsItsBodyAndHeaders) {
  server.Serve("a b", "answer");
  auto request = WebRequest::Post(server.Url("a b?q=1"), "{}", "application/json");
  request->headers.Set("sign", "abc");
  EXPECT_EQ(Finish(request)->text(), "answer");
  // The lookup is in lower case, and the 6 is the length of "answer".
  EXPECT_EQ(request->responseHeaders()["content-length"], "6");

  const auto seen = server.Requests().at(0);
  EXPECT_EQ(seen.method + seen.query + seen.body + seen.headers["sign"], "POSTq=1{}abc");
  EXPECT_EQ(seen.headers["Content-Type"], "application/json");
}

TEST_F(WebRequestThreaded, TellsErrorStatusesFromBrokenExchanges) {
  // The replies after Serve are used up one per request, in this order, so the order of the
  // requests below matters. The first takes the 500, and the three plain ones in the loop take the
  // hang-up, the drop after 5 bytes and the redirect to a file.
  server.Serve("a", "0123456789")
      .FailWith(500, "why")
      .HangUp()
      .DropAfter(5)
      .RedirectTo("file:///etc/hostname");
  auto refused = Finish(Get("a"));
  EXPECT_TRUE(refused->isHttpError() && !refused->isNetworkError());
  EXPECT_EQ(refused->text(), "why");
  EXPECT_THAT(refused->error(), HasSubstr("500"));

  auto tooLong = Get("a");
  // One byte less than the ten that are served.
  tooLong->sizeLimit = 9;
  auto forged = Get("a");
  // The line break would smuggle a second header into the request, so the value must be refused.
  forged->headers.Set("a", "b\r\nHost: elsewhere");
  for (const auto& broken : {Get("a"), Get("a"), Get("a"), tooLong, forged, WebRequest::Get("")}) {
    EXPECT_TRUE(Finish(broken)->isNetworkError());
    EXPECT_EQ(broken->text(), "");
    EXPECT_NE(broken->error(), "");
  }
}

TEST_F(WebRequestThreaded, FollowsRedirectsUpToItsLimit) {
  server.At("a").RedirectTo("/b").Always();
  server.At("b").RedirectTo(server.Url("c")).Always();
  server.Serve("c", "end");
  auto limited = Get("a");
  // The step from a to b uses up the one redirect allowed, so the step from b to c fails and c is
  // not requested.
  limited->redirectLimit = 1;
  EXPECT_EQ(Finish(limited)->error(), "Redirect limit exceeded");
  EXPECT_THAT(server.RequestedPaths(), ElementsAre("a", "b"));
  EXPECT_EQ(Finish(WebRequest::Post(server.Url("a"), "x", "text/plain"))->text(), "end");
  // The redirected POST arrives at its end as a GET.
  EXPECT_EQ(server.Requests().back().method, "GET");
}

TEST_F(WebRequestThreaded, CodeLeavesLoopbackOnlyOverTlsUnlessAllowed) {
  // This address reaches the test server too, but is not one of loopback's.
  const std::string outside =
      "http://0.0.0.0" + server.address().substr(server.address().rfind(':')) + "/code";
  server.Serve("code", "print()");
  server.At("moved").RedirectTo(outside);
  const auto fetchCode = [&](const std::string& url) {
    auto request = WebRequest::Get(url);
    request->carriesCode = true;
    return Finish(request);
  };
  EXPECT_THAT(fetchCode(outside)->error(), HasSubstr("only over HTTPS"));
  EXPECT_THAT(fetchCode(server.Url("moved"))->error(), HasSubstr("only over HTTPS"));
  // The direct request and the redirect's target were both refused before anything was sent to
  // them, so the server saw only the first hop.
  EXPECT_THAT(server.RequestedPaths(), ElementsAre("moved"));

  // By convention "*" exempts every host from a proxy named in the environment, which might not
  // reach this address.
  setenv("no_proxy", "*", true);
  Network::trust().allowsPlainHttp = true;
  EXPECT_EQ(fetchCode(outside)->text(), "print()");
}

TEST_F(WebRequestThreaded, AStalledAnswerTimesOutIsAbortedOrIsDropped) {
  server.Serve("a", "0123456789").StallAfter(5).Always();
  auto impatient = Get("a");
  impatient->timeoutSeconds = 0.05;
  // Waits without the test stepping any frames, unlike Finish.
  impatient->SendAndWait();
  EXPECT_EQ(impatient->error(), "Request timeout");

  auto aborted = Get("a");
  auto outlived = Get("a");
  aborted->Send();
  outlived->Send();
  // Half of the ten bytes have come, so both requests are certainly under way when one is aborted
  // and the other is left to the restart.
  test::StepUntilReal([&] { return aborted->progress() == 0.5f && outlived->progress() == 0.5f; });
  aborted->Abort();
  // Finish calls Send once more on the aborted request, and its error must still be the abort.
  EXPECT_EQ(Finish(aborted)->error(), "Aborted");
  Restart();
  // The Ref was not cleared here; it reads as empty because the restart ended its request.
  EXPECT_FALSE(outlived);
}

TEST_F(WebRequestThreaded, AnAnswerTrickledWithinItsStallTimeIsGivenUpBelowTheLowestRate) {
  // 500 bytes a second, so that no line of the head and no byte of the body comes late: the whole would take
  // over 4 seconds.
  server.Serve("slow", std::string(2000, 's')).Trickle(std::chrono::milliseconds(2));
  auto slow = Get("slow");
  slow->stallSeconds = 1;
  EXPECT_TRUE(Finish(slow)->isNetworkError());
  EXPECT_EQ(slow->error(),
            fmt::format("The answer from {} comes slower than 1024 bytes a second", slow->url));
  EXPECT_EQ(slow->text(), "");
}

TEST_F(WebRequestThreaded, ReadsFileUrlsOnlyWhenAskedTo) {
  const auto local = [](const std::string& url) {
    auto request = WebRequest::Get(url);
    request->readsFiles = true;
    return request;
  };
  // The file's name really contains "%25" and must be found as it stands, while the next file is
  // found through its escaped name.
  const std::string raw = folder.Write("100%25 图", "raw");
  EXPECT_EQ(Finish(local("file:///" + raw))->text(), "raw");
  folder.Write("a b", "escaped");
  EXPECT_EQ(Finish(local("file://" + folder / "a%20b"))->text(), "escaped");
  auto missing = Finish(local("file://" + folder / "absent"));
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_THAT(missing->error(), testing::StartsWith("Couldn't open file"));

  // As a server may name them.
  server.At("moved").RedirectTo("file://" + raw);
  // None of these requests sets readsFiles. The scheme is matched whatever its case, and a
  // redirect to a file is refused like a direct request.
  for (const std::string& url :
       std::vector<std::string>{"file://" + raw, "FILE://" + raw, "ftp://127.0.0.1/a", server.Url("moved")}) {
    auto refused = Finish(WebRequest::Get(url));
    EXPECT_EQ(refused->text(), "") << url;
    EXPECT_THAT(refused->error(), testing::StartsWith("Only http and https URLs are fetched, not ")) << url;
    EXPECT_THAT(refused->error(), testing::Not(HasSubstr("\n")));
  }
}

TEST_F(WebRequestThreaded, AnAnswerPastItsSizeLimitIsBrokenOff) {
  using Reply = test::TestServer::Reply;
  const std::string bytes = test::SampleBytes(100'000);
  server.Serve("endless", bytes).Endless();
  server.Serve("long", bytes);
  const auto endless = [&](int status) {
    return Reply{.status = status,
                 .headers = {{"Location", server.Url("long")}, {"Content-Length", ""}},
                 .isEndless = true};
  };
  server.Handle("failing", [&](auto&) { return endless(500); });
  server.Handle("moved", [&](auto&) { return endless(302); });
  for (const char* path : {"endless", "long", "failing", "moved"}) {
    auto request = Get(path);
    // One byte below the length of "long". The limit also covers the bodies of a 500 and of a
    // redirect, which would otherwise be read without end.
    request->sizeLimit = 99'999;
    EXPECT_TRUE(Finish(request)->isNetworkError()) << path;
    EXPECT_EQ(request->text(), "");
    EXPECT_THAT(request->error(), testing::AnyOf(HasSubstr("the 99999 bytes allowed"), HasSubstr("too long")))
        << path;
  }
  // Without a size limit set, the same 100,000 bytes arrive whole, so it was the limit that broke
  // off the earlier request.
  EXPECT_EQ(Finish(Get("long"))->text(), bytes);
}

}  // namespace
}  // namespace engine
