/*
 * Reads the command line into Options, hands them to PackProject and prints one line for each pack
 * reported; a failure ends as a message on stderr and a failing exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "pack/packer.h"

int main(int argc, char** argv) {
  playpen::pack::Options options;
  CLI::App command("Packs a content project into an installed app and a static server tree.", "playpen-pack");
  command.add_option("PROJECT", options.project, "The folder that holds Assets/")->required();
  command.add_option("OUT", options.out, "Receives app/ and server/")->required();
  command.add_option("--assets", options.assets, "The built-in resources of every app")
      ->capture_default_str();

  try {
    command.parse(argc, argv);
    for (const auto& pack : playpen::pack::PackProject(options)) {
      fmt::print("{} {}: {} bundles, {} bytes to download\n", pack.name, pack.version, pack.bundles,
                 pack.downloadBytes);
    }
    return EXIT_SUCCESS;
  } catch (const CLI::Success& help) {
    // Help arrives as an exception too, and CLI::Success derives from std::exception, so this
    // handler must stand before the general one.
    return command.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "playpen-pack: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
