// The members of FileHelper that read through a URL.

#include "engine/asset/asset_bundle.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/net/web_request.h"
#include "foundation/file_helper.h"
#include "foundation/vocabulary.h"

namespace playpen::FileHelper {
namespace {

namespace io = engine::io;

bool IsUrl(const std::string& source) {
  return text::Contains(source, "://");
}

std::string FileUrl(const std::string& path) {
  return "file://" + io::AbsolutePath(path);
}

/// A plain path becomes a file URL, unless it holds "///".
std::string Address(const std::string& source) {
  return IsUrl(source) || text::Contains(source, "///") ? source : FileUrl(source);
}

void CopyLocalFile(const std::string& src, const std::string& dest) {
  if (!CopyFile(src, dest, true)) Log::Error("Not exist: " + src);
}

}  // namespace

void SyncCopyStreamingAssetsToFile(const std::string& src, const std::string& dest) {
  const std::string address = Address(src);
  if (!IsUrl(address)) return CopyLocalFile(address, dest);
  const auto request = engine::WebRequest::Get(address);
  request->readsFiles = true;
  request->SendAndWait();
  if (request->failed())
    return Log::Error("{}:{} src:{} dest:{}", request->error(), request->url, address, dest);
  io::WriteFile(dest, request->text());
}

Routine CopyStreamingAssetsToFile(std::string src, std::string dest) {
  const std::string address = Address(src);
  if (IsUrl(address)) {
    const auto request = engine::WebRequest::Get(address);
    request->readsFiles = true;
    request->Send();
    co_await request;
    if (request->failed()) {
      Log::Error("{}\nurl:{}\nsrc :{}\ndest:{}", request->error(), request->url, address, dest);
    } else {
      io::WriteFile(dest, request->text());
    }
  } else {
    CopyLocalFile(address, dest);
  }
  co_await NextFrame();
}

Routine LoadAssetbundleFromLocal(std::string path, std::string name) {
  const auto request = engine::WebRequest::Get(FileUrl(io::JoinPath(path, name)));
  request->readsFiles = true;
  request->Send();
  co_await request;
  if (request->failed()) throw engine::Error(request->error() + ": " + request->url);

  // A bundle's main asset is the first that it lists.
  const auto bundle = engine::AssetBundle::LoadFromMemory(request->text(), 0, request->url);
  const std::vector<std::string> assets = bundle->GetAllAssetNames();
  if (assets.empty()) throw engine::Error("The bundle has no asset: " + request->url);
  Instantiate(bundle->LoadAsset<Object>(assets.front()));
}

}  // namespace playpen::FileHelper
