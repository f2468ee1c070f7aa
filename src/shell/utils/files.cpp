/*
 * Reads text from disk or from a URL, builds numbered file names, walks folder trees and finds the
 * app's writable folders. A "://" in the path decides between a web request and the disk, and the
 * ReadFileAllText forms send the bytes of either through Decode, so byte-order marks are treated
 * alike. The streaming-assets forms put that folder in front and hand over to the general readers.
 * DescribeFiles offers the functions to scripts, together with a small holder for native texts.
 */
#include "shell/utils/files.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/net/web_request.h"
#include "shell/bridge/action_text.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;

constexpr double kReadTimeoutSeconds = 10;
constexpr std::string_view kMetaSuffix = ".meta";

bool IsUrl(const std::string& path) {
  return text::Contains(path, "://");
}

bool ExistsOrLog(const std::string& path) {
  const bool exists = io::FileExists(path);
  if (!exists) Log::Error("File not exist at: " + path);
  return exists;
}

// Steps through whole two-byte units, so an odd last byte is dropped. A low surrogate right after
// a high one is merged into it; a lone surrogate goes to the encoder as it is.
std::string FromUtf16(std::string_view bytes, bool highByteFirst) {
  constexpr char32_t kHighSurrogate = 0xD800;
  constexpr char32_t kLowSurrogate = 0xDC00;
  constexpr char32_t kSurrogateBits = 0x3FF;
  constexpr char32_t kFirstPairedCodePoint = 0x10000;
  std::u32string codePoints;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The flag doubles as an index: with the high byte first, bytes[i] is shifted up and bytes[i +
    // 1] fills the low half, and otherwise they swap. Without the unsigned cast, a byte from 0x80
    // up could be sign-extended over the other half.
    const char32_t unit = static_cast<std::uint8_t>(bytes[i + !highByteFirst]) << 8 |
                          static_cast<std::uint8_t>(bytes[i + highByteFirst]);
    // A merged code point is at least 0x10000 and so never looks like a high surrogate; a second
    // low surrogate after a pair therefore stays on its own.
    const bool endsPair = (unit & ~kSurrogateBits) == kLowSurrogate && !codePoints.empty() &&
                          (codePoints.back() & ~kSurrogateBits) == kHighSurrogate;
    if (endsPair) {
      // Each half carries ten bits. For 0xD83D 0xDE00 they are 0x3D and 0x200, which join to
      // 0xF600, and adding 0x10000 gives 0x1F600.
      codePoints.back() =
          kFirstPairedCodePoint + ((codePoints.back() & kSurrogateBits) << 10 | (unit & kSurrogateBits));
    } else {
      codePoints += unit;
    }
  }
  return text::EncodeUtf8(codePoints);
}

std::string Decode(std::string bytes, Encoding encoding) {
  constexpr std::pair<std::string_view, Encoding> kMarks[] = {{"\xEF\xBB\xBF", Encoding::UTF8},
                                                              {"\xFF\xFE", Encoding::Unicode},
                                                              {"\xFE\xFF", Encoding::BigEndianUnicode}};
  // The first mark that fits is cut off and replaces the caller's encoding. This must come before
  // the branches below, which rely on the final encoding and on text without a mark.
  for (const auto& [mark, marked] : kMarks) {
    if (!bytes.starts_with(mark)) continue;
    bytes.erase(0, mark.size());
    encoding = marked;
    break;
  }
  if (encoding == Encoding::Unicode || encoding == Encoding::BigEndianUnicode) {
    return FromUtf16(bytes, encoding == Encoding::BigEndianUnicode);
  }
  if (encoding == Encoding::ASCII)
    std::replace_if(
        bytes.begin(), bytes.end(), [](char byte) { return byte & 0x80; }, '?');
  return bytes;
}

std::string InStreamingAssets(const std::string& path) {
  return io::JoinPath(Application::streamingAssetsPath(), path);
}

// Compares plain text endings, not whole folder names: "old" shuts out "/art/old" and
// "/art/threshold" alike.
bool IsDirTestPassed(const std::string& folder, const std::vector<std::string>& excludeDir) {
  return std::none_of(excludeDir.begin(), excludeDir.end(), [&](Text end) { return folder.ends_with(end); });
}

