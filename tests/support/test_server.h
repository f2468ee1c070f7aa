#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace test {

/// An HTTP server on a free loopback port that records what it is asked and misbehaves on demand.
/// Paths are written without their first "/" and without a query. Unknown ones are answered with 404.
///
///     server.Serve("a.bin", bytes).DropAfter(10'000).FailWith(500);  // The third request succeeds.
///
/// To let frames run while a request is under way, see real_time.h.
class TestServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string query;  ///< As sent, without the "?".
    engine::net::HttpFields headers;
    std::string body;
  };

  struct Reply {
    int status = 200;
    std::string body;
    engine::net::HttpFields headers;
    std::optional<size_t> dropAfter;       ///< Bytes of the body after which the connection is closed.
    std::optional<size_t> stallAfter;      ///< Bytes of the body after which it waits for Release.
    bool stallsFirst = false;              ///< Waits for Release before the first word.
    bool hangsUp = false;                  ///< Closes the connection without a word.
    bool isEndless = false;                ///< After the body, sends bytes until the client leaves.
    std::chrono::microseconds trickle{0};  ///< When set, sends one byte at a time, this far apart.
    std::optional<size_t> trickleAfter;    ///< Bytes of the body sent with the head at once before that.
  };

  /// Changes the honest reply. Runs on a thread of the server.
  using Fault = std::function<void(Reply& reply)>;
  using Handler = std::function<Reply(const Request& request)>;

  /// Queues faults for one path. Each spoils one reply, in order; "304 Not Modified" is never spoilt.
  class Faults {
   public:
    Faults& Spoil(Fault fault);
    Faults& FailWith(int status, std::string body = "");
    Faults& RedirectTo(std::string url);
    Faults& HangUp();
    Faults& Stall();
    Faults& DropAfter(size_t bytes);
    Faults& StallAfter(size_t bytes);
    Faults& FlipByte(size_t offset);
    /// Gives no length, and goes on after the body for as long as the client reads.
    Faults& Endless();
    /// Sends the head and the body one byte at a time, `pause` apart.
    Faults& Trickle(std::chrono::microseconds pause);
    /// Sends the head and `bytes` of the body at once, and then the rest one byte at a time, `pause` apart.
    Faults& TrickleAfter(size_t bytes, std::chrono::microseconds pause);
    /// Sends a false header, such as Content-Length; an empty value leaves the header out.
    Faults& Claim(std::string header, std::string value);
    /// Repeats the last fault until Mend.
    Faults& Always();
    Faults& Mend();

   private:
    friend class TestServer;
    Faults(TestServer& server, std::string path) : m_server(server), m_path(std::move(path)) {}

    TestServer& m_server;
    std::string m_path;
  };

  TestServer();
  ~TestServer();

  /// "http://127.0.0.1:PORT", without a final "/".
  std::string address() const;
  /// The address, "/" and the path.
  std::string Url(const std::string& path = "") const { return address() + "/" + path; }

  /// Answers any method with these bytes, honouring ranges and dates. Each call gives the path a later date.
  Faults Serve(const std::string& path, std::string bytes);
  /// Serves every file that is below the folder now.
  void ServeFolder(const std::string& folder, const std::string& pathPrefix = "");
  /// Computes the answers; `handler` runs on a thread of the server, for one request at a time.
  Faults Handle(const std::string& path, Handler handler);
  Faults At(const std::string& path) { return {*this, path}; }

  /// From now on, answers with the whole file whatever range is asked.
  void IgnoreRanges();
  /// From now on, gives the range that is asked even when If-Range names another version.
  void IgnoreIfRange();
  /// Lets the replies that are stalled, or on their way to a stall, go on.
  void Release();

  std::vector<Request> Requests() const;
  std::vector<Request> Requests(const std::string& path) const;
  std::vector<std::string> RequestedPaths() const;
  /// The Range header of the latest request; empty when it had none.
  std::string LastRange() const;
  void ForgetRequests();

 private:
  class State;
  std::unique_ptr<State> m_state;
};

}  // namespace test
