/*
 * Starts the built playpen-services program on a temporary tree and questions it with curl, so the
 * replies are judged by a client that shares no code with the server. The fixture's members depend
 * on their order: the tree is written, the server started on it, and its announcement awaited for
 * the address that the requests use. Each test has a server of its own, which the last one ends
 * with a signal.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "engine/io/files.h"
#include "support/folders.h"
#include "support/program.h"

namespace {

using testing::HasSubstr;

const std::string kProgram = test::BuildPath("bin/playpen-services");

class Services : public testing::Test {
 protected:
  // Runs after all members are set up, so the file is added while the server is already running
  // and has to be found at the time of the request. The fixed time is the one that `date` spells
  // out in the range test; the comparisons there depend on it.
  Services() { engine::io::SetModifiedTime(folder.Write("tree/game/a b", "0123456789"), 784111777); }

  /// The body, a space and the status, as an independent client sees them.
  std::string Ask(const std::string& path, std::vector<std::string> options = {}) {
    // The caller's options end up after the address, which curl accepts. With --path-as-is curl
    // sends "/../secret" unchanged, where it would otherwise shorten it to "/secret" and the
    // request would test nothing.
    options.insert(options.begin(),
                   {"curl", "-s", "--noproxy", "*", "--path-as-is", "-w", " %{http_code}", address + path});
    return test::RunProgram(options).output;
  }

  test::TemporaryFolder folder;
  // Write gives the path of the file, and its parent is the folder to serve.
  const std::string tree = engine::io::ParentFolder(folder.Write("tree/summary", "{}"));
  test::Program server{{kProgram, tree}};
  // Waiting for this line keeps the tests from asking before the server has announced itself.
  const std::string announcement = server.AwaitLine("http://");
  const std::string address = announcement.substr(announcement.find("http://"));
};

TEST_F(Services, ServesRangesOnlyOfTheFileThatTheClientKnows) {
  const std::string date = "Sun, 06 Nov 1994 08:49:37 GMT";
  const std::string later = "Mon, 07 Nov 1994 08:49:37 GMT";
  // Both ends of a range count, so 2-4 gives three bytes. The file's ten bytes are 0 to 9, so a
  // range from 10 on is refused with 416. A date has to equal the file's own: the later one brings
  // the whole file, both with If-Range and with If-Modified-Since. Given -d, curl sends a POST,
  // which is answered with 405.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "0123456789 200"},
      {{"-r", "2-4"}, "234 206"},
      {{"-r", "10-"}, " 416"},
      {{"-r", "7-", "-H", "If-Range: " + date}, "789 206"},
      {{"-r", "7-", "-H", "If-Range: " + later}, "0123456789 200"},
      {{"-H", "If-Modified-Since: " + date}, " 304"},
      {{"-H", "If-Modified-Since: " + later}, "0123456789 200"},
      {{"-d", "body"}, " 405"},
  };
  for (const auto& [options, answer] : cases) EXPECT_EQ(Ask("/game/a%20b", options), answer);
  EXPECT_THAT(Ask("/game/a%20b", {"-i", "-r", "7-"}),
              testing::AllOf(HasSubstr("bytes 7-9/10"), HasSubstr(date)));
  // What follows the question mark plays no part in finding the file.
  EXPECT_EQ(Ask("/summary?p=android&v=1"), "{} 200");
}

TEST_F(Services, ServesNothingOutsideItsTree) {
  // Really exists, right beside the tree, so a 404 cannot be due to a missing file.
  const std::string secret = folder.Write("secret", "secret");
  // The paths are an absolute one, a step upwards in plain and in escaped form, an existing name
  // followed by a zero byte, and two folders. If the name were cut at the zero byte, summary would
  // be served.
  for (const std::string& path : {"/" + secret, std::string("/../secret"), std::string("/%2e%2e%2fsecret"),
                                  std::string("/summary%00.png"), std::string("/game"), std::string("/")}) {
    EXPECT_EQ(Ask(path), " 404") << path;
  }
}

TEST_F(Services, EndsCleanlyAndAnswersBadArgumentsWithOneLine) {
  // The port of the server that the fixture keeps running, so the fourth command finds it in use.
  // The third fails because ports end at 65535.
  const std::string takenPort = address.substr(address.rfind(':') + 1);
  const std::vector<std::string> commands[] = {{kProgram},
                                               {kProgram, folder / "absent"},
                                               {kProgram, tree, "--port", "70000"},
                                               {kProgram, tree, "--port", takenPort}};
  for (const auto& command : commands) {
    const test::ProgramResult result = test::RunProgram(command);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, testing::MatchesRegex("playpen-services: [^\n]+\n"));
  }
  // Exit code 0 shows that the program handles the signal and ends by itself; the default action
  // would kill it.
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait().exitCode, 0);
}

}  // namespace