// A ".meta" file belongs to the path left when its suffix is cut off. With `needMeta`,
// "hero.png.meta" is listed, but "icons.meta" is not when "icons" is a folder.
bool IsListed(const std::string& file, bool needMeta) {
  return !file.ends_with(kMetaSuffix) || (needMeta && !io::FolderExists(io::WithoutExtension(file)));
}

void RecursionDirToFilePaths(const std::string& folder, bool needMeta,
                             const std::vector<std::string>& excludeDir, std::vector<std::string>& paths) {
  // Testing before listing leaves out the whole tree below an excluded folder. The root folder is
  // tested too, so it can be excluded itself.
  if (!IsDirTestPassed(folder, excludeDir)) return;
  for (const std::string& name : io::ListFiles(folder)) {
    std::string file = io::JoinPath(folder, name);
    if (IsListed(file, needMeta)) paths.push_back(std::move(file));
  }
  for (const std::string& name : io::ListFolders(folder)) {
    RecursionDirToFilePaths(io::JoinPath(folder, name), needMeta, excludeDir, paths);
  }
}

/// What scripts hold in place of a pointer to a native text, so that a released one cannot be read.
struct AnsiText : Object {
  explicit AnsiText(std::string text) : text(std::move(text)) {}
  std::string text;
};

// AnsiToStr tests the handle before touching the text, so an empty handle gives scripts nothing
// instead of a failed read.
void DescribeAnsiTexts(StaticBuilder& type) {
  type.Static("CreateAnsi", [](Text str) { return New<AnsiText>(str); })
      .Static("ReleaseAnsi", [](const Ref<AnsiText>& buffer) { DestroyImmediate(buffer); })
      .Static("AnsiToStr", [](const Ref<AnsiText>& buffer) {
        return buffer ? std::optional(buffer->text) : std::nullopt;
      });
}

}  // namespace

std::string GetWritableFolderPath(const std::string& folder) {
  const std::string path = Application::persistentDataPath() + "/" + folder;
  io::CreateFolders(path);
  return path;
}

// Shares its parent folder with GetWritableFolderPath, so the same name given to either leads to
// the same files.
std::string GetCachesFolderPath(const std::string& folder) {
  return GetWritableFolderPath(folder);
}

std::string GetTemporaryFolderPath() {
  const std::string path = Ask(ACTION_RETSTR_TEMPORARY_PATH);
  // An empty answer stays empty; adding the slash would turn it into "/", the root of the disk.
  return path.empty() || path.ends_with('/') ? path : path + "/";
}

int CheckAvailableSpace() {
  const std::int64_t mebibytes = io::FreeDiskSpace(Application::persistentDataPath()) / (1024 * 1024);
  // The limit is applied in 64 bits before the cast, so a huge disk gives the largest int and not
  // a wrapped number. The division above drops fractions: 1,572,864 free bytes count as 1.
  return static_cast<int>(std::min<std::int64_t>(mebibytes, std::numeric_limits<int>::max()));
}

// Gives the content undecoded, byte-order mark included. `timeoutSeconds` has no effect on a local
// path.
std::optional<std::string> ReadFileOrUrl(const std::string& fullPath, double timeoutSeconds) {
  if (!IsUrl(fullPath)) return io::TryReadFile(fullPath);
  const auto request = WebRequest::Get(fullPath);
  request->readsFiles = true;
  request->timeoutSeconds = timeoutSeconds;
  request->SendAndWait();
  return request->failed() ? std::nullopt : std::optional(request->text());
}

std::string ReadFileAllText(const std::string& fullPath, Encoding encoding) {
  if (IsUrl(fullPath)) return Decode(ReadFileOrUrl(fullPath, kReadTimeoutSeconds).value_or(""), encoding);
  return ExistsOrLog(fullPath) ? Decode(io::ReadFile(fullPath), encoding) : "";
}

