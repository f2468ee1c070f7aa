/*
 * Turns the program's arguments into one CommandLine. ParseCommandLine owns it, and Declare ties
 * each option to a callback that writes into it while the parser runs. The Read functions check a
 * value's text and throw CLI::ValidationError when it is wrong. Only the call for help is caught
 * here; other errors pass on to main, which prints them and exits with failure.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/core/text.h"

namespace playpen {
namespace {

constexpr int kLargestSide = 8192;
constexpr double kLongestStepSeconds = 3600;

void ReadSize(const std::string& size, engine::RuntimeOptions& options) {
  std::vector<int> sides;
  // A side that is no number becomes 0, which the range check below refuses: "800xab" gives 800
  // and 0.
  for (const std::string& side : engine::text::Split(size, "x")) {
    sides.push_back(engine::text::ParseInt(side).value_or(0));
  }
  // The count is tested first, since sides[0] and sides[1] exist only when there are two.
  if (sides.size() != 2 || std::min(sides[0], sides[1]) < 1 || std::max(sides[0], sides[1]) > kLargestSide) {
    throw CLI::ValidationError("--size", "expected WxH with sides from 1 to " + std::to_string(kLargestSide) +
                                             ", not \"" + size + "\"");
  }
  options.screenWidth = sides[0];
  options.screenHeight = sides[1];
}

double ReadStep(const std::string& text) {
  // Text that is no number becomes 0, and so fails the same test as a step of 0. Exactly 3600
  // still passes.
  const double seconds = engine::text::ParseDouble(text).value_or(0);
  if (seconds > 0 && seconds <= kLongestStepSeconds) return seconds;
  throw CLI::ValidationError("--step", "expected seconds, above 0 and up to an hour, not \"" + text + "\"");
}

int ReadFrames(const std::string& text) {
  const int frames = engine::text::ParseInt(text).value_or(0);
  // Zero must be refused: main reads loop.frames == 0 as a run without a frame limit.
  if (frames > 0) return frames;
  throw CLI::ValidationError("--frames", "expected a whole number above 0, not \"" + text + "\"");
}

std::string ReadServices(const std::string& url) {
  // Only the scheme is tested, in lower case, and the address is returned as it came.
  if (url.starts_with("http://") || url.starts_with("https://")) return url;
  throw CLI::ValidationError("--services", "expected an http:// or https:// address, not \"" + url + "\"");
}

// The callbacks keep a reference to the line and run only during parse, so the CommandLine must
// stay in place until then.
void Declare(CLI::App& parser, CommandLine& line) {
  using Text = const std::string&;
  // Gives the option its placeholder in the help text, and returns it so that calls such as
  // required() can be chained.
  const auto option = [&](const char* name, const char* value, const char* help,
                          std::function<void(Text)> read) {
    return parser.add_option_function<std::string>(name, read, help)->option_text(value);
  };
  option("--app", "DIR", "The installed app, as playpen-pack writes it (required)",
         [&](Text folder) { line.runtime.appFolder = folder; })
      ->required()
      ->check(CLI::ExistingDirectory);
  option("--data", "DIR", "Persistent data in DIR/files, cache in DIR/cache (default: the XDG folders)",
         [&](Text folder) { line.runtime.dataFolder = folder; });
  option("--services", "URL", "One base address for all servers, in place of the app's settings",
         [&](Text url) { line.runtime.services = ReadServices(url); });
  option("--size", "WxH", "Screen size (default: 1363x768)",
         [&](Text size) { ReadSize(size, line.runtime); });
  parser.add_flag("--headless", line.runtime.headless,
                  "No window and no sound device; everything is still drawn");
  option("--step", "SECONDS", "Every frame lasts that long on the engine's clock; frames run unthrottled",
         [&](Text seconds) { line.runtime.frameSeconds = ReadStep(seconds); });
  option("--frames", "N", "Quit after N frames", [&](Text count) { line.loop.frames = ReadFrames(count); });
  option("--screenshot", "FILE", "Save the last frame as PNG",
         [&](Text file) { line.loop.screenshotFile = file; });
  option("--input", "FILE",
         "Play lines of FRAME down|move|up FINGER X Y, FRAME text WORDS\nand FRAME message OBJECT METHOD "
         "[ARGUMENT]",
         [&](Text file) { line.inputFile = file; });
  auto* phone = option("--phone", "FILE", "JSON object from action number to the desktop phone's answer",
                       [&](Text file) { line.phoneFile = file; });
  // The two exclude each other because only one Java side is made: with a class path set, the
  // phone's answers would never be read.
  option("--java", "CLASSPATH", "Call real Java classes in place of the desktop phone", [&](Text classPath) {
    line.javaClassPath = classPath;
  })->excludes(phone);
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // The flag writes only when it is given, so the value for a run without it is set here.
  line.runtime.headless = false;
  CLI::App parser("Runs a packed app and its mini-games.", "playpen");
  Declare(parser, line);
  try {
    // Help is reported as an exception, so the catch below is the normal path of --help, which
    // works without --app.
    parser.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(parser.help().c_str(), stdout);
    return std::nullopt;
  }
  return line;
}

}  // namespace playpen
