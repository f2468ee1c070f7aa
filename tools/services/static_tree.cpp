/*
 * Turns a request's path into a reply with the whole file, a part of it, or only a status. The
 * path must pass the confinement check before the disk is touched. The file's modification time
 * then serves both as proof that it exists and as the date that the conditional headers are
 * compared with.
 */
#include "services/static_tree.h"

#include "engine/io/files.h"

namespace playpen::services {
namespace {

namespace io = engine::io;
namespace net = engine::net;

constexpr std::pair<std::string_view, const char*> kContentTypes[] = {
    {".cfg", "application/json"}, {".json", "application/json"}, {".jpg", "image/jpeg"},
    {".mp4", "video/mp4"},        {".png", "image/png"},         {".zip", "application/zip"},
};

// The comparison is case-sensitive, so "a.PNG" gets the general type at the end.
std::string ContentTypeOf(const std::string& path) {
  for (const auto& [extension, type] : kContentTypes) {
    if (path.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

/// A range is given only of the very file that the client has begun.
std::optional<net::ByteRange> RangeAsked(const IncomingRequest& request, int64_t size, int64_t modified) {
  const auto begun = request.headers.Find("If-Range");
  // Any other date, older or newer, gives up the range, so the client gets the whole file instead
  // of a part that does not fit what it has.
  if (begun && net::ParseHttpDate(*begun) != modified) return std::nullopt;
  return net::ParseRange(request.headers["Range"], size);
}

void CutTo(const net::ByteRange& range, HttpReply& reply) {
  reply.headers.Set("Content-Range", net::FormatContentRange(range));
  // For bytes 10-19 the offset is 10 and the length 10. A range without length is one the file
  // cannot satisfy: the reply then loses its file part but keeps Content-Range.
  if (range.length() > 0) {
    reply.status = net::kPartialContent;
    reply.filePart->offset = range.first;
    reply.filePart->length = range.length();
  } else {
    reply.status = net::kRangeNotSatisfiable;
    reply.filePart.reset();
  }
}

}  // namespace

HttpReply AnswerFromTree(const std::string& folder, const IncomingRequest& request) {
  // Drops all leading slashes. For "/" the search finds nothing, and the minimum turns that into
  // the path's size, so substr gives an empty name instead of throwing.
  const std::string name =
      request.path.substr(std::min(request.path.find_first_not_of('/'), request.path.size()));
  if (!io::IsConfined(name)) return {net::kNotFound};
  const std::string path = io::ConfinedPath(folder, name);
  const std::optional<int64_t> modified = io::ModifiedTime(path);
  // From here on the time has a value, so a missing If-Modified-Since cannot equal it below.
  if (!modified) return {net::kNotFound};

  HttpReply reply = HttpReply::File(path, ContentTypeOf(path));
  reply.headers.Set("Last-Modified", net::FormatHttpDate(*modified));
  reply.headers.Set("Accept-Ranges", "bytes");
  // Only the same date counts as unchanged: a file that was rolled back is older, and different.
  if (net::ParseHttpDate(request.headers["If-Modified-Since"]) == modified) {
    reply.status = net::kNotModified;
  } else if (const auto range = RangeAsked(request, reply.filePart->length, *modified)) {
    CutTo(*range, reply);
  }
  return reply;
}

}  // namespace playpen::services
