/*
 * Makes small test videos by running ffmpeg on its own generated pictures and tones, so that no
 * sample files are needed. Each function only builds the arguments for the sources and codecs;
 * Encode runs them and reads the result back.
 */
#include "support/sample_video.h"

#include <fmt/core.h>

#include <stdexcept>
#include <vector>

#include "engine/io/files.h"
#include "support/folders.h"
#include "support/program.h"

namespace test {

namespace {

/// The bytes of the MP4 file that ffmpeg makes of `arguments`.
std::string Encode(std::vector<std::string> arguments) {
  const TemporaryFolder folder;
  arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin"});
  // The faststart flag puts the file's index before its media data.
  arguments.insert(arguments.end(), {"-movflags", "+faststart", folder / "video.mp4"});
  const ProgramResult result = RunProgram(arguments);
  if (result.exitCode != 0) throw std::runtime_error(result.output);
  return engine::io::ReadFile(folder / "video.mp4");
}

}  // namespace

std::string SampleVideo(double seconds) {
  // The blue box covers the whole frame, so the white one must be drawn after it. With `seconds`
  // 4, blue begins at t = 2.
  const std::string pictures = fmt::format(
      "color=red:size=160x90:rate=30,drawbox=color=blue:thickness=fill:enable='gte(t,{})',"
      "drawbox=height=45:color=white:thickness=fill",
      seconds / 2);
  return Encode({"-f", "lavfi", "-i", pictures, "-f", "lavfi", "-i", "sine=sample_rate=48000", "-t",
                 fmt::format("{}", seconds), "-c:v", "libx264", "-c:a", "aac"});
}

std::string PlainVideo(int width, int height) {
  // Five frames a second for 0.4 seconds make two frames.
  return Encode({"-f", "lavfi", "-i", fmt::format("color=red:size={}x{}:rate=5", width, height), "-f",
                 "lavfi", "-i", "sine=sample_rate=48000", "-t", "0.4", "-c:v", "libx264", "-preset",
                 "ultrafast", "-c:a", "aac"});
}

std::string LongSoundVideo(double soundSeconds) {
  // There is no common "-t" here, so each source ends by itself: with 60 seconds of sound, the
  // last 56 have no new picture.
  return Encode({"-f", "lavfi", "-i", "color=red:size=64x64:rate=1:duration=4", "-f", "lavfi", "-i",
                 fmt::format("sine=sample_rate=8000:duration={}", soundSeconds), "-c:v", "libx264", "-preset",
                 "ultrafast", "-c:a", "aac", "-b:a", "8k"});
}

}  // namespace test
