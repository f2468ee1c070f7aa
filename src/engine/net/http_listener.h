#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/io/file.h"
#include "engine/net/http.h"

namespace engine::net {

/// A request that has arrived whole.
struct IncomingRequest {
  std::string method;
  std::string path;    ///< Unescaped and without the query. It may hold "..": join it with io::ConfinedPath.
  HttpFields query;    ///< Unescaped.
  HttpFields headers;  ///< Each as it came, so a name may come twice; `Find` gives the first.
  std::string body;
  std::string peerAddress;
};

/// An answer. The listener adds the length, and leaves the body out for HEAD.
struct HttpReply {
  /// Part of an open file, which is sent block by block.
  struct FilePart {
    std::shared_ptr<const io::File> file;
    int64_t offset = 0;
    int64_t length = 0;
  };

  /// Without a content type when `type` is empty.
  static HttpReply Text(std::string body, std::string type = "text/plain; charset=utf-8", int status = kOk);
  /// Throws io::FileError.
  static HttpReply File(const std::string& path, std::string type);

  int status = kOk;
  HttpFields headers;
  std::string body;
  std::optional<FilePart> filePart;  ///< Sent in place of `body`.
};

/// A small HTTP/1.1 server on one port of one or more addresses. Its handler runs on the listener's thread,
/// for one request at a time; an exception from it is answered with status 500.
///
/// Requests are read as strictly as the protocol asks, so that no two readers could take one apart
/// differently: a line or field out of form, a length or transfer coding in doubt, is answered with its
/// status and no body, and the connection ends, since where the next request would begin cannot be told.
/// Neither the screen nor the handler sees such a request.
///
/// What it holds is bounded, whatever its clients do: a few connections, each with a small buffer for its
/// head, a time for each request to come whole, and a budget that the bodies of all requests share, taken as
/// their bytes come. A request that does not fit the budget is answered with status 413; one that says a
/// length past what is left of it is refused before its body is read. When every connection is taken, a new
/// client takes the place of the one that has done least lately, so that nobody can keep the others out.
class HttpListener {
 public:
  /// Takes the request, so that its body can be kept without a copy.
  using Handler = std::function<HttpReply(IncomingRequest request)>;

  struct Options {
    int port = 0;  ///< 0 takes a free one, the same on every address.
    /// IPv4 or IPv6: "0.0.0.0" is every interface's IPv4 address, and "::" every IPv6 one.
    std::vector<std::string> addresses = {"127.0.0.1"};
    size_t bodyMemoryLimit = 64 * 1024 * 1024;  ///< Bytes, for the bodies of all requests together.
    /// On each address. A client past them takes the place of one that is done, or else of one that has sent
    /// nothing of its request, or else of the one whose request or answer has moved least lately. The sockets
    /// are taken from the process's own.
    unsigned connectionLimit = 32;
    /// How long the system keeps a new connection back from the listener until its first bytes have come,
    /// since a request may follow its connection by a moment, and until then the client would look silent and
    /// give way to the next newcomer. One that stays silent is let in after this; 0 lets every one in at
    /// once.
    std::chrono::seconds firstBytesTime = std::chrono::seconds(3);
    /// For a request's head, and for the whole request, from the moment its connection was taken or the
    /// answer before it had gone, however steadily its bytes come. A client that is slower is answered with
    /// status 408, or closed without a word when it has sent nothing of the request.
    std::chrono::milliseconds headTime = std::chrono::seconds(30);
    std::chrono::milliseconds requestTime = std::chrono::seconds(120);
    /// How long an answer may wait for its client to take any of it.
    std::chrono::milliseconds idleTime = std::chrono::seconds(120);
    /// Asked, when set, as soon as the headers are in; an answer refuses the request before its body is read,
    /// and ends the connection.
    std::function<std::optional<HttpReply>(const IncomingRequest& request)> screen;
  };

  /// Listens from now on. Throws std::runtime_error when the port cannot be had on every address.
  HttpListener(Options options, Handler handler);
  /// Waits for a running handler: release one that waits for the calling thread first.
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  int port() const;

 private:
  class Loop;

  std::unique_ptr<Loop> m_loop;
};

}  // namespace engine::net
