#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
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

/// Lines of an input file, written step by step; each step begins where the one before ended.
class Journey {
 public:
  /// Until the log has had a line that holds `text`.
  Journey& Wait(std::string_view text);
  Journey& Idle(int frames);
  Journey& Tap(Point point);
  /// A file of tests/e2e/recordings, whose frames count from here.
  Journey& Play(std::string_view recording);
  /// Taps, drags and rests of one finger for `frames`, anywhere but in `spared`.
  Journey& Scribble(int frames, std::minstd_rand& dice, const std::vector<Area>& spared);
  /// A line in the log, "Nobody receives the message <name> for "Checkpoint"", that a test can wait for.
  Journey& Mark(std::string_view name);
  Journey& Quit();

  const std::string& text() const { return m_text; }

 private:
  void Line(int frame, std::string_view line);

  int m_frame = 1;
  std::string m_text;
};

/// The sample, packed from a copy that a test may change and served by playpen-services.
class SampleApp {
 public:
  SampleApp();
  ~SampleApp();

  /// Packs the copy again and serves what that gives.
  void Publish();
  /// Serves a zip of `files` (path and bytes) at {server}/`path`.
  void PublishArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);

  /// Runs the app on its data folder, played by `journey`, to its end.
  ProgramResult Run(const Journey& journey);
  /// The same, started and left running.
  std::unique_ptr<Program> Start(const Journey& journey);

  Project project;         ///< A copy of sample/.
  TemporaryFolder folder;  ///< Holds "release", "site" that is served, and "data".
  std::string serverUrl;

 private:
  std::vector<std::string> Command(const Journey& journey);

  std::unique_ptr<Program> m_services;
  int m_runs = 0;
};

/// The lines of the log that tell of an error, but for the one that the launch writes on purpose.
std::vector<std::string> UnexpectedErrors(const std::string& log);

/// The program's resident memory, in megabytes.
double ResidentMegabytes(int processId);

}  // namespace test
