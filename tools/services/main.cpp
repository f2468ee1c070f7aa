/*
 * Takes a folder and a port from the command line and answers HTTP requests from that folder until
 * the process is told to end. The main thread only waits for the signal, while the listener's
 * callback hands each request to Services and logs it.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "services/services.h"

namespace {

using namespace playpen::services;

constexpr int kHighestPort = 65535;

/// Serves until the process is interrupted or told to end.
void Serve(const std::string& folder, int port) {
  // Blocked before the listener's thread exists, so that only this one hears them.
  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  // sigwait needs the signals blocked: left unblocked, SIGINT would end the process by its default
  // action.
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  // Declared before the listener, whose callback refers to it, so that it is destroyed after the
  // listener.
  const Services services(folder);
  const engine::net::HttpListener listener({.port = port}, [&](const IncomingRequest& request) {
    HttpReply reply = services.Answer(request);
    fmt::print(stderr, "{} {} {}\n", request.method, request.path, reply.status);
    return reply;
  });
  fmt::print("Serving on http://127.0.0.1:{}\n", listener.port());
  // A piped stdout is buffered, so without the flush a reader would not see the address while the
  // wait below lasts.
  std::fflush(stdout);

  int received = 0;
  sigwait(&endings, &received);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  int port = 0;
  CLI::App command("Stands in, on loopback, for the maker's servers, and prints its address.",
                   "playpen-services");
  command.add_option("DIR", folder, "The server tree that playpen-pack wrote")
      ->required()
      ->check(CLI::ExistingDirectory);
  command.add_option("--port", port, "The port; a free one by default")->check(CLI::Range(0, kHighestPort));
  try {
    command.parse(argc, argv);
    Serve(folder, port);
    return EXIT_SUCCESS;
  } catch (const CLI::Success& request) {
    // The request for help arrives here as an exception; this handler must precede the general
    // one, which would report it as a failure.
    return command.exit(request);
  } catch (const std::exception& error) {
    fmt::print(stderr, "playpen-services: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
