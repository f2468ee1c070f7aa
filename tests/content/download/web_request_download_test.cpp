/*
 * Runs WebRequestDownload against a server that fails, stalls, trickles or misreports on demand,
 * and checks the error code, the files left behind and what the next attempt asks for. An
 * unfinished download lies beside its target with ".download" added to the name: the bytes so far,
 * then a 32-character trailer with the date of the server's file. A later attempt uses that
 * trailer to ask for the rest, and the target is replaced only when the file is complete. Several
 * tests therefore leave a remainder with BreakOff() and then call Fetch(), while those that need a
 * download in progress hold it at a known byte with BeginAndStallAt().
 */
#include "content/download/web_request_download.h"

#include "content/download/download_test.h"
#include "content/download/url_verifier.h"
#include "engine/device/device.h"
#include "engine/net/http_client.h"
#include "engine/net/network.h"
#include "support/nginx.h"

namespace playpen {
namespace {

using namespace engine;
using enum ErrorCodeEnum;
using Reply = test::TestServer::Reply;

class DownloadThreaded : public test::DownloadTest {
 protected:
  // Returns while the download is still running, so the test has to step the frames.
  Ref<WebRequestDownload> Begin(const std::string& name = "a.bin") {
    auto download = New<WebRequestDownload>(url);
    download->Start(folder / "in", name);
    return download;
  }

  // Runs one attempt to its end. Each call makes a new WebRequestDownload, so all that passes from
  // one attempt to the next is what lies on disk.
  ErrorCodeEnum Fetch(const std::string& name = "a.bin") {
    const auto download = New<WebRequestDownload>(url);
    test::StepUntilDone(Start(download->StartYield(folder / "in", name)));
    return download->errorCode();
  }

