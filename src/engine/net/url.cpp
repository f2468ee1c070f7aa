/*
 * Escapes, unescapes and classifies URLs without keeping any state. The checks on a URL's scheme
 * or host go through PartOf, which repairs the text and lets libcurl parse it, while file URLs are
 * told by their prefix and IsNumericOrLocalHost splits a bare host and port itself.
 */
#include "engine/net/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace engine::net {
namespace {

constexpr std::string_view kFileScheme = "file://";

template <class Predicate>
std::string EscapeUnless(std::string_view text, Predicate isKept) {
  std::string escaped;
  // Bytes are judged one by one, so a two-byte UTF-8 character becomes two escapes.
  for (const char c : text) escaped += isKept(c) ? std::string(1, c) : "%" + io::ToHex({&c, 1});
  return escaped;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// Read by the parser that the transfer uses, so that both see the same host. Empty for a malformed URL.
std::string PartOf(const std::string& url, CURLUPart part) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, RepairUrl(url).c_str(), 0) != CURLUE_OK) return {};
  if (curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK) return {};
  const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
  return text;
}

}  // namespace

// Escapes "/" and "%" too, so it suits one component, not a whole URL, and a second pass turns
// "%20" into "%2520".
std::string EscapeUrl(std::string_view text) {
  return EscapeUnless(text, [](char c) {
    const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return isLetter || std::string_view("0123456789-._~").find(c) != std::string_view::npos;
  });
}

std::string UnescapeUrl(std::string_view text, bool isQuery) {
  constexpr int kHexadecimal = 16;
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = 0;
    const char* digits = text.data() + i + 1;
    // Both digits must exist and be consumed: "%41" becomes "A", while "%4G" or a trailing "%4"
    // stays as it is.
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(digits, digits + 2, byte, kHexadecimal).ptr == digits + 2) {
      plain += static_cast<char>(byte);
      i += 2;
    } else {
      plain += isQuery && text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

// Keeps "%", so escapes already there survive: "a b%20c" becomes "a%20b%20c".
std::string RepairUrl(std::string_view url) {
  return EscapeUnless(url, [](char c) { return c > ' ' && c <= '~'; });
}

std::string FileUrl(std::string_view path) {
  return std::string(kFileScheme).append(path);
}

bool IsFileUrl(std::string_view url) {
  return url.starts_with(kFileScheme);
}

// The prefix is cut off unchecked, so ask IsFileUrl first. FileUrl does not escape, hence the path
// is tried literally before it is unescaped.
std::string PathOfFileUrl(std::string_view url) {
  const std::string path(url.substr(kFileScheme.size()));
  return io::FileExists(path) ? path : UnescapeUrl(path);
}

bool IsWebUrl(const std::string& url) {
  const std::string scheme = PartOf(url, CURLUPART_SCHEME);
  return scheme == "http" || scheme == "https";
}

bool IsLoopbackUrl(const std::string& url) {
  const std::string host = PartOf(url, CURLUPART_HOST);
  in_addr address;
  if (inet_pton(AF_INET, host.c_str(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  return host == "localhost" || host == "[::1]";
}

bool IsNumericOrLocalHost(std::string_view host) {
  const bool isIPv6 = host.starts_with('[');
  const std::size_t nameEnd = isIPv6 ? host.find(']') : host.find(':');
  if (isIPv6 && nameEnd == host.npos) return false;
  const std::string name(isIPv6 ? host.substr(1, nameEnd - 1) : host.substr(0, nameEnd));
  // Read as C text below, which would end at a NUL byte and judge only what comes before it.
  if (name.find('\0') != name.npos) return false;
  // For "[::1]:80" the bracket is at 4, so the port text starts at 5. Without a colon `nameEnd` is
  // npos, and the minimum leaves the port empty.
  const std::string_view port = host.substr(std::min(host.size(), nameEnd + isIPv6));
  if (!port.empty() && (!port.starts_with(':') || !std::ranges::all_of(port.substr(1), IsDigit)))
    return false;

  // Sized for IPv6, which leaves room for the four bytes of an IPv4 address.
  std::byte address[sizeof(in6_addr)];
  if (isIPv6) return inet_pton(AF_INET6, name.c_str(), address) == 1;
  return text::EqualsIgnoringCase(name, "localhost") || inet_pton(AF_INET, name.c_str(), address) == 1;
}

// A malformed URL has an empty scheme and so fails both tests.
bool IsTamperProofUrl(const std::string& url) {
  const std::string scheme = PartOf(url, CURLUPART_SCHEME);
  return scheme == "https" || (scheme == "http" && IsLoopbackUrl(url));
}

}  // namespace engine::net
