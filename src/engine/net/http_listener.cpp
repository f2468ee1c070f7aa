#include "engine/net/http_listener.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <microhttpd.h>

#include <charconv>
#include <system_error>
#include <utility>

#include "engine/net/url.h"

namespace engine::net {
namespace {

constexpr size_t kFileBlockSize = 64 * 1024;
constexpr unsigned kIdleSeconds = 120;

/// A header that comes twice is kept twice, so that whoever judges it can tell; of query values, the last
/// counts.
HttpFields ReadFields(MHD_Connection* connection, MHD_ValueKind kind) {
  HttpFields fields;
  const auto add = [](void* fields, MHD_ValueKind kind, const char* name, const char* value) {
    auto& all = *static_cast<HttpFields*>(fields);
    if (kind == MHD_GET_ARGUMENT_KIND) {
      all.Set(UnescapeUrl(name), UnescapeUrl(value ? value : ""));
    } else {
      all.Add(name, value ? value : "");
    }
    return MHD_YES;
  };
  MHD_get_connection_values(connection, kind, add, &fields);
  return fields;
}

std::string PeerAddress(MHD_Connection* connection) {
  const sockaddr* peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr;
  char text[INET6_ADDRSTRLEN] = {};
  if (peer->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(peer)->sin6_addr, text, sizeof text);
  } else {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(peer)->sin_addr, text, sizeof text);
  }
  return text;
}

/// An address to bind, with the flags that the library needs for its family.
struct SocketAddress {
  sockaddr_storage bytes{};
  unsigned flags = 0;
};

SocketAddress SocketAddressOf(const std::string& text, int port) {
  SocketAddress address;
  auto& ipv4 = reinterpret_cast<sockaddr_in&>(address.bytes);
  auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address.bytes);
  if (inet_pton(AF_INET, text.c_str(), &ipv4.sin_addr) == 1) {
    ipv4.sin_family = AF_INET;
    ipv4.sin_port = htons(port);
  } else if (inet_pton(AF_INET6, text.c_str(), &ipv6.sin6_addr) == 1) {
    ipv6.sin6_family = AF_INET6;
    ipv6.sin6_port = htons(port);
    // Only IPv6, so that the same port stays free for IPv4.
    address.flags = MHD_USE_IPv6;
  } else {
    throw std::runtime_error(fmt::format("\"{}\" is no IP address", text));
  }
  return address;
}

/// Takes the place of the library's unescaping, which would cut a path short at "%00".
size_t KeepEscapes(void*, MHD_Connection*, char* text) {
  return std::string_view(text).size();
}

ssize_t ReadFilePart(void* state, uint64_t position, char* buffer, size_t room) {
  const auto& part = *static_cast<HttpReply::FilePart*>(state);
  try {
    const size_t count =
        part.file->Read(part.offset + position, buffer, std::min(room, part.length - position));
    return count > 0 ? static_cast<ssize_t>(count) : MHD_CONTENT_READER_END_WITH_ERROR;
  } catch (const io::FileError&) {
    return MHD_CONTENT_READER_END_WITH_ERROR;
  }
}

MHD_Response* CreateResponse(HttpReply& reply) {
  if (!reply.filePart) {
    return MHD_create_response_from_buffer(reply.body.size(), reply.body.data(), MHD_RESPMEM_MUST_COPY);
  }
  const auto release = [](void* part) { delete static_cast<HttpReply::FilePart*>(part); };
  return MHD_create_response_from_callback(reply.filePart->length, kFileBlockSize, ReadFilePart,
                                           new HttpReply::FilePart(*reply.filePart), release);
}

