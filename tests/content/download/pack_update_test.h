#pragma once

#include "content/download/download_test.h"
#include "content/download/game_downloader.h"
#include "content/packs/common.h"
#include "engine/io/digest.h"
#include "support/packed_project.h"

namespace test {

/// Publishes versions of the game "Zoo", whose bundles are "zoo/a_ab", "zoo/b_ab" and so on.
class PackUpdateTest : public DownloadTest {
 protected:
  /// For each bundle's letter, a number that stands for its contents.
  using Contents = std::map<std::string, int>;

  void PrepareRun() override {
    AppTest::PrepareRun();
    playpen::Common::GetAssetBundleDownloadURLBySubGameFunc() = [this](std::string url, std::string pack) {
      return playpen::Common::PackSource{fmt::format("{}game/{}/{}/AssetBundle/", url, pack, version)};
    };
  }

  void Publish(const Contents& contents, bool compress = false) {
    Project project;
    project.Write("Assets/Game/Zoo/pack.json",
                  fmt::format(R"({{"version": {}, "compress": {}}})", ++version, compress));
    for (const auto& [letter, seed] : contents) {
      project.Write("Assets/Game/Zoo/" + letter + "/data.bytes", SampleBytes(20'000, seed));
    }
    project.Pack(release());
    server.ServeFolder(release() + "/server");
    server.ForgetRequests();
  }

  /// What the packer made of the latest version.
  std::string release() const { return folder / fmt::format("release{}", version); }
  std::string OnServer(const std::string& file) const {
    return fmt::format("game/Zoo/{}/AssetBundle/{}", version, file);
  }
  std::string Installed(const std::string& file = "") const {
    return playpen::Common::GetFileFullName(file, "Zoo");
  }

  /// The MD5 of each file below a folder.
  static std::map<std::string, std::string> Digest(const std::string& path) {
    std::map<std::string, std::string> files;
    for (const std::string& name : engine::io::ListFilesBelow(path))
      files[name] = engine::io::Md5OfFile(path + "/" + name);
    return files;
  }

  auto published() const { return Digest(release() + "/app/StreamingAssets/AssetBundle/zoo"); }

  int version = 0;
};

}  // namespace test
