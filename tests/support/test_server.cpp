/*
 * Answers HTTP requests over loopback from threads of its own, one that accepts and one for each
 * connection. A connection carries a single request: it is parsed, recorded and answered by its
 * path's handler, then a queued fault may change the reply before it is sent. The test's thread
 * changes routes, faults and switches through TestServer and Faults, and all of these share State
 * under one mutex. Waiting and sending happen outside that mutex, so a stalled reply holds up
 * neither the test nor other connections.
 */
#include "support/test_server.h"

#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/io/files.h"
#include "engine/net/url.h"
#include "support/loopback_socket.h"

namespace test {
namespace {

namespace net = engine::net;
using Reply = TestServer::Reply;
using Request = TestServer::Request;

// Serve adds one before each use, so the first file is dated 1'600'000'001 and no two calls share
// a date. HTTP dates count whole seconds, so one is the smallest step that shows.
constexpr int64_t kFirstDate = 1'600'000'000;

constexpr size_t kEndlessBlock = 64 * 1024;

bool ReceiveMore(int socket, std::string& received) {
  char block[4096];
  const ssize_t count = recv(socket, block, sizeof block, 0);
  if (count > 0) received.append(block, count);
  return count > 0;
}

// Reads up to the blank line, then as much body as Content-Length asks for; the last read of the
// head may already have brought some of it. Answers nothing when the client leaves early.
std::optional<Request> Receive(int socket) {
  constexpr std::string_view kEndOfHead = "\r\n\r\n";
  std::string received;
  while (received.find(kEndOfHead) == received.npos) {
    if (!ReceiveMore(socket, received)) return std::nullopt;
  }
  const size_t headSize = received.find(kEndOfHead) + kEndOfHead.size();
  std::istringstream head(received.substr(0, headSize));
  Request request{.body = received.substr(headSize)};
  std::string target;
  head >> request.method >> target;
  // Splits off the query before unescaping, so that an escaped "?" stays in the path. "/a/b?x=1"
  // gives the path "a/b" and the query "x=1".
  const size_t mark = target.find('?');
  request.path = net::UnescapeUrl(target.substr(0, mark).erase(0, 1));
  if (mark != target.npos) request.query = target.substr(mark + 1);
  for (std::string line; std::getline(head, line);) request.headers.SetFromLine(line);

  const size_t bodySize = std::stoull(request.headers.Find("Content-Length").value_or("0"));
  while (request.body.size() < bodySize) {
    if (!ReceiveMore(socket, request.body)) return std::nullopt;
  }
  return request;
}

/// False once the client has gone.
bool Send(int socket, std::string_view bytes) {
  // send may take only a part of the bytes, so the rest is offered again.
  while (!bytes.empty()) {
    const ssize_t count = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count <= 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

// The length is that of the whole body even if the reply will be cut: 1000 bytes dropped after 10
// still announce 1000. A Content-Length set to an empty value is neither computed nor written.
std::string HeadOf(const Reply& reply) {
  std::string head = fmt::format("HTTP/1.1 {} Test\r\nConnection: close\r\n", reply.status);
  if (!reply.headers.Find("Content-Length")) head += fmt::format("Content-Length: {}\r\n", reply.body.size());
  for (const auto& [name, value] : reply.headers) {
    if (!value.empty()) head += fmt::format("{}: {}\r\n", name, value);
  }
  return head + "\r\n";
}

}  // namespace

class TestServer::State {
 public:
  // Faults may be queued before there is a handler, and setting a new handler keeps them.
  struct Route {
    Handler handler;
    std::deque<Fault> faults;
    bool repeatsLastFault = false;
  };

  State() {
    // Started in the body rather than in the initialisers, since the thread uses members that are
    // declared after it.
    m_acceptor = std::thread([this] { Accept(); });
  }

  ~State() {
    // Makes accept4 fail, which ends the acceptor. It is joined first so that no connection is
    // added while the others are being ended.
    shutdown(listening.descriptor(), SHUT_RDWR);
    m_acceptor.join();
    {
      const std::lock_guard lock(mutex);
      // Wakes threads blocked in receiving or sending, as the count below wakes the stalled ones.
      // The lock must be gone before they are joined, because each takes it to finish.
      for (const int socket : m_sockets) shutdown(socket, SHUT_RDWR);
      releases = INT64_MAX;
    }
    released.notify_all();
    for (std::thread& connection : m_connections) connection.join();
  }

  // Called with the mutex held, as it reads the switches. Dates are compared as text for equality,
  // not by age, and a matching If-Modified-Since wins over a range. A request without If-Range
  // counts as naming this version.
  Reply AnswerWithFile(const Request& request, const std::string& bytes, const std::string& date) const {
    Reply reply{.headers = {{"Last-Modified", date}}};
    const auto range = net::ParseRange(request.headers["Range"], bytes.size());
    const bool sameFile = ignoresIfRange || request.headers.Find("If-Range").value_or(date) == date;
    if (request.headers["If-Modified-Since"] == date) {
      reply.status = net::kNotModified;
    } else if (range && sameFile && !ignoresRanges) {
      reply.status = range->length() > 0 ? net::kPartialContent : net::kRangeNotSatisfiable;
      reply.headers.Set("Content-Range", net::FormatContentRange(*range));
      reply.body = bytes.substr(range->first, range->length());
    } else {
      reply.body = bytes;
    }
    return reply;
  }

  const LoopbackSocket listening;

  std::mutex mutex;  ///< Guards all that follows.
  std::condition_variable released;
  // How often Release was called; INT64_MAX once the server shuts down.
  int64_t releases = 0;
  std::map<std::string, Route> routes;
  std::vector<Request> requests;
  int64_t latestDate = kFirstDate;
  bool ignoresRanges = false;
  bool ignoresIfRange = false;

 private:
  void Accept() {
    // SOCK_CLOEXEC keeps programs that the test starts from inheriting the connection and holding
    // it open after it is closed here.
    for (int socket; (socket = accept4(listening.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      const std::lock_guard lock(mutex);
      m_sockets.insert(socket);
      m_connections.emplace_back([this, socket] {
        Converse(socket);
        // Erasing and closing share one lock: if the socket were closed first, a new connection
        // could get the same number and then be erased in its place.
        const std::lock_guard lock(mutex);
        m_sockets.erase(socket);
        close(socket);
      });
    }
  }

  void Converse(int socket) {
    const std::optional<Request> request = Receive(socket);
    if (!request) return;
    std::unique_lock lock(mutex);
    const Reply reply = ReplyTo(*request);
    // Noted under the same lock that records the request, so a test that sees the request and then
    // calls Release cannot come too early for it.
    const int64_t releasesBefore = releases;
    lock.unlock();

    // Both stalls compare with the same count, so one Release lets a reply through both.
    if (reply.stallsFirst) AwaitRelease(releasesBefore);
    if (reply.hangsUp) return;
    // A trickled reply returns from here, so its drop, later stall and endless settings have no
    // effect.
    if (reply.trickle.count() > 0) {
      const std::string message = HeadOf(reply) + reply.body;
      // The head's size plus the given part of the body: a head of 90 bytes and `trickleAfter` 100
      // send 190 at once. It must not exceed the body's size, or the substr below throws.
      const size_t atOnce = reply.trickleAfter ? message.size() - reply.body.size() + *reply.trickleAfter : 0;
      if (!Send(socket, std::string_view(message).substr(0, atOnce))) return;
      return Trickle(socket, std::string_view(message).substr(atOnce), reply.trickle);
    }
    Send(socket, HeadOf(reply));
    // The cut comes before the stall: a body of 1000 with `dropAfter` 600 and `stallAfter` 200
    // sends 200 bytes, waits, sends 400 and closes.
    const auto body = std::string_view(reply.body).substr(0, reply.dropAfter.value_or(SIZE_MAX));
    const auto beforeStall = body.substr(0, reply.stallAfter.value_or(SIZE_MAX));
    Send(socket, beforeStall);
    if (reply.stallAfter) AwaitRelease(releasesBefore);
    Send(socket, body.substr(beforeStall.size()));
    // Ends when the client closes, or when the server does as it shuts down.
    const std::string filler(kEndlessBlock, 'x');
    while (reply.isEndless && Send(socket, filler)) {
    }
  }

  /// Paces the bytes as a slow or hostile server would, until they or the client are gone.
  /// Each byte is due a pause after the one before, counted from the first, so that a busy machine that wakes
  /// the thread late makes the bytes come in a burst rather than slower than asked.
  static void Trickle(int socket, std::string_view bytes, std::chrono::microseconds pause) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t sent = 0; sent < bytes.size() && Send(socket, bytes.substr(sent, 1)); ++sent) {
      std::this_thread::sleep_until(start + pause * static_cast<int64_t>(sent + 1));
    }
  }

  // The caller holds the mutex, and so handlers and faults run under it. They must not call
  // methods that lock it, such as Requests or Release, or the thread would wait for itself.
  Reply ReplyTo(const Request& request) {
    requests.push_back(request);
    Route& route = routes[request.path];
    Reply reply = route.handler ? route.handler(request) : Reply{net::kNotFound};
    // A 304 leaves the queue as it is, so the fault waits for the next reply. A 404 does use one
    // up.
    if (reply.status != net::kNotModified && !route.faults.empty()) {
      route.faults.front()(reply);
      // With FailWith(500).HangUp().Always(), the first reply is a 500 and all later ones hang up.
      if (route.faults.size() > 1 || !route.repeatsLastFault) route.faults.pop_front();
    }
    return reply;
  }

  void AwaitRelease(int64_t releasesBefore) {
    std::unique_lock lock(mutex);
    // The second test is for a request noted during shutdown, whose own count is already INT64_MAX
    // and can never be exceeded.
    released.wait(lock, [&] { return releases > releasesBefore || releases == INT64_MAX; });
  }

  std::set<int> m_sockets;
  std::thread m_acceptor;
  std::vector<std::thread> m_connections;
};

TestServer::TestServer() : m_state(std::make_unique<State>()) {}
// Defined here because destroying the pointer needs the complete State.
TestServer::~TestServer() = default;

std::string TestServer::address() const {
  return fmt::format("http://127.0.0.1:{}", m_state->listening.port());
}

TestServer::Faults TestServer::Serve(const std::string& path, std::string bytes) {
  const std::lock_guard lock(m_state->mutex);
  const std::string date = net::FormatHttpDate(++m_state->latestDate);
  // The handler may refer to the state because the state owns it. Serving a path again brings a
  // new date, so an If-Range with the old one gets the whole new file.
  m_state->routes[path].handler = [&state = *m_state, bytes = std::move(bytes),
                                   date](const Request& request) {
    return state.AnswerWithFile(request, bytes, date);
  };
  return At(path);
}

void TestServer::ServeFolder(const std::string& folder, const std::string& pathPrefix) {
  for (const std::string& name : engine::io::ListFilesBelow(folder)) {
    // Serve takes the lock for each file, so it must not be held around the loop.
    Serve(pathPrefix + name, engine::io::ReadFile(engine::io::JoinPath(folder, name)));
  }
}

TestServer::Faults TestServer::Handle(const std::string& path, Handler handler) {
  const std::lock_guard lock(m_state->mutex);
  m_state->routes[path].handler = std::move(handler);
  return At(path);
}

void TestServer::IgnoreRanges() {
  const std::lock_guard lock(m_state->mutex);
  m_state->ignoresRanges = true;
}

void TestServer::IgnoreIfRange() {
  const std::lock_guard lock(m_state->mutex);
  m_state->ignoresIfRange = true;
}

void TestServer::Release() {
  const std::lock_guard lock(m_state->mutex);
  // Frees only replies whose request came before; a later one notes the new count and waits for
  // the next call.
  ++m_state->releases;
  m_state->released.notify_all();
}

std::vector<Request> TestServer::Requests() const {
  const std::lock_guard lock(m_state->mutex);
  // Answers a copy, which the caller can walk through while the server records more.
  return m_state->requests;
}

std::vector<Request> TestServer::Requests(const std::string& path) const {
  std::vector<Request> requests = Requests();
  std::erase_if(requests, [&](const Request& request) { return request.path != path; });
  return requests;
}

std::vector<std::string> TestServer::RequestedPaths() const {
  std::vector<std::string> paths;
  for (const Request& request : Requests()) paths.push_back(request.path);
  return paths;
}

std::string TestServer::LastRange() const {
  const std::vector<Request> requests = Requests();
  return requests.empty() ? "" : requests.back().headers["Range"];
}

void TestServer::ForgetRequests() {
  const std::lock_guard lock(m_state->mutex);
  m_state->requests.clear();
}

TestServer::Faults& TestServer::Faults::Spoil(Fault fault) {
  const std::lock_guard lock(m_server.m_state->mutex);
  m_server.m_state->routes[m_path].faults.push_back(std::move(fault));
  return *this;
}

TestServer::Faults& TestServer::Faults::FailWith(int status, std::string body) {
  // Replaces the whole reply, so the honest headers go too, and the length follows the new body.
  return Spoil([=](Reply& reply) { reply = {status, body}; });
}

TestServer::Faults& TestServer::Faults::RedirectTo(std::string url) {
  return Spoil([=](Reply& reply) { reply = {net::kFound, "Moved", {{"Location", url}}}; });
}

TestServer::Faults& TestServer::Faults::HangUp() {
  return Spoil([](Reply& reply) { reply.hangsUp = true; });
}

TestServer::Faults& TestServer::Faults::Stall() {
  return Spoil([](Reply& reply) { reply.stallsFirst = true; });
}

TestServer::Faults& TestServer::Faults::DropAfter(size_t bytes) {
  return Spoil([=](Reply& reply) { reply.dropAfter = bytes; });
}

TestServer::Faults& TestServer::Faults::StallAfter(size_t bytes) {
  return Spoil([=](Reply& reply) { reply.stallAfter = bytes; });
}

TestServer::Faults& TestServer::Faults::FlipByte(size_t offset) {
  // The offset counts within the body that is sent, and must lie inside it: for a range that
  // starts at 100, offset 5 changes the file's byte 105.
  return Spoil([=](Reply& reply) { reply.body.at(offset) ^= 1; });
}

TestServer::Faults& TestServer::Faults::Endless() {
  return Spoil([](Reply& reply) {
    reply.isEndless = true;
    // With no length in the head, only the closing of the connection marks the end of the body.
    reply.headers.Set("Content-Length", "");
  });
}

TestServer::Faults& TestServer::Faults::Trickle(std::chrono::microseconds pause) {
  return Spoil([=](Reply& reply) { reply.trickle = pause; });
}

TestServer::Faults& TestServer::Faults::TrickleAfter(size_t bytes, std::chrono::microseconds pause) {
  return Spoil([=](Reply& reply) {
    reply.trickle = pause;
    reply.trickleAfter = bytes;
  });
}

TestServer::Faults& TestServer::Faults::Claim(std::string header, std::string value) {
  return Spoil([=](Reply& reply) { reply.headers.Set(header, value); });
}

TestServer::Faults& TestServer::Faults::Always() {
  const std::lock_guard lock(m_server.m_state->mutex);
  // Belongs to the queue, not to one fault: a fault added later becomes the one that repeats.
  m_server.m_state->routes[m_path].repeatsLastFault = true;
  return *this;
}

TestServer::Faults& TestServer::Faults::Mend() {
  const std::lock_guard lock(m_server.m_state->mutex);
  State::Route& route = m_server.m_state->routes[m_path];
  route.faults.clear();
  // Left set, it would make the next fault queued repeat as well.
  route.repeatsLastFault = false;
  return *this;
}

}  // namespace test