MHD_Result Send(MHD_Connection* connection, HttpReply reply) {
  MHD_Response* response = CreateResponse(reply);
  if (!response) return MHD_NO;
  for (const auto& [name, value] : reply.headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
  const MHD_Result result = MHD_queue_response(connection, reply.status, response);
  MHD_destroy_response(response);
  return result;
}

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

/// One request, over the calls that the library makes for it: headers, each piece of the body, the end.
struct HttpListener::Exchange {
  static MHD_Result Advance(void* listener, MHD_Connection* connection, const char* path, const char* method,
                            const char*, const char* piece, size_t* pieceSize, void** state) {
    auto& owner = *static_cast<HttpListener*>(listener);
    auto* exchange = static_cast<Exchange*>(*state);
    try {
      if (!exchange) {
        *state = exchange = new Exchange{owner, connection};
        return exchange->Begin(method, path);
      }
      // The rest of the body of a request that has been answered is dropped as it comes.
      if (exchange->isAnswered) return *pieceSize = 0, MHD_YES;
      if (*pieceSize == 0) return exchange->Answer();
      exchange->Add({piece, std::exchange(*pieceSize, 0)});
      return MHD_YES;
    } catch (const std::exception& error) {
      HttpReply failure = HttpReply::Text(error.what(), "text/plain", kInternalServerError);
      return exchange ? exchange->Send(std::move(failure)) : net::Send(connection, std::move(failure));
    }
  }

  static void End(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(std::exchange(*state, nullptr));
  }

  ~Exchange() { Release(); }

  MHD_Result Begin(const char* method, const char* path) {
    request.method = method;
    request.path = UnescapeUrl(path);
    request.query = ReadFields(connection, MHD_GET_ARGUMENT_KIND);
    request.headers = ReadFields(connection, MHD_HEADER_KIND);
    request.peerAddress = PeerAddress(connection);
    if (auto refusal = owner.m_options.screen ? owner.m_options.screen(request) : std::nullopt)
      return Send(std::move(*refusal));
    // The library has checked the length already, and holds the body to it.
    const std::string length = request.headers["Content-Length"];
    size_t bytes = 0;
    std::from_chars(length.data(), length.data() + length.size(), bytes);
    return Reserve(bytes) ? MHD_YES : Send(HttpReply{kContentTooLarge});
  }

  void Add(std::string_view piece) {
    if (!isTooLong && Reserve(request.body.size() + piece.size())) {
      request.body += piece;
    } else {
      // Read on to the end, so that the client hears why.
      isTooLong = true;
      Release();
    }
  }

  MHD_Result Answer() {
    if (isTooLong) return Send(HttpReply{kContentTooLarge});
    HttpReply reply = [&] {
      const std::lock_guard lock(owner.m_handling);
      return owner.m_handler(std::move(request));
    }();
    Release();
    return Send(std::move(reply));
  }

  MHD_Result Send(HttpReply reply) {
    isAnswered = true;
    return net::Send(connection, std::move(reply));
  }

  /// Makes room for `bytes` of body within the budget that all requests share.
  bool Reserve(size_t bytes) {
    if (bytes <= held) return true;
    const std::lock_guard lock(owner.m_budget);
    // Grown as the string itself would grow, so that what is counted is what it takes.
    const size_t grown = std::max(bytes, 2 * held);
    if (grown - held > owner.m_options.bodyMemoryLimit - owner.m_bodyMemory) return false;
    request.body.reserve(grown);
    owner.m_bodyMemory += grown - held;
    held = grown;
    return true;
  }

  void Release() {
    const std::lock_guard lock(owner.m_budget);
    owner.m_bodyMemory -= std::exchange(held, 0);
    request.body = std::string();
  }

  HttpListener& owner;
  MHD_Connection* connection;
  IncomingRequest request;
  size_t held = 0;  ///< Of the budget.
  bool isTooLong = false;
  bool isAnswered = false;
};

HttpListener::HttpListener(Options options, Handler handler)
    : m_options(std::move(options)), m_handler(std::move(handler)) {
  if (!std::in_range<uint16_t>(m_options.port))
    throw std::runtime_error(fmt::format("{} is no port", m_options.port));
  if (m_options.addresses.empty()) throw std::runtime_error("A listener needs an address");
  try {
    for (const std::string& address : m_options.addresses) {
      m_daemons.push_back(Listen(address, m_daemons.empty() ? m_options.port : port()));
    }
  } catch (...) {
    for (MHD_Daemon* daemon : m_daemons) MHD_stop_daemon(daemon);
    throw;
  }
}

MHD_Daemon* HttpListener::Listen(const std::string& text, int port) {
  const SocketAddress address = SocketAddressOf(text, port);
  // clang-format off
  MHD_Daemon* daemon = MHD_start_daemon(MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ITC | address.flags, port,
                                        nullptr, nullptr, &Exchange::Advance, this,
                                        MHD_OPTION_SOCK_ADDR, &address.bytes,
                                        MHD_OPTION_NOTIFY_COMPLETED, &Exchange::End, nullptr,
                                        MHD_OPTION_UNESCAPE_CALLBACK, &KeepEscapes, nullptr,
                                        MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                                        MHD_OPTION_CONNECTION_LIMIT, m_options.connectionLimit,
                                        MHD_OPTION_END);
  // clang-format on
  if (daemon) return daemon;
  const int reason = errno;
  throw std::system_error(reason, std::generic_category(),
                          fmt::format("Cannot listen on port {} of {}", port, text));
}

HttpListener::~HttpListener() {
  for (MHD_Daemon* daemon : m_daemons) MHD_stop_daemon(daemon);
}

int HttpListener::port() const {
  return MHD_get_daemon_info(m_daemons.front(), MHD_DAEMON_INFO_BIND_PORT)->port;
}

}  // namespace engine::net
