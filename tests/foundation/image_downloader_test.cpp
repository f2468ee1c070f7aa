/*
 * Runs the image queue against a local test server, with real requests and real waiting. The
 * fixture counts finished and failed downloads through the queue's two events, and the tests step
 * frames by hand or wait until these counts are reached. Stalling the server holds requests open,
 * which makes the limits on starting them visible.
 */
#include "foundation/image_downloader.h"

#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace playpen {
namespace {

using engine::Texture2D;

class ImageQueueThreaded : public test::EngineTest {
 protected:
  ImageQueueThreaded() {
    server.Serve("a.png", engine::EncodePng(engine::Picture(3, 2)));
    queue->OnDone.Add([this](auto, auto) { ++done; });
    queue->OnError.Add([this](auto, std::string) { ++failed; });
  }

  test::TestServer server;
  Ref<ImageDownloader> queue = ImageDownloader::Instance();
  int done = 0;
  int failed = 0;
};

TEST_F(ImageQueueThreaded, StartsOneAFrameAndKeepsTenInFlight) {
  // Stalled answers keep every started request in flight, so the starts can be counted without any
  // place coming free.
  server.At("a.png").Stall().Always();
  int width = 0;
  // Twelve addresses share a list of one callback. It runs for a single picture, so the width ends
  // at 3 and not 36.
  queue->GetAll(std::vector(12, server.Url("a.png")),
                {[&](Ref<Texture2D> texture) { width += texture->width(); }});
  Step(3);
  EXPECT_EQ(log.Count("Start: "), 3);
  // Twenty more frames could start the rest, but the count stops at ten; the last two wait until
  // the server is released.
  Step(20);
  EXPECT_EQ(log.Count("Start: "), 10);

  server.At("a.png").Mend();
  server.Release();
  test::StepUntilReal([&] { return done == 12; });
  EXPECT_EQ(width, 3);
}

TEST_F(ImageQueueThreaded, FailuresAreReportedAndFreeTheirPlaces) {
  server.Serve("text", "no picture");
  // 2049 x 2048 is 4196352 pixels, just one column above the limit of 4194304.
  server.Serve("huge.png", engine::EncodePng(engine::Picture(2049, 2048)));
  for (const char* path : {"missing", "text", "huge.png"})
    queue->GetOne(server.Url(path), [](auto) { ADD_FAILURE(); });
  // Eleven throwing callbacks are one more than the places: if a throw kept its place, the last
  // could never start. A download whose callback throws is not counted as done either.
  for (int i = 0; i < 11; ++i)
    queue->GetOne(server.Url("a.png"), [i](auto) { throw engine::Error(fmt::format("clumsy {}", i)); });
  test::StepUntilReal([&] { return failed == 3 && log.Count("clumsy") == 11; });
  EXPECT_EQ(done, 0);
  // The decoder's, which name the URL; the oversized one is refused from its header.
  EXPECT_THAT(log.TakeErrors(),
              testing::UnorderedElementsAre(
                  testing::StartsWith("Cannot load an image from " + server.Url("text")),
                  "Cannot load an image from " + server.Url("huge.png") +
                      ": the picture has 2049 x 2048 pixels, more than the 4194304 allowed"));
}

}  // namespace
}  // namespace playpen
