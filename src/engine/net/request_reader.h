#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/net/http.h"

/// Reading an HTTP/1.1 request as strictly as the protocol asks. Whatever it refuses is refused whole, and
/// the connection that brought it cannot be trusted to say where the next request begins.
namespace engine::net {

/// Statuses that only the reading of a request gives.
enum RequestFaultStatus : int {
  kUriTooLong = 414,
  kHeaderFieldsTooLarge = 431,
  kNotImplemented = 501,
  kHttpVersionNotSupported = 505,
};

/// Bytes of a request's start line and fields together, and of a chunked body's trailer.
inline constexpr size_t kRequestHeadLimit = 32 * 1024;
/// Bytes of the line that begins a chunk, its extensions included.
inline constexpr size_t kChunkLineLimit = 4 * 1024;

/// A request that cannot be read, with the status that refuses it.
class RequestFault : public std::runtime_error {
 public:
  RequestFault(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
  int status;
};

/// The start line and the fields of a request.
struct RequestHead {
  std::string method;
  std::string target;  ///< As it came, escaped, with its query.
  bool isHttp10 = false;
  HttpFields fields;  ///< Each as it came, with one Host among them.
};

/// How long the head that `bytes` begins with is, up to and including its empty line; 0 while it is not
/// whole yet. Throws RequestFault as soon as the bytes show a fault in the lines' endings or the head is too
/// long, so that nobody waits for a head that can never be read.
size_t FindHeadEnd(std::string_view bytes);

/// Reads a whole head, as FindHeadEnd delimits it. Throws RequestFault.
RequestHead ReadRequestHead(std::string_view head);

/// How the body of a request is delimited: a length, or chunks.
struct BodyFraming {
  bool isChunked = false;
  uint64_t length = 0;  ///< Without chunks.
};

/// Throws RequestFault for a length or transfer coding that is not one that every reader would agree on.
BodyFraming FramingOf(const RequestHead& head);

/// Takes a chunked body apart as it comes.
class ChunkedBody {
 public:
  /// A chunk that says it is longer than `longestChunk` is refused at once.
  explicit ChunkedBody(uint64_t longestChunk) : m_longestChunk(longestChunk) {}

  /// Takes what it can of `bytes` and hands the data in them to `take`, which may refuse them by throwing.
  /// Answers how many bytes it has used; what is left must come again with more after it. Throws
  /// RequestFault.
  size_t Read(std::string_view bytes, const std::function<void(std::string_view data)>& take);
  /// Whether the last chunk and the trailer have come; nothing after them is part of the body.
  bool isDone() const { return m_stage == Stage::kDone; }

 private:
  enum class Stage { kSize, kData, kDataEnd, kTrailer, kDone };

  void ReadSizeLine(std::string_view line);

  uint64_t m_longestChunk;
  Stage m_stage = Stage::kSize;
  uint64_t m_left = 0;  ///< Of the current chunk's data.
  size_t m_trailerBytes = 0;
};

}  // namespace engine::net