  /// Leaves the first 10,000 bytes for a later attempt, and no final file.
  void BreakOff() {
    // Clears finished files and older remainders, so that the 10,000 bytes are exactly what this
    // attempt left.
    io::RemoveFolder(folder / "in");
    server.Serve("a.bin", bytes).DropAfter(10'000);
    ASSERT_EQ(Fetch(), DownloadError);
    // Leaves the later attempt's requests as the first ones in the list.
    server.ForgetRequests();
  }

  Ref<WebRequestDownload> BeginAndStallAt(int64_t offset) {
    server.Serve("a.bin", bytes).StallAfter(offset);
    const auto download = Begin();
    // Waits for the exact count. Once the server has stalled there no more bytes come, so the size
    // of the file on disk can be checked to the byte.
    test::StepUntilReal([&] { return download->receivedLength() == offset; });
    return download;
  }

  // A complete install also means that the temporary file is gone, so a remainder left beside a
  // good target fails here.
  bool Installed(const std::string& expected) {
    return io::TryReadFile(target) == expected && !io::FileExists(temporary);
  }

  // Not const, because some tests point it at another server or scheme.
  std::string url = server.Url();
  const std::string bytes = test::SampleBytes(300'000);
  const std::string target = folder / "in/a.bin";
  // Built from target, so it must be declared after it: members are initialised in the order of
  // declaration.
  const std::string temporary = target + ".download";
};

TEST_F(DownloadThreaded, ReportsEveryBlockAndReplacesTheFileOnlyAtTheEnd) {
  folder.Write("in/a.bin", "old");
  server.Serve("a.bin", bytes).StallAfter(150'000);
  int64_t reported = 0;
  int64_t largest = 0;
  std::pair<int64_t, float> last;
  const auto download = New<WebRequestDownload>(url);
  download->Start(folder / "in", "a.bin", 0, [&](auto&, int64_t count, float, float progress) {
    reported += count;
    largest = std::max(largest, count);
    last = {count, progress};
  });
  // The server stalls at 150,000 of 300,000 bytes, which is a progress of exactly 0.5.
  test::StepUntilReal([&] { return download->progress() == 0.5f; });
  EXPECT_EQ(io::ReadFile(target), "old");
  EXPECT_TRUE(Device::neverSleep() && Device::runInBackground());

  server.Release();
  test::StepUntilDone(download);
  Step();
  EXPECT_TRUE(Installed(bytes));
  // The counts of all reports add up to the file, in blocks of at most 1,024 bytes. The closing
  // report has count 0 and progress 1, so it adds nothing to the sum.
  EXPECT_EQ(reported, 300'000);
  EXPECT_EQ(largest, 1024);
  EXPECT_EQ(last, std::pair(int64_t{0}, 1.0f));
  EXPECT_FALSE(Device::neverSleep() || Device::runInBackground());
}

TEST_F(DownloadThreaded, ResumesFromItsTrailerInALaterRun) {
  BreakOff();
  // 2020-09-13 12:26:41 UTC, the date of the server's first file.
  EXPECT_TRUE(io::ReadFile(temporary) == bytes.substr(0, 10'000) + "00000000000000637355968010000000");
  Restart();

  const auto download = Begin();
  test::StepUntilDone(download);
  EXPECT_TRUE(Installed(bytes));
  // The length is that of the whole file, not of the 290,000 bytes that were still to come.
  EXPECT_EQ(download->length(), 300'000);
  const auto requests = server.Requests();
  // Resuming takes two requests: the first asks whether the file has changed since the trailer's
  // date, and the second asks for the bytes from 10,000 on, provided that the date still holds.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].headers["If-Modified-Since"], "Sun, 13 Sep 2020 12:26:41 GMT");
  EXPECT_EQ(requests[1].headers["If-Range"], "Sun, 13 Sep 2020 12:26:41 GMT");
  EXPECT_EQ(requests[1].headers["Range"], "bytes=10000-");
}

TEST_F(DownloadThreaded, FailedAttemptsHaveTheirCodesAndKeepWhatCanBeResumed) {
  BreakOff();
  // The faults are met in this order, one for each Fetch() below. The two stalls come last and are
  // the ones that end in TimeOut.
  server.At("a.bin").FailWith(404).FailWith(403).FailWith(500).HangUp().DropAfter(5).Stall().StallAfter(0);
  for (const ErrorCodeEnum code : {NotFound, Forbidden, NoResponse, DownloadError, DownloadError}) {
    EXPECT_EQ(Fetch(), code);
  }
  for (const char* stall : {"before the answer", "in the body"}) {
    // Shortened only for the stalls, so the five attempts before them run with the usual time.
    WebRequestDownload::SetTimeOut(0.2);
    EXPECT_EQ(Fetch(), TimeOut) << stall;
  }
  EXPECT_FALSE(io::FileExists(target));

  Restart();
  server.At("a.bin").Mend();
  EXPECT_EQ(Fetch(), None);
  // The 10,000 bytes of BreakOff() and the 5 that came before the later drop. The other failures
  // neither added to the remainder nor cost any of it.
  EXPECT_EQ(server.LastRange(), "bytes=10005-");
  EXPECT_TRUE(Installed(bytes));
}

// A short stall time stands for the 30 seconds of a phone.
constexpr double kStallSeconds = 0.5;

TEST_F(DownloadThreaded, AServerThatSendsMostAtOnceAndThenTricklesFailsWithinAStallTimeAndIsResumed) {
  // Each byte comes well within the stall time, and the average since the first stays far above the lowest
  // rate until long after the last.
  WebRequestDownload::SetTimeOut(kStallSeconds);
  // The last 200 bytes come 20 ms apart, about 50 a second, and would take 4 seconds. Both the
  // limit on silence and an average over the whole download would let that pass.
  server.Serve("a.bin", bytes).TrickleAfter(299'800, std::chrono::milliseconds(20));
  EXPECT_EQ(Fetch(), TimeOut);
  Step();
  EXPECT_EQ(log.Count("comes slower than 1024 bytes a second"), 1);

  EXPECT_EQ(Fetch(), None);
  // The first attempt kept the 299,800 bytes and a few of the trickled ones, fewer than 100, so
  // the range begins with 2998 whatever the exact timing.
  EXPECT_THAT(server.LastRange(), testing::StartsWith("bytes=2998"));
  EXPECT_TRUE(Installed(bytes));
}

TEST_F(DownloadThreaded, ARedirectChainHasOneStallTimeForTheAnswerToBegin) {
  WebRequestDownload::SetTimeOut(kStallSeconds);
  constexpr int kHops = 8;
  // Shared and atomic, because the server's handlers read it while the test switches it off.
  const auto slowHops = std::make_shared<std::atomic<bool>>(true);
  for (int hop = 0; hop < kHops; ++hop) {
    const std::string next =
        hop + 1 < kHops ? server.Url(fmt::format("hop{}", hop + 1)) : server.Url("b.bin");
    // The first hop answers for a.bin itself, each one leads to the next, and the last leads to
    // b.bin.
    server.Handle(hop == 0 ? "a.bin" : fmt::format("hop{}", hop), [=](const test::TestServer::Request&) {
      // Each hop alone answers within the stall time.
      if (*slowHops) std::this_thread::sleep_for(std::chrono::duration<double>(kStallSeconds * 0.4));
      return Reply{.status = 302, .headers = {{"Location", next}}};
    });
  }
  server.Serve("b.bin", bytes);
  EXPECT_EQ(Fetch(), TimeOut);
  Step();
  EXPECT_EQ(log.Count(fmt::format("The redirects from {}a.bin led to no answer within 0.5 seconds", url)), 1);
  // Each hop takes 0.2 seconds, so the 0.5 seconds run out during the third. If every hop had its
  // own stall time, all eight would be requested.
  EXPECT_LT(server.Requests().size(), 4u);

  *slowHops = false;
  // The same eight redirects succeed when they are quick, so it was the time and not their number
  // that ended the first attempt.
  EXPECT_EQ(Fetch(), None);
  EXPECT_TRUE(Installed(bytes));
}

// The redirect's own bytes are no part of the answer's pace: an answer that begins late within the stall time
// and then comes steadily at twice the lowest rate is whole, as it is without the redirect.
TEST_F(DownloadThreaded, AnAnswerThatBeginsLateAfterARedirectIsJudgedFromItsOwnFirstByte) {
  // Judged from the redirect's bytes, the last stall time would hold less than the lowest rate's worth.
  constexpr double kStall = 2;
  WebRequestDownload::SetTimeOut(kStall);
  const std::string small = test::SampleBytes(6'000);
  server.Handle("a.bin", [&](const test::TestServer::Request&) {
    return Reply{.status = 302, .headers = {{"Location", server.Url("b.bin")}}};
  });
  server.Handle("b.bin", [&](const test::TestServer::Request&) {
    std::this_thread::sleep_for(std::chrono::duration<double>(kStall * 0.7));
    // At a lowest rate of 1,024 bytes a second this is one byte every 488 microseconds. The body
    // begins after 1.4 seconds, so about 1,200 bytes have come after 2 seconds: too few if counted
    // from the redirect, enough if counted from the first byte.
    return Reply{.body = small, .trickle = std::chrono::microseconds(1'000'000 / (2 * net::kLowestRate))};
  });
  EXPECT_EQ(Fetch(), None);
  EXPECT_TRUE(Installed(small));
}

TEST_F(DownloadThreaded, StartsAgainUnlessTheServerSendsTheRestOfTheSameFile) {
  // As long as the real file but with other contents, so a wrongly joined result would pass a
  // check of the length and is caught only by comparing the bytes.
  const std::string other = test::SampleBytes(300'000, 2);
  const auto wrongPart = [&](Reply& reply) { reply.body = other.substr(10'000); };
  // Makes a fault that sends the other file's bytes and sets one header that does not fit the
  // remainder.
  const auto claiming = [&](const char* header, const char* value) {
    return [=](Reply& reply) {
      wrongPart(reply);
      reply.headers.Set(header, value);
    };
  };
  // In turn: another date, no date, a part that starts at 9,000 instead of 10,000, a total of
  // 400,000 instead of 300,000, no range at all, and a 416 without the file.
  const test::TestServer::Fault faults[] = {
      claiming("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT"),
      claiming("Last-Modified", ""),
      claiming("Content-Range", "bytes 9000-299999/300000"),
      claiming("Content-Range", "bytes 10000-299999/400000"),
      claiming("Content-Range", ""),
      [](Reply& reply) { reply = {416}; },
  };
  for (const auto& fault : faults) {
    BreakOff();
    server.At("a.bin").Spoil(fault);
    // The refused part must not end the attempt: the same Fetch() goes on to load the whole file.
    EXPECT_EQ(Fetch(), None);
    EXPECT_TRUE(Installed(bytes)) << "fault " << &fault - faults;
  }

  BreakOff();
  // The new file has 7 bytes, far fewer than the 10,000 kept, so nothing of the remainder may
  // survive.
  server.Serve("a.bin", "swapped");
  EXPECT_EQ(Fetch(), None);
  EXPECT_TRUE(Installed("swapped"));

  BreakOff();
  // The server answers with the whole file although a part was asked for, so its bytes must
  // replace the remainder and not be added to it.
  server.IgnoreRanges();
  EXPECT_EQ(Fetch(), None);
  EXPECT_TRUE(Installed(bytes));
}

TEST_F(DownloadThreaded, TrustsNoBytesWithoutATrailer) {
  server.Serve("a.bin", "new");
  // The leftovers are a file with no trailer, 32 digits with no bytes before them, and two whose
  // last 32 characters are digits but give no date to resume from.
  for (const std::string& left :
       {bytes, std::string(32, '1'), bytes + std::string(32, '9'), bytes + std::string(32, '0')}) {
    folder.Write("in/a.bin.download", left);
    EXPECT_EQ(Fetch(), None);
    EXPECT_TRUE(Installed("new"));
  }
  // One request for each leftover: none of them leads to a question about a date first.
  EXPECT_EQ(server.Requests().size(), 4u);

  // An answer without a date that breaks off after 3 bytes cannot be resumed, so no remainder is
  // kept and the installed file stays as it was.
  server.Serve("a.bin", bytes).Spoil([](Reply& reply) { reply = {.body = "no date", .dropAfter = 3}; });
  EXPECT_EQ(Fetch(), DownloadError);
  EXPECT_TRUE(Installed("new"));
}

TEST_F(DownloadThreaded, AWrongLengthInstallsNothingButNoLengthIsNoMismatch) {
  BreakOff();
  // The claims are met in order: 100 is less than what comes, 300,001 is one byte more than the
  // server ever sends, and 304 says that nothing has changed.
  server.At("a.bin").Claim("Content-Length", "100").Claim("Content-Length", "300001").FailWith(304);
  EXPECT_EQ(Fetch(), UnmatchedLength);
  EXPECT_EQ(Fetch(), DownloadError);
  EXPECT_EQ(Fetch(), Abort);
  EXPECT_THAT(io::ListFiles(folder / "in"), testing::IsEmpty());

  // Without a length there is nothing to compare, so the end of the answer counts as the end of
  // the file.
  server.At("a.bin").Claim("Content-Length", "");
  EXPECT_EQ(Fetch(), None);
  EXPECT_TRUE(Installed(bytes));
}

TEST_F(DownloadThreaded, StopsPastItsKnownLengthOrItsLimitAndKeepsNothing) {
  // A fullLength of 0 gives no length to check against. The limit is set before the routine
  // starts, so it holds from the first byte.
  const auto fetchWithin = [&](int64_t fullLength, int64_t limit) {
    const auto download = New<WebRequestDownload>(url);
    download->sizeLimit = limit;
    test::StepUntilDone(Start(download->StartYield(folder / "in", "a.bin", fullLength)));
    return download->errorCode();
  };
  // Every answer has a date, so that what came would be kept for a later attempt.
  server.Serve("a.bin", bytes).Endless().Always();
  // The answer never ends. Without a known length the limit of 400,000 has to stop it, and with
  // one the length does.
  for (const int64_t length : {0, 300'000}) {
    EXPECT_EQ(fetchWithin(length, 400'000), UnmatchedLength) << length;
    EXPECT_THAT(io::ListFiles(folder / "in"), testing::IsEmpty());
  }
  server.At("a.bin").Mend();
  // One byte too many is enough, whether it passes the known length or the limit.
  EXPECT_EQ(fetchWithin(299'999, WebRequestDownload::kDefaultSizeLimit), UnmatchedLength);
  EXPECT_EQ(fetchWithin(0, 299'999), UnmatchedLength);
  // A length that a server claims is no licence to pass the limit.
  EXPECT_EQ(fetchWithin(int64_t{1} << 40, 299'999), UnmatchedLength);
  EXPECT_THAT(io::ListFiles(folder / "in"), testing::IsEmpty());

  // The rest that would make the file too long is refused, and the bytes before it go too.
  BreakOff();
  // The 10,000 bytes kept and the 290,000 still to come make 300,000, more than the 200,000
  // expected. The range below shows that the attempt did try to resume.
  EXPECT_EQ(fetchWithin(200'000, 0), UnmatchedLength);
  EXPECT_EQ(server.LastRange(), "bytes=10000-");
  EXPECT_THAT(io::ListFiles(folder / "in"), testing::IsEmpty());

  // With a limit of 0 the file still installs, so 0 does not hold it back.
  EXPECT_EQ(fetchWithin(300'000, 0), None);
  EXPECT_TRUE(Installed(bytes));
}

TEST_F(DownloadThreaded, CancelAbortARivalAndQuitAllLeaveItResumable) {
  const auto cancelled = BeginAndStallAt(1000);
  cancelled->Cancel();
  test::StepUntilDone(cancelled);
  EXPECT_EQ(cancelled->errorCode(), Cancel);
  // 1,000 bytes and the trailer of 32. Cancel() is followed by frames until the download ends,
  // whereas Abort() below has finished and written its trailer when it returns.
  EXPECT_EQ(io::FileSize(temporary), 1032);

  const auto aborted = BeginAndStallAt(2000);
  aborted->Abort();
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(aborted->errorCode(), Abort);
  EXPECT_EQ(io::FileSize(temporary), 2032);

  const auto outlived = BeginAndStallAt(3000);
  // The download is still running when the app restarts, so shutting down has to write the
  // trailer.
  Restart();
  EXPECT_EQ(io::FileSize(temporary), 3032);

  const auto overtaken = BeginAndStallAt(4000);
  // A second download of the same file aborts the first and takes over its 4,000 bytes, so the two
  // never write to one temporary file together.
  EXPECT_EQ(Fetch(), None);
  EXPECT_EQ(overtaken->errorCode(), Abort);
  EXPECT_EQ(server.LastRange(), "bytes=4000-");
  EXPECT_TRUE(Installed(bytes));
}

TEST_F(DownloadThreaded, KeepsToItsSpeedLimit) {
  server.Serve("a.bin", bytes.substr(0, 4096));
  const auto download = New<WebRequestDownload>(url);
  const double began = Time::WallSeconds();
  download->Start(folder / "in", "a.bin", 0, {}, {}, 16);
  test::StepUntilDone(download);
  // Only a lower bound, which a slow machine cannot break.
  EXPECT_GE(Time::WallSeconds() - began, 0.24);
}

TEST_F(DownloadThreaded, RefusesNamesThatEscapeAndCodeOverPlainHttp) {
  // The file exists on the server, so the error comes from the name and not from a missing file.
  server.Serve("escaped", "x");
  EXPECT_EQ(Fetch("../escaped"), DownloadError);
  EXPECT_FALSE(io::FileExists(folder / "escaped"));

  server.At("a.bin").RedirectTo("http://content.invalid/a.bin");
  EXPECT_EQ(Fetch(), NoResponse);
  Step();
  // The host does not exist and would fail in any case, so the log has to show that the scheme was
  // the reason.
  EXPECT_TRUE(log.Has("only over HTTPS"));

  // Whatever a summary or a redirect names, nothing is read from the device.
  const std::string local = "file://" + folder.Write("site/a.bin", "secret");
  server.At("a.bin").RedirectTo(local);
  EXPECT_EQ(Fetch(), NoResponse);
  url = "file://" + folder / "site/";
  EXPECT_EQ(Fetch(), NoResponse);
  Step();
  // The redirect and the direct URL lead to the same local path, so the same message is logged
  // twice. The file exists, so the refusal is not a failed read.
  EXPECT_EQ(log.Count("Only http and https URLs are fetched, not " + local), 2);
  EXPECT_FALSE(io::FileExists(target));
}

TEST_F(DownloadThreaded, ResumesFromNginxOnlyOnceItsCertificateIsTrusted) {
  // The same second as the date in the trailer that BreakOff() leaves, so bytes from the test
  // server can be continued from nginx.
  io::SetModifiedTime(folder.Write("site/a.bin", bytes), 1'600'000'001);
  BreakOff();
  const test::Nginx nginx(folder / "site");
  url = nginx.Url();
  EXPECT_EQ(Fetch(), DownloadError);
  Step();
  EXPECT_TRUE(log.Has("certificate"));

  Network::trust().certificateFile = nginx.certificateFile();
  // The certificate file is now accepted, but the name in the URL is not the one it was issued
  // for, and that alone must fail.
  url.replace(url.find("127.0.0.1"), 9, "localhost");
  EXPECT_EQ(Fetch(), DownloadError) << "The certificate is for another name";

  url = nginx.Url();
  EXPECT_EQ(Fetch(), None);
  EXPECT_TRUE(Installed(bytes));
  // The server may write its log after the client has its answer, so the test waits for both
  // lines.
  test::BlockUntil([&] { return std::ranges::count(nginx.AccessLog(), '\n') >= 2; });
  // The 304 confirms that the file is unchanged and the 206 brings the rest. The two refused
  // connections left no request in the log.
  EXPECT_EQ(nginx.AccessLog(), "304 /a.bin -\n206 /a.bin bytes=10000-\n");
}

TEST_F(DownloadThreaded, TheVerifierTakesTheFirstUrlIfThereIsOne) {
  const auto verifier = New<URLVerifier>(std::vector<std::string>{"a", "b"});
  verifier->Start();
  test::StepUntilDone(verifier);
  EXPECT_EQ(verifier->URL(), "a");

  const auto empty = New<URLVerifier>(std::vector<std::string>());
  empty->Start();
  // With no URL to choose from it is done as soon as it starts, without a frame in between.
  EXPECT_TRUE(empty->isDone() && empty->URL().empty());
}

}  // namespace
}  // namespace playpen