// The path and the callback are taken by value because the coroutine goes on using them after the
// caller's own variables may be gone.
Routine ReadFileAllText(std::string fullPath, Encoding encoding, TextCallback onFinished) {
  if (IsUrl(fullPath)) {
    const auto request = WebRequest::Get(fullPath);
    request->readsFiles = true;
    request->Send();
    co_await request;
    // A failed request still calls back, with the empty text, whereas a missing local file ends
    // the routine without a call.
    onFinished(request->failed() ? "" : Decode(request->text(), encoding));
  } else if (ExistsOrLog(fullPath)) {
    // Puts the callback a frame after the existence check, so local files answer later too, as web
    // requests do.
    co_await NextFrame();
    onFinished(Decode(io::ReadFile(fullPath), encoding));
  }
}

Routine ReadFileAllText(std::string fullPath, TextCallback onFinished) {
  return ReadFileAllText(std::move(fullPath), Encoding::UTF8, std::move(onFinished));
}

std::string ReadStreamingAssetsFileAllText(const std::string& path) {
  return ReadFileAllText(InStreamingAssets(path));
}

// Not a coroutine itself: the joined path is moved into the routine before this returns, so `path`
// may be a temporary.
Routine ReadStreamingAssetsFileAllText(const std::string& path, TextCallback onFinished) {
  return ReadFileAllText(InStreamingAssets(path), std::move(onFinished));
}

std::string CreateFileName(const std::string& path, int no, const std::string& suffix, int minDigits) {
  // Widened first, because the lowest int has no positive counterpart in 32 bits.
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(no));
  // The sign is written apart from the padding, so `minDigits` counts digits only: -7 with 3 gives
  // "-007". The width is raised to at least 1 because the formatter rejects a negative one.
  return fmt::format("{}{}{:0{}}{}", path, no < 0 ? "-" : "", magnitude, std::max(minDigits, 1), suffix);
}

BetterList<std::string> CreateFileList(const std::string& path, int count, const std::string& suffix,
                                       int startNo, int minDigits) {
  BetterList<std::string> names;
  // `count` is the last number, not an amount: from 3 with a count of 5 come 3, 4 and 5, and a
  // start above it gives an empty list. The 64-bit counter lets the loop end even when `count` is
  // the largest int.
  for (std::int64_t no = startNo; no <= count; ++no)
    names.Add(CreateFileName(path, static_cast<int>(no), suffix, minDigits));
  return names;
}

std::vector<std::string> QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                           const std::vector<std::string>& excludeDir) {
  std::vector<std::string> paths;
  RecursionDirToFilePaths(rootDir, needMeta, excludeDir, paths);
  return paths;
}

// Overload picks one C++ function by its parameters, so several can share a script name.
void DescribeFiles(StaticBuilder& type) {
  using Texts = std::vector<std::string>;
  DescribeAnsiTexts(type);
  type.Static("ReadFileAllText", Overload<Text, Encoding>(&ReadFileAllText)).Defaults({Encoding::UTF8});
  type.Static("ReadFileAllText", Overload<std::string, TextCallback>(&ReadFileAllText))
      .Static("ReadFileAllText", Overload<std::string, Encoding, TextCallback>(&ReadFileAllText))
      .Static("ReadStreamingAssetsFileAllText", Overload<Text>(&ReadStreamingAssetsFileAllText))
      .Static("ReadStreamingAssetsFileAllText", Overload<Text, TextCallback>(&ReadStreamingAssetsFileAllText))
      .Static("GetWritableFolderPath", &GetWritableFolderPath)
      .Static("GetCachesFolderPath", &GetCachesFolderPath)
      .Static("GetTemporaryFolderPath", &GetTemporaryFolderPath)
      .Static("CheckAvailableSpace", &CheckAvailableSpace)
      .Static("CreateFileName", &CreateFileName);
  // Copies the names into a plain vector, the list type that scripts are given here.
  type.Static("CreateFileList", [](Text path, int count, Text suffix, int startNo, int minDigits) {
    const BetterList<std::string> names = CreateFileList(path, count, suffix, startNo, minDigits);
    return Texts(names.begin(), names.end());
  });
  // Scripts may leave out `excludeDir`; an empty list then excludes no folder.
  type.Static("QueryAllFilePaths", [](Text rootDir, bool needMeta, const std::optional<Texts>& excludeDir) {
    return QueryAllFilePaths(rootDir, needMeta, excludeDir.value_or(Texts()));
  });
}

}  // namespace playpen::QVUtils
