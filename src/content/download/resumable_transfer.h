#pragma once

#include "content/download/content_download.h"
#include "engine/net/http_client.h"

namespace playpen {

/// One attempt to complete a temporary file from a server, on the calling thread. It goes on from the bytes
/// that are there only when the server shows that they are the start of the very file that it has now. The
/// request's size limit is that of the whole file: a server that would pass it fails the attempt, and the
/// bytes are not kept for a later one.
class ResumableTransfer {
 public:
  static constexpr int64_t kUnknownLength = -1;

  struct Listener {
    /// A body begins, after `resumedLength` bytes from earlier attempts.
    std::function<void(int64_t resumedLength, int64_t totalLength)> onBody;
    std::function<void(int64_t count)> onBytes;
  };

  ResumableTransfer(engine::net::HttpRequest request, ContentDownload& file, Listener listener);

  /// Returns when the file holds the whole body. Throws whatever went wrong: see `ErrorCodeOf`.
  void Run(const engine::StopSignal& stop);

 private:
  /// What the next request asks for.
  enum class Ask { WhetherUnchanged, TheRest, TheWhole, Nothing };

  engine::net::HttpRequest RequestFor(Ask ask) const;
  void Receive(Ask ask, const engine::StopSignal& stop, const engine::net::HeadHandler& onHead,
               const engine::io::ByteSink& onBlock);
  Ask Judge(Ask asked, const engine::net::HttpHead& head);
  Ask JudgePart(const engine::net::HttpHead& head);
  Ask Accept(int64_t totalLength);

  engine::net::HttpRequest m_request;
  ContentDownload& m_file;
  Listener m_listener;
  int64_t m_totalLength = kUnknownLength;
};

}  // namespace playpen
