/*
 * Scripts the touches of a player as numbered lines of text, and runs the sample project's app on
 * them against a local server process. Each step of a journey adds its lines at the current frame
 * and moves that frame on, so steps chained one after another never overlap. The app object packs
 * the project, installs it once, serves it from a folder and hands each run its journey as an
 * input file. The functions at the end read what a run leaves behind: its log, and its memory
 * while it lives.
 */
#include "sample_app.h"

#include <fmt/core.h>

#include <csignal>
#include <fstream>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/zip.h"
#include "support/folders.h"

namespace test {

namespace io = engine::io;

namespace {

// Random touches fall inside this size: x from 0 to 1362 and y from 0 to 767.
constexpr int kWidth = 1363;
constexpr int kHeight = 768;
/// A tap lasts this many frames, and a drag moves its finger every so many.
constexpr int kTapFrames = 3;
constexpr int kDragStepFrames = 2;

/// Written at the start of every run, whether the log is to be kept quiet or not.
constexpr std::string_view kLaunchNotice = "SettingAsset中日志已开启";

}  // namespace

// Leaves `m_frame` as it is, so each caller moves it past the lines that it writes.
void Journey::Line(int frame, std::string_view line) {
  m_text += fmt::format("{} {}\n", frame, line);
}

// Counts as one frame in the numbering, however long the text takes to come.
Journey& Journey::Wait(std::string_view text) {
  Line(m_frame++, fmt::format("wait {}", text));
  return *this;
}

Journey& Journey::Idle(int frames) {
  m_frame += frames;
  return *this;
}

// From frame 10 the finger goes down at 10 and up at 13, and the next step begins at 14.
Journey& Journey::Tap(Point point) {
  Line(m_frame, fmt::format("down 0 {} {}", point.x, point.y));
  Line(m_frame + kTapFrames, fmt::format("up 0 {} {}", point.x, point.y));
  m_frame += kTapFrames + 1;
  return *this;
}

// The recording's frames count from the current one. With `until` 100 at frame 50, a line of frame
// 99 lands on 149, one of frame 100 is dropped, and the next step begins at 150. An `until` of 0
// plays the whole recording.
Journey& Journey::Play(std::string_view recording, int until) {
  int last = 0;
  const std::string lines = io::ReadFile(SourcePath(fmt::format("tests/e2e/recordings/{}", recording)));
  for (const std::string& line : engine::text::Split(lines, "\n")) {
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t space = line.find(' ');
    const int frame = std::stoi(line.substr(0, space));
    // Goes on to the next line instead of stopping, so a recording need not be sorted by frame.
    if (until && frame >= until) continue;
    Line(m_frame + frame, line.substr(space + 1));
    last = std::max(last, frame);
  }
  m_frame += until ? until : last + 1;
  return *this;
}

Journey& Journey::Drag(Point from, Point to, int steps) {
  Line(m_frame, fmt::format("down 0 {} {}", from.x, from.y));
  for (int step = 1; step <= steps; ++step) {
    m_frame += kDragStepFrames;
    // Multiplying before dividing makes the last move land exactly on `to`. Four steps from x 1250
    // to 150 give 975, 700, 425 and 150.
    Line(m_frame, fmt::format("move 0 {} {}", from.x + (to.x - from.x) * step / steps,
                              from.y + (to.y - from.y) * step / steps));
  }
  m_frame += kDragStepFrames;
  Line(m_frame++, fmt::format("up 0 {} {}", to.x, to.y));
  return *this;
}

// The same state of `dice` and the same arguments give the same touches, so the order and number
// of draws must stay as they are for a seed to replay.
Journey& Journey::Scribble(int frames, std::minstd_rand& dice, const std::vector<Area>& spared) {
  const auto anywhere = [&] {
    // Draws again until the point is outside all the spared areas, which must therefore leave some
    // of the screen free. The braces make x the first draw and y the second.
    while (true) {
      const Point point{static_cast<int>(dice() % kWidth), static_cast<int>(dice() % kHeight)};
      if (std::none_of(spared.begin(), spared.end(), [&](const Area& area) { return area.Holds(point); }))
        return point;
    }
  };
  // Only the start of an action is held to this limit. The longest drag, of 31 steps, takes 65
  // frames, so the journey may end up to 64 frames past it.
  const int end = m_frame + frames;
  while (m_frame < end) {
    Point point = anywhere();
    switch (dice() % 3) {
      case 0:  // A tap.
        Tap(point);
        break;
      case 1: {  // A drag to a few places in turn.
        Line(m_frame, fmt::format("down 0 {} {}", point.x, point.y));
        // Between 2 and 31 moves, each to a new random point, so the finger jumps instead of
        // gliding. The spared areas hold for these points too.
        for (int step = 0, steps = 2 + static_cast<int>(dice() % 30); step < steps; ++step) {
          m_frame += kDragStepFrames;
          point = anywhere();
          Line(m_frame, fmt::format("move 0 {} {}", point.x, point.y));
        }
        m_frame += kDragStepFrames;
        Line(m_frame++, fmt::format("up 0 {} {}", point.x, point.y));
        break;
      }
      default:  // A rest.
        m_frame += 1 + static_cast<int>(dice() % 60);
    }
  }
  return *this;
}

// Gives a test a known moment to act on: it can await the log line that names this message and
// then measure the process.
Journey& Journey::Mark(std::string_view name) {
  Line(m_frame++, fmt::format("message Checkpoint {}", name));
  return *this;
}

Journey& Journey::Quit() {
  Line(m_frame++, "quit");
  return *this;
}

Journey& Journey::ClaimTheBonus() {
  // At the step of 0.0166667 seconds that every run is given, these 90 frames are 1.5 seconds, and
  // the 300 below are 5.
  constexpr int kBonusOpens = 90;
  constexpr int kRewardShows = 300;
  return Wait("At the menu")
      .Idle(kBonusOpens)
      .Tap(kFirstDay)
      .Idle(kRewardShows)
      .Tap(kCloseBonus)
      .Wait("The daily bonus has closed");
}

// `change` may be empty. It runs before the project is packed, so what it alters is in both the
// installed app and the site.
SampleApp::SampleApp(const std::function<void(Project&)>& change) {
  io::CopyFolder(SourcePath("sample"), project.path());
  if (change) change(project);
  Publish();
  // Installed once: later editions reach the app through the server alone.
  io::CopyFolder(folder / "release/app", folder / "app");
  m_services =
      std::make_unique<Program>(std::vector<std::string>{BuildPath("bin/playpen-services"), folder / "site"});
  constexpr std::string_view kGreeting = "Serving on ";
  // Awaiting the greeting also holds the constructor until the server has an address to give; the
  // rest of that line is the address.
  serverUrl = m_services->AwaitLine(kGreeting).substr(kGreeting.size());
  // The thread uses the server's object through a plain pointer, so it must be joined before
  // `m_services` goes.
  m_listener = std::thread([services = m_services.get()] {
    while (true) {
      try {
        services->Wait();
        return;
      } catch (const std::runtime_error&) {
        // Quiet for long, which a server may be.
      }
    }
  });
}

SampleApp::~SampleApp() {
  StopServices();
}

// May be called by a test and again by the destructor: once joined, the thread is no longer
// joinable and the second call does nothing. The kill comes first because it is what ends the
// thread's wait; joining a thread whose server still runs would block.
void SampleApp::StopServices() {
  if (!m_listener.joinable()) return;
  m_services->Signal(SIGKILL);
  m_listener.join();
}

void SampleApp::Publish() {
  // Clears the previous pack, so that files which the project no longer yields are not copied to
  // the site again.
  io::RemoveFolder(folder / "release");
  project.PackWhole(folder / "release");
  // Published archives stay where they are.
  io::CopyFolder(folder / "release/server", folder / "site");
}

void SampleApp::PublishArchive(const std::string& path,
                               const std::vector<std::pair<std::string, std::string>>& files) {
  TemporaryFolder contents;
  for (const auto& [name, bytes] : files) contents.Write(name, bytes);
  // `path` is relative to the site and may name a folder that is not there yet.
  io::CreateFolders(io::ParentFolder(folder / "site/" + path));
  io::ZipFolder(contents.path(), folder / "site/" + path);
}

std::vector<std::string> SampleApp::Command(const Journey& journey, const std::vector<std::string>& options) {
  // Each call writes its own file, run1.input and then run2.input, so a later run does not replace
  // the input of one still going. The data folder is shared by all runs, so a test that needs a
  // fresh start removes it first.
  const std::string input = folder.Write(fmt::format("run{}.input", ++m_runs), journey.text());
  std::vector<std::string> command = {BuildPath("bin/playpen"),
                                      "--headless",
                                      "--step",
                                      "0.0166667",
                                      "--app",
                                      folder / "app",
                                      "--data",
                                      folder / "data",
                                      "--services",
                                      serverUrl,
                                      "--input",
                                      input,
                                      "--phone",
                                      project.path() + "/phone.json"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

ProgramResult SampleApp::Run(const Journey& journey) {
  return RunProgram(Command(journey));
}

// Returns while the program runs, so that the caller can await lines or measure memory before
// waiting for its end.
std::unique_ptr<Program> SampleApp::Start(const Journey& journey, const Environment& environment,
                                          const std::vector<std::string>& options) {
  return std::make_unique<Program>(Command(journey, options), environment);
}

// Each search begins after the end of the previous match, so texts may have others between them
// but may not overlap. In "A C B", A then B is found and B then C is not. An empty list gives
// true.
bool ComeInOrder(std::string_view log, std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) {
    const std::size_t at = log.find(text);
    if (at == std::string_view::npos) return false;
    log.remove_prefix(at + text.size());
  }
  return true;
}

std::vector<std::string> UnexpectedErrors(const std::string& log) {
  std::vector<std::string> errors;
  for (const std::string& line : engine::text::Split(log, "\n")) {
    // The log's own kinds, then the sanitizers' reports.
    const bool isError = line.starts_with("error: ") || line.starts_with("assert: ") ||
                         line.starts_with("exception: ") || line.find("ERROR: ") != std::string::npos ||
                         line.find("runtime error: ") != std::string::npos;
    // The launch notice is let through because every run writes it.
    if (isError && line.find(kLaunchNotice) == std::string::npos) errors.push_back(line);
  }
  return errors;
}

namespace {

// A line such as "VmRSS: 204800 kB" gives 200: the number is read past the leading blanks and up
// to the unit, then divided by 1024. If the process has gone, the file does not open, the loop
// reads nothing and the function throws.
double StatusMegabytes(int processId, std::string_view mark) {
  // The size of a file of /proc is 0, so it is read as a stream.
  std::ifstream status(fmt::format("/proc/{}/status", processId));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(mark)) return std::stod(line.substr(mark.size())) / 1024;
  }
  throw std::runtime_error(fmt::format("No memory figure for the process {}", processId));
}

}  // namespace

double ResidentMegabytes(int processId) {
  return StatusMegabytes(processId, "VmRSS:");
}

// A peak never falls during a process's life, so unlike the resident figure it cannot show memory
// being given back.
double PeakResidentMegabytes(int processId) {
  return StatusMegabytes(processId, "VmHWM:");
}

}  // namespace test
