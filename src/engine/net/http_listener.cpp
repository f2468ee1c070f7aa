#include "engine/net/http_listener.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/text.h"
#include "engine/net/request_reader.h"
#include "engine/net/url.h"

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kFileBlockSize = 64 * 1024;
constexpr size_t kReadBlockSize = 64 * 1024;
/// How long what a client goes on sending after the last answer is read and dropped, so that the client
/// hears that answer rather than a reset.
constexpr auto kLingerTime = std::chrono::seconds(2);
/// How long the listener waits before it tries again to accept, once the process has run out of descriptors.
constexpr auto kAcceptPause = std::chrono::seconds(1);
constexpr int kNoContent = 204;
constexpr int kRequestTimeout = 408;

const char* ReasonOf(int status) {
  static constexpr std::pair<int, const char*> kReasons[] = {
      {200, "OK"},
      {201, "Created"},
      {204, "No Content"},
      {206, "Partial Content"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {304, "Not Modified"},
      {307, "Temporary Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {408, "Request Timeout"},
      {413, "Content Too Large"},
      {414, "URI Too Long"},
      {416, "Range Not Satisfiable"},
      {421, "Misdirected Request"},
      {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {505, "HTTP Version Not Supported"},
  };
  for (const auto& [known, reason] : kReasons) {
    if (known == status) return reason;
  }
  return "Unknown";
}

/// A field that the listener writes itself, or one that would break the head it stands in.
bool IsSendable(const std::string& name, const std::string& value) {
  for (const char* own : {"Content-Length", "Connection", "Transfer-Encoding", "Date"}) {
    if (text::EqualsIgnoringCase(name, own)) return false;
  }
  const auto breaks = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !name.empty() && name.find_first_of(" \t:") == name.npos && std::ranges::none_of(name, breaks) &&
         std::ranges::none_of(value, breaks);
}

/// Of query values, the last counts.
HttpFields ReadQuery(std::string_view query) {
  HttpFields fields;
  for (const std::string& pair : text::Split(query, "&")) {
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    fields.Set(UnescapeUrl(pair.substr(0, equals), true),
               equals == pair.npos ? "" : UnescapeUrl(pair.substr(equals + 1), true));
  }
  return fields;
}

/// Whether a field that is a list, such as Connection, holds `token`. Lines of the same name are one list.
bool ListHolds(const HttpFields& fields, std::string_view name, std::string_view token) {
  for (const auto& [field, list] : fields) {
    if (!text::EqualsIgnoringCase(field, name)) continue;
    for (const std::string& element : text::Split(list, ",")) {
      if (text::EqualsIgnoringCase(text::Trim(element, " \t"), token)) return true;
    }
  }
  return false;
}

std::string PeerAddress(const sockaddr_storage& peer) {
  char text[INET6_ADDRSTRLEN] = {};
  if (peer.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
  } else {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
  }
  return text;
}

/// A socket or other descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
  ~Descriptor() { Reset(); }
  Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
  }

  int get() const { return m_descriptor; }
  void Reset() {
    if (m_descriptor >= 0) close(std::exchange(m_descriptor, -1));
  }

 private:
  int m_descriptor;
};

Descriptor Listen(const std::string& text, int port, std::chrono::seconds firstBytesTime) {
  sockaddr_storage address{};
  auto& ipv4 = reinterpret_cast<sockaddr_in&>(address);
  auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address);
  socklen_t size = 0;
  if (inet_pton(AF_INET, text.c_str(), &ipv4.sin_addr) == 1) {
    ipv4.sin_family = AF_INET;
    ipv4.sin_port = htons(port);
    size = sizeof ipv4;
  } else if (inet_pton(AF_INET6, text.c_str(), &ipv6.sin6_addr) == 1) {
    ipv6.sin6_family = AF_INET6;
    ipv6.sin6_port = htons(port);
    size = sizeof ipv6;
  } else {
    throw std::runtime_error(fmt::format("\"{}\" is no IP address", text));
  }
  Descriptor socket(::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  const int yes = 1;
  const int deferral = static_cast<int>(firstBytesTime.count());
  const bool isListening =
      socket.get() >= 0 && setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
      // Only IPv6, so that the same port stays free for IPv4.
      (address.ss_family != AF_INET6 ||
       setsockopt(socket.get(), IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes) == 0) &&
      setsockopt(socket.get(), IPPROTO_TCP, TCP_DEFER_ACCEPT, &deferral, sizeof deferral) == 0 &&
      bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
      listen(socket.get(), SOMAXCONN) == 0;
  if (isListening) return socket;
  const int reason = errno;
  throw std::system_error(reason, std::generic_category(),
                          fmt::format("Cannot listen on port {} of {}", port, text));
}

int PortOf(const Descriptor& socket) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                                             : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

/// One client, from its head to the end of each answer, request after request.
struct Connection {
  enum class Phase {
    kHead,       ///< Reading a head.
    kBody,       ///< Reading the body of `request`.
    kWriting,    ///< Sending an answer; nothing more is read meanwhile.
    kLingering,  ///< Answered for the last time: what still comes is dropped.
  };

  Descriptor socket;
  size_t address = 0;  ///< Index of the listening socket that took it.
  std::string peer;
  Phase phase = Phase::kHead;
  /// When the time of the current request began: the connection was taken, or the answer before had gone.
  Clock::time_point begun;
  /// When a byte of the current request last came, or one of its answer last went.
  Clock::time_point moved;
  Clock::time_point lingersUntil;
  bool isClosed = false;

  std::string input;  ///< Read and not yet used.
  IncomingRequest request;
  bool isHead = false;
  bool keepsAlive = false;
  uint64_t lengthLeft = 0;
  uint64_t longestBody = 0;  ///< As the request says, or the whole budget for chunks.
  std::optional<ChunkedBody> chunks;
  size_t held = 0;  ///< Of the budget of bodies.

  std::string output;
  size_t outputSent = 0;
  std::optional<HttpReply::FilePart> file;  ///< Sent after `output`, block by block.
  int64_t fileSent = 0;
  bool closesAfter = false;
};

}  // namespace

