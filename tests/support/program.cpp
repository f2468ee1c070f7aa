/*
 * Starts another program with its standard output and error joined in one pipe, and gathers what
 * it says in memory. AwaitLine and Wait both pull text through ReadMore into the same buffer, so
 * the result of Wait also holds the lines that AwaitLine has answered. Once Wait has reaped the
 * process, its stored number is 0, which turns later signals into no-ops.
 */
#include "support/program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

namespace test {
namespace {

constexpr int kPatienceMilliseconds = 300'000;
constexpr int kSignalExitBase = 128;

// Drops the inherited entries that `changes` names before adding the new ones, so that {A: "1", B:
// no value} gives a single "A=1" and no B.
std::vector<std::string> Variables(const Environment& changes) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    if (!changes.contains(std::string(*entry, std::strcspn(*entry, "=")))) variables.push_back(*entry);
  }
  for (const auto& [name, value] : changes) {
    if (value) variables.push_back(name + "=" + *value);
  }
  return variables;
}

// The pointers lead into `texts`, which must outlive them. The null at the end marks where the
// list stops.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Program::Program(const std::vector<std::string>& command, const Environment& environment) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files, ends[1], STDERR_FILENO);
  const int error = posix_spawnp(&m_process, command.at(0).c_str(), &files, nullptr, Pointers(command).data(),
                                 Pointers(Variables(environment)).data());
  posix_spawn_file_actions_destroy(&files);
  // While this process held a writing end, ReadMore would never see the end of the output.
  close(ends[1]);
  m_pipe = ends[0];
  if (error != 0) {
    // A constructor that throws gets no destructor call, so the pipe is closed here.
    close(m_pipe);
    throw std::runtime_error("Cannot start " + command[0] + ": " + std::strerror(error));
  }
}

Program::~Program() {
  Signal(SIGKILL);
  if (m_process) waitpid(m_process, nullptr, 0);
  close(m_pipe);
}

std::string Program::AwaitLine(std::string_view text) {
  do {
    for (std::size_t end; (end = m_output.find('\n', m_nextLine)) != std::string::npos;) {
      const std::string line = m_output.substr(m_nextLine, end - m_nextLine);
      // Lines without the text are passed over too; the next call looks only after them.
      m_nextLine = end + 1;
      if (line.find(text) != std::string::npos) return line;
    }
  } while (ReadMore());
  throw std::runtime_error("The program ended without saying \"" + std::string(text) + "\":\n" + m_output);
}

void Program::Signal(int signal) {
  if (m_process) kill(m_process, signal);
}

// Reads to the end before it reaps: a program that fills a pipe nobody reads would block and never
// exit.
ProgramResult Program::Wait() {
  while (ReadMore()) continue;
  int status = 0;
  if (!m_process || waitpid(m_process, &status, 0) < 0)
    throw std::logic_error("The program has already ended");
  m_process = 0;
  // A program ended by SIGKILL, number 9, answers 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : kSignalExitBase + WTERMSIG(status), m_output};
}

bool Program::ReadMore() {
  pollfd readable = {.fd = m_pipe, .events = POLLIN};
  // The limit is on one silence, not on the whole run.
  if (poll(&readable, 1, kPatienceMilliseconds) == 0) {
    throw std::runtime_error("The program seems to hang, after:\n" + m_output);
  }
  char buffer[4096];
  const ssize_t count = read(m_pipe, buffer, sizeof buffer);
  if (count > 0) m_output.append(buffer, count);
  return count > 0;
}

ProgramResult RunProgram(const std::vector<std::string>& command, const Environment& environment) {
  return Program(command, environment).Wait();
}

}  // namespace test
