#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/packed_project.h"
#include "support/program.h"

namespace test {

/// A place on a screen of 1363 x 768, in pixels from the bottom left, as an input file gives it.
struct Point {
  int x = 0;
  int y = 0;
};

/// A rectangle of the screen that random touches leave alone, such as a way out of a game.
struct Area {
  Point from;
  Point to;
  bool Holds(Point point) const {
    return point.x >= from.x && point.x <= to.x && point.y >= from.y && point.y <= to.y;
  }
};

// The daily bonus of a first start, the menu's cards, and the ways out of a game, which random touches leave
// alone.
constexpr Point kFirstDay{240, 298};
constexpr Point kCloseBonus{1278, 686};
constexpr Point kWashCard{305, 358};
constexpr Point kDressUpCard{680, 358};
constexpr Point kTumbleCard{1057, 358};
/// The party's way home at a game's end. Tumble's pieces reach up to the top bar, so its party stands beside
/// them, with its buttons at the right.
constexpr Point kPartyHome{1081, 284};
constexpr Point kTumblePartyHome{1276, 342};
inline const std::vector<Area> kWaysOut = {
    {{0, 620}, {160, 768}}, {{980, 195}, {1190, 375}}, {{1195, 260}, {1363, 425}}};

/// Lines of an input file, written step by step; each step begins where the one before ended.
class Journey {
 public:
  /// Until the log has had a line that holds `text`.
  Journey& Wait(std::string_view text);
  Journey& Idle(int frames);
  Journey& Tap(Point point);
  /// A file of tests/e2e/recordings, whose frames count from here. Given `until`, only its lines before that
  /// frame, and the next step begins at it.
  Journey& Play(std::string_view recording, int until = 0);
  /// One finger from `from` to `to` in `steps` even moves, and lifted there.
  Journey& Drag(Point from, Point to, int steps);
  /// Taps, drags and rests of one finger for `frames`, anywhere but in `spared`.
  Journey& Scribble(int frames, std::minstd_rand& dice, const std::vector<Area>& spared);
  /// A line in the log, "Nobody receives the message <name> for "Checkpoint"", that a test can wait for.
  Journey& Mark(std::string_view name);
  Journey& Quit();
  /// From the start of a fresh data folder to the menu, with the first day's coins.
  Journey& ClaimTheBonus();

  const std::string& text() const { return m_text; }
  /// Frames from the first to the last line, without those that waits hold.
  int frames() const { return m_frame - 1; }

 private:
  void Line(int frame, std::string_view line);

  int m_frame = 1;
  std::string m_text;
};

/// The sample, packed from a copy that a test may change and served by playpen-services.
class SampleApp {
 public:
  /// `change` edits the copy before it is first packed, and so installed.
  explicit SampleApp(const std::function<void(Project&)>& change = {});
  ~SampleApp();

  /// Packs the copy again and serves what that gives.
  void Publish();
  /// Serves a zip of `files` (path and bytes) at {server}/`path`.
  void PublishArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);

  /// From then on, the app finds no server at `serverUrl`.
  void StopServices();

  /// Runs the app on its data folder, played by `journey`, to its end.
  ProgramResult Run(const Journey& journey);
  /// The same, started and left running.
  std::unique_ptr<Program> Start(const Journey& journey, const Environment& environment = {},
                                 const std::vector<std::string>& options = {});

  Project project;         ///< A copy of sample/.
  TemporaryFolder folder;  ///< Holds "release", "site" that is served, and "data".
  std::string serverUrl;

 private:
  std::vector<std::string> Command(const Journey& journey, const std::vector<std::string>& options = {});

  std::unique_ptr<Program> m_services;
  std::thread m_listener;  ///< Reads what the services log, which would block them once their pipe was full.
  int m_runs = 0;
};

/// Whether `texts` come in `log` in their order.
bool ComeInOrder(std::string_view log, std::initializer_list<std::string_view> texts);

/// The lines of the log that tell of an error, but for the one that the launch writes on purpose.
std::vector<std::string> UnexpectedErrors(const std::string& log);

/// The program's resident memory, in megabytes: now, and at most so far.
double ResidentMegabytes(int processId);
double PeakResidentMegabytes(int processId);

}  // namespace test