HttpReply HttpReply::Text(std::string body, std::string type, int status) {
  HttpReply reply{.status = status, .body = std::move(body)};
  if (!type.empty()) reply.headers.Set("Content-Type", std::move(type));
  return reply;
}

HttpReply HttpReply::File(const std::string& path, std::string type) {
  HttpReply reply = Text("", std::move(type));
  const auto file = std::make_shared<const io::File>(io::File::OpenToRead(path));
  reply.filePart = FilePart{file, 0, file->size()};
  return reply;
}

/// The listener's thread: every socket, polled in turn.
class HttpListener::Loop {
 public:
  Loop(Options options, Handler handler)
      : m_options(std::move(options)),
        m_handler(std::move(handler)),
        m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!std::in_range<uint16_t>(m_options.port))
      throw std::runtime_error(fmt::format("{} is no port", m_options.port));
    if (m_options.addresses.empty()) throw std::runtime_error("A listener needs an address");
    if (m_wake.get() < 0) throw std::system_error(errno, std::generic_category(), "Cannot make a listener");
    for (const std::string& address : m_options.addresses) {
      m_listening.push_back(
          Listen(address, m_listening.empty() ? m_options.port : m_port, m_options.firstBytesTime));
      if (m_listening.size() == 1) m_port = PortOf(m_listening.front());
    }
    m_connected.assign(m_listening.size(), 0);
    m_thread = std::thread(&Loop::Run, this);
  }

  ~Loop() {
    m_isStopping = true;
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(m_wake.get(), &one, sizeof one);
    m_thread.join();
  }

  int port() const { return m_port; }

 private:
  void Run() {
    std::vector<pollfd> polls;
    std::vector<Connection*> polled;
    while (!m_isStopping) {
      const auto start = Clock::now();
      // Stopping and clients wake the poll; nothing else is due before a connection's own time.
      Clock::time_point next = start + std::chrono::minutes(1);
      if (m_acceptsAgainAt > start) next = m_acceptsAgainAt;
      polls.assign(1, pollfd{.fd = m_wake.get(), .events = POLLIN});
      const bool accepts = m_acceptsAgainAt <= start;
      for (const Descriptor& listening : m_listening)
        polls.push_back({.fd = listening.get(), .events = static_cast<short>(accepts ? POLLIN : 0)});
      polled.clear();
      for (Connection& connection : m_connections) {
        const bool writes = connection.phase == Connection::Phase::kWriting;
        polls.push_back(
            {.fd = connection.socket.get(), .events = static_cast<short>(writes ? POLLOUT : POLLIN)});
        polled.push_back(&connection);
        next = std::min(next, DueAt(connection));
      }
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
      if (poll(polls.data(), polls.size(), static_cast<int>(std::max<int64_t>(wait.count(), 0))) < 0)
        continue;
      if (m_isStopping) break;

      // Before new clients come in, so that each connection is read once at least before it could give way.
      for (size_t i = 0; i < polled.size(); ++i) {
        if (polls[1 + m_listening.size() + i].revents != 0) Serve(*polled[i]);
      }
      for (size_t i = 0; i < m_listening.size(); ++i) {
        if (polls[1 + i].revents & POLLIN) Accept(i);
      }
      const auto now = Clock::now();
      for (Connection& connection : m_connections) {
        if (!connection.isClosed && now >= DueAt(connection)) Expire(connection);
      }
      std::erase_if(m_connections, [](const Connection& connection) { return connection.isClosed; });
    }
  }

  /// When the connection has had its time for what it is doing.
  Clock::time_point DueAt(const Connection& connection) const {
    switch (connection.phase) {
      case Connection::Phase::kHead:
        return connection.begun + std::min(m_options.headTime, m_options.requestTime);
      case Connection::Phase::kBody:
        return connection.begun + m_options.requestTime;
      case Connection::Phase::kWriting:
        return connection.moved + m_options.idleTime;
      case Connection::Phase::kLingering:
        return connection.lingersUntil;
    }
    return {};
  }

  /// A request that has begun and not come whole in its time is answered; anything else just ends.
  void Expire(Connection& connection) {
    if (HasBegunRequest(connection)) return Refuse(connection, kRequestTimeout);
    Close(connection);
  }

  static bool HasBegunRequest(const Connection& connection) {
    return connection.phase == Connection::Phase::kBody ||
           (connection.phase == Connection::Phase::kHead && !connection.input.empty());
  }

  /// In the order in which connections give way to a new client: one that is done, one that has sent nothing
  /// of its request, one that is sending a request, and last one that is being answered. Among these, the one
  /// that has moved least lately gives way first.
  static std::pair<int, Clock::time_point> Standing(const Connection& connection) {
    if (connection.phase == Connection::Phase::kLingering) return {0, connection.moved};
    if (connection.phase == Connection::Phase::kWriting) return {3, connection.moved};
    return {HasBegunRequest(connection) ? 2 : 1, connection.moved};
  }

  /// Closes the connection on `address` that gives way first.
  void Shed(size_t address) {
    Connection* first = nullptr;
    for (Connection& connection : m_connections) {
      if (connection.isClosed || connection.address != address) continue;
      if (!first || Standing(connection) < Standing(*first)) first = &connection;
    }
    if (first) Close(*first);
  }

  void Accept(size_t address) {
    for (bool isFirst = true;; isFirst = false) {
      // Once every connection is taken, one client a round comes in, in place of another; those that came
      // in by the round before have been read by now.
      const bool isFull = m_connected[address] >= m_options.connectionLimit;
      if (isFull && !isFirst) return;
      sockaddr_storage peer{};
      socklen_t size = sizeof peer;
      Descriptor socket(accept4(m_listening[address].get(), reinterpret_cast<sockaddr*>(&peer), &size,
                                SOCK_NONBLOCK | SOCK_CLOEXEC));
      if (socket.get() < 0) {
        // Tried again once a connection has ended or after a while, rather than at once and for ever.
        if (errno == EMFILE || errno == ENFILE) m_acceptsAgainAt = Clock::now() + kAcceptPause;
        return;
      }
      if (isFull) Shed(address);
      // An answer is written in one piece or in whole blocks, and waiting for more to join it only delays it.
      const int yes = 1;
      setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      Connection& connection = m_connections.emplace_back();
      connection.socket = std::move(socket);
      connection.address = address;
      connection.peer = PeerAddress(peer);
      connection.begun = connection.moved = Clock::now();
      ++m_connected[address];
    }
  }

  void Serve(Connection& connection) {
    if (connection.isClosed) return;
    if (connection.phase == Connection::Phase::kWriting) {
      Advance(connection);
      return;
    }
    char block[kReadBlockSize];
    const ssize_t count = recv(connection.socket.get(), block, sizeof block, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // At the end of what the client sends, a request that has not come whole goes unanswered.
    if (count <= 0) return Close(connection);
    if (connection.phase == Connection::Phase::kLingering) return;
    connection.moved = Clock::now();
    connection.input.append(block, count);
    Advance(connection);
  }

  /// Goes as far as what has come allows: through heads, bodies and answers.
  void Advance(Connection& connection) {
    try {
      for (;;) {
        switch (connection.phase) {
          case Connection::Phase::kHead:
            if (!TakeHead(connection)) return;
            break;
          case Connection::Phase::kBody:
            if (!TakeBody(connection)) return;
            Answer(connection);
            break;
          case Connection::Phase::kWriting:
            if (!Flush(connection)) return;
            break;
          case Connection::Phase::kLingering:
            return;
        }
      }
    } catch (const RequestFault& fault) {
      Refuse(connection, fault.status);
    }
  }

  bool TakeHead(Connection& connection) {
    const size_t end = connection.input.empty() ? 0 : FindHeadEnd(connection.input);
    if (end == 0) return false;
    const RequestHead head = ReadRequestHead(std::string_view(connection.input).substr(0, end));
    connection.input.erase(0, end);

    IncomingRequest& request = connection.request;
    const size_t queryStart = head.target.find('?');
    request = IncomingRequest{
        .method = head.method,
        .path = UnescapeUrl(std::string_view(head.target).substr(0, queryStart)),
        .query = queryStart == head.target.npos
                     ? HttpFields()
                     : ReadQuery(std::string_view(head.target).substr(queryStart + 1)),
        .headers = head.fields,
        .peerAddress = connection.peer,
    };
    connection.isHead = request.method == "HEAD";
    // An HTTP/1.0 client is answered once.
    connection.keepsAlive = !head.isHttp10 && !ListHolds(request.headers, "Connection", "close");
    if (auto refusal = m_options.screen ? m_options.screen(request) : std::nullopt) {
      Send(connection, std::move(*refusal), true);
      return true;
    }
    // After the screen, whose refusal ends the connection all the same, and tells more.
    const BodyFraming framing = FramingOf(head);
    // Room is taken as the body comes, so that a client that only says it will send much holds none.
    if (!framing.isChunked && framing.length > m_options.bodyMemoryLimit - m_bodyMemory)
      throw RequestFault(kContentTooLarge, "The body is larger than there is room for");
    const bool hasBody = framing.isChunked || framing.length > 0;
    if (hasBody && !head.isHttp10 && ListHolds(request.headers, "Expect", "100-continue")) {
      // So short, on a connection that has sent nothing yet, that it always fits.
      constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
      send(connection.socket.get(), kGoOn.data(), kGoOn.size(), MSG_NOSIGNAL);
    }
    connection.lengthLeft = framing.length;
    connection.longestBody = framing.isChunked ? m_options.bodyMemoryLimit : framing.length;
    if (framing.isChunked) connection.chunks.emplace(m_options.bodyMemoryLimit);
    connection.phase = Connection::Phase::kBody;
    return true;
  }

  /// Whether the body has come whole.
  bool TakeBody(Connection& connection) {
    std::string& input = connection.input;
    const auto take = [&](std::string_view data) {
      if (!Reserve(connection, connection.request.body.size() + data.size()))
        throw RequestFault(kContentTooLarge, "The body is larger than there is room for");
      connection.request.body += data;
    };
    if (connection.chunks) {
      input.erase(0, connection.chunks->Read(input, take));
      return connection.chunks->isDone();
    }
    const size_t count = std::min<uint64_t>(connection.lengthLeft, input.size());
    take(std::string_view(input).substr(0, count));
    input.erase(0, count);
    connection.lengthLeft -= count;
    return connection.lengthLeft == 0;
  }

  void Answer(Connection& connection) {
    connection.chunks.reset();
    HttpReply reply;
    try {
      reply = m_handler(std::move(connection.request));
    } catch (const std::exception& error) {
      reply = HttpReply::Text(error.what(), "text/plain", kInternalServerError);
    } catch (...) {
      // Whatever else a handler throws, it must not end the thread, and with it the process.
      reply = HttpReply{.status = kInternalServerError};
    }
    Release(connection);
    Send(connection, std::move(reply), !connection.keepsAlive);
  }

  /// Answers with the status alone and ends the connection, dropping whatever it has brought.
  void Refuse(Connection& connection, int status) {
    connection.input.clear();
    connection.chunks.reset();
    connection.isHead = false;
    Release(connection);
    Send(connection, HttpReply{.status = status}, true);
    Advance(connection);
  }

  void Send(Connection& connection, HttpReply reply, bool closes) {
    connection.moved = Clock::now();
    const bool hasNoBody = reply.status < kOk || reply.status == kNoContent || reply.status == kNotModified;
    std::string& output = connection.output;
    output = fmt::format("HTTP/1.1 {} {}\r\n", reply.status, ReasonOf(reply.status));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    output +=
        "Date: " + FormatHttpDate(std::chrono::duration_cast<std::chrono::seconds>(now).count()) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
      if (IsSendable(name, value)) output += name + ": " + value + "\r\n";
    }
    if (!hasNoBody)
      output +=
          fmt::format("Content-Length: {}\r\n", reply.filePart ? reply.filePart->length : reply.body.size());
    if (closes) output += "Connection: close\r\n";
    output += "\r\n";
    if (!connection.isHead && !hasNoBody) {
      if (reply.filePart) {
        connection.file = std::move(reply.filePart);
        connection.fileSent = 0;
      } else {
        output += reply.body;
      }
    }
    connection.outputSent = 0;
    connection.closesAfter = closes;
    connection.phase = Connection::Phase::kWriting;
  }

  /// Whether the answer has gone whole and the connection waits for the next request.
  bool Flush(Connection& connection) {
    for (;;) {
      if (connection.outputSent == connection.output.size() && !NextFileBlock(connection)) break;
      if (connection.isClosed) return false;
      const ssize_t count = send(connection.socket.get(), connection.output.data() + connection.outputSent,
                                 connection.output.size() - connection.outputSent, MSG_NOSIGNAL);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && errno == EAGAIN) return false;
      if (count < 0) {
        Close(connection);
        return false;
      }
      connection.outputSent += count;
      connection.moved = Clock::now();
    }
    if (connection.closesAfter) {
      // The client reads to the end of the answer, and may go on sending meanwhile.
      shutdown(connection.socket.get(), SHUT_WR);
      connection.phase = Connection::Phase::kLingering;
      connection.input.clear();
      connection.lingersUntil = Clock::now() + kLingerTime;
      return false;
    }
    connection.phase = Connection::Phase::kHead;
    connection.begun = connection.moved = Clock::now();
    return true;
  }

  /// Whether there is more of the file to send; a file that can no longer be read ends the connection, since
  /// its length has been promised.
  bool NextFileBlock(Connection& connection) {
    connection.output.clear();
    connection.outputSent = 0;
    if (!connection.file || connection.fileSent == connection.file->length) {
      connection.file.reset();
      return false;
    }
    const HttpReply::FilePart& part = *connection.file;
    connection.output.resize(std::min<int64_t>(kFileBlockSize, part.length - connection.fileSent));
    size_t count = 0;
    try {
      count = part.file->Read(part.offset + connection.fileSent, connection.output.data(),
                              connection.output.size());
    } catch (const io::FileError&) {
    }
    if (count == 0) {
      Close(connection);
      return true;
    }
    connection.output.resize(count);
    connection.fileSent += static_cast<int64_t>(count);
    return true;
  }

  /// Makes room for `bytes` of body within the budget that all requests share.
  bool Reserve(Connection& connection, size_t bytes) {
    if (bytes <= connection.held) return true;
    const size_t spare = m_options.bodyMemoryLimit - m_bodyMemory;
    if (bytes - connection.held > spare) return false;
    // Doubled, so that a body that comes in many pieces is not copied for each; but never past the length it
    // says, nor by more than half of what is spare, so that a body that stalls holds less than twice what it
    // has brought. A body that fits the budget is taken, however it is cut.
    const size_t grown = std::max(bytes, std::min<uint64_t>({2 * connection.held, connection.longestBody,
                                                             connection.held + spare / 2}));
    // Into a new string, which takes exactly what it is asked for, where a string that grows may take more.
    std::string body;
    body.reserve(grown);
    body += connection.request.body;
    connection.request.body = std::move(body);
    m_bodyMemory += grown - connection.held;
    connection.held = grown;
    return true;
  }

  void Release(Connection& connection) {
    m_bodyMemory -= std::exchange(connection.held, 0);
    connection.request.body = std::string();
  }

  void Close(Connection& connection) {
    if (connection.isClosed) return;
    connection.isClosed = true;
    connection.socket.Reset();
    connection.file.reset();
    Release(connection);
    --m_connected[connection.address];
    m_acceptsAgainAt = {};
  }

  Options m_options;
  Handler m_handler;
  Descriptor m_wake;                    ///< Written to stop the thread.
  std::vector<Descriptor> m_listening;  ///< One for each address.
  int m_port = 0;
  std::vector<unsigned> m_connected;   ///< For each address.
  Clock::time_point m_acceptsAgainAt;  ///< While the process has no descriptor to spare.
  std::list<Connection> m_connections;
  size_t m_bodyMemory = 0;  ///< Reserved by the bodies being read.
  std::atomic<bool> m_isStopping = false;
  std::thread m_thread;
};

HttpListener::HttpListener(Options options, Handler handler)
    : m_loop(std::make_unique<Loop>(std::move(options), std::move(handler))) {}

HttpListener::~HttpListener() = default;

int HttpListener::port() const {
  return m_loop->port();
}

}  // namespace engine::net
