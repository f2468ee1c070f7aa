#include "engine/net/request_reader.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/text.h"

namespace engine::net {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlanks = " \t";
/// Hexadecimal digits of a chunk size, without leading zeros, that fit in 64 bits.
constexpr size_t kLongestChunkSize = 16;
/// Decimal digits of a length that surely fits in 64 bits.
constexpr size_t kLongestLength = 18;

[[noreturn]] void Refuse(int status, const std::string& reason) {
  throw RequestFault(status, reason);
}

bool IsTokenCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, IsTokenCharacter);
}

/// A byte that may stand in a field's value: anything but a control character, save the tab.
bool IsValueCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == '\t' || (byte >= ' ' && byte != 0x7f);
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// The value of a field line, or of the folded continuation of one.
std::string_view FieldValue(std::string_view value) {
  if (!std::ranges::all_of(value, IsValueCharacter)) Refuse(kBadRequest, "A field holds a control character");
  return TrimBlanks(value);
}

/// A field line, "Name: value", whose name is a token that the colon follows at once.
std::pair<std::string_view, std::string_view> ReadField(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == line.npos || !IsToken(line.substr(0, colon)))
    Refuse(kBadRequest, "A field's name is no token followed by a colon");
  return {line.substr(0, colon), FieldValue(line.substr(colon + 1))};
}

/// Where the line that `bytes` begins with ends, after its CR LF; 0 while it has not come whole. A CR or LF
/// alone is a fault, and so is a line longer than `limit`.
size_t FindLineEnd(std::string_view bytes, size_t limit, int tooLong) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i >= limit) Refuse(tooLong, "A line is too long");
    if (bytes[i] == '\n') Refuse(kBadRequest, "A line ends with a line feed alone");
    if (bytes[i] != '\r') continue;
    if (i + 1 == bytes.size()) return 0;
    if (bytes[i + 1] != '\n') Refuse(kBadRequest, "A line holds a carriage return alone");
    if (i + 2 > limit) Refuse(tooLong, "A line is too long");
    return i + 2;
  }
  if (bytes.size() >= limit) Refuse(tooLong, "A line is too long");
  return 0;
}

void ReadRequestLine(std::string_view line, RequestHead& head) {
  const size_t methodEnd = line.find(' ');
  const size_t targetEnd = methodEnd == line.npos ? line.npos : line.find(' ', methodEnd + 1);
  if (targetEnd == line.npos) Refuse(kBadRequest, "The request line is not three words");
  const std::string_view method = line.substr(0, methodEnd);
  const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
  const std::string_view version = line.substr(targetEnd + 1);
  if (!IsToken(method)) Refuse(kBadRequest, "The method is no token");
  const auto isVisible = [](char c) { return c > ' ' && c < 0x7f; };
  if (target.empty() || !std::ranges::all_of(target, isVisible))
    Refuse(kBadRequest, "The target holds a character that no URL may");
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (version.size() != 8 || !version.starts_with("HTTP/") || !isDigit(version[5]) || version[6] != '.' ||
      !isDigit(version[7])) {
    Refuse(kBadRequest, "The request line ends in no HTTP version");
  }
  if (version[5] != '1') Refuse(kHttpVersionNotSupported, "Only HTTP/1 is spoken");
  head.method = method;
  head.target = target;
  head.isHttp10 = version[7] == '0';
}

/// Digits alone, as many as make a number that the listener can count to.
uint64_t ReadLength(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || !std::ranges::all_of(text, isDigit)) Refuse(kBadRequest, "A length is no number");
  const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  if (significant.size() > kLongestLength) Refuse(kContentTooLarge, "A length is too large");
  uint64_t length = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), length);
  return length;
}

}  // namespace

size_t FindHeadEnd(std::string_view bytes) {
  size_t start = 0;
  bool hasRequestLine = false;
  while (start < bytes.size()) {
    const size_t length = FindLineEnd(bytes.substr(start), kRequestHeadLimit - start,
                                      hasRequestLine ? kHeaderFieldsTooLarge : kUriTooLong);
    if (length == 0) return 0;
    start += length;
    // Empty lines before the request line are skipped, as old clients send them after a body.
    if (length == kLineEnd.size() && hasRequestLine) return start;
    hasRequestLine = hasRequestLine || length > kLineEnd.size();
  }
  return 0;
}

RequestHead ReadRequestHead(std::string_view head) {
  RequestHead request;
  std::vector<std::pair<std::string, std::string>> fields;
  bool hasRequestLine = false;
  for (size_t start = 0; start < head.size();) {
    const size_t end = head.find(kLineEnd, start);
    if (end == head.npos) Refuse(kBadRequest, "The head does not end with an empty line");
    const std::string_view line = head.substr(start, end - start);
    start = end + kLineEnd.size();
    if (!hasRequestLine) {
      if (line.empty()) continue;
      ReadRequestLine(line, request);
      hasRequestLine = true;
    } else if (line.empty()) {
      break;
    } else if (kBlanks.find(line.front()) != kBlanks.npos) {
      // An old way to continue the field before, which readers join or skip as they please, and no client of
      // today sends.
      Refuse(kBadRequest, "A field is folded onto a second line");
    } else {
      const auto [name, value] = ReadField(line);
      fields.emplace_back(name, value);
    }
  }
  if (!hasRequestLine) Refuse(kBadRequest, "There is no request line");
  for (auto& [name, value] : fields) request.fields.Add(std::move(name), std::move(value));
  // Two could be judged apart by two readers, and a request without one names no server.
  if (request.fields.Count("Host") != 1) Refuse(kBadRequest, "A request names no one host");
  return request;
}

BodyFraming FramingOf(const RequestHead& head) {
  const size_t lengths = head.fields.Count("Content-Length");
  if (head.fields.Count("Transfer-Encoding") == 0) {
    if (lengths > 1) Refuse(kBadRequest, "A request gives its length more than once");
    return {.length = lengths == 0 ? 0 : ReadLength(*head.fields.Find("Content-Length"))};
  }
  if (head.isHttp10) Refuse(kBadRequest, "HTTP/1.0 has no transfer codings");
  if (lengths > 0) Refuse(kBadRequest, "A request gives both a length and a transfer coding");
  size_t codings = 0;
  for (const auto& [name, value] : head.fields) {
    if (!text::EqualsIgnoringCase(name, "Transfer-Encoding")) continue;
    for (const std::string& coding : text::Split(value, ",")) {
      const std::string_view name = TrimBlanks(coding);
      if (name.empty()) continue;
      if (!text::EqualsIgnoringCase(name, "chunked"))
        Refuse(kNotImplemented, "Only the chunked transfer coding is known");
      ++codings;
    }
  }
  if (codings != 1) Refuse(kBadRequest, "A request's chunks are not its one transfer coding");
  return {.isChunked = true};
}

size_t ChunkedBody::Read(std::string_view bytes, const std::function<void(std::string_view data)>& take) {
  size_t used = 0;
  while (used < bytes.size() && m_stage != Stage::kDone) {
    const std::string_view rest = bytes.substr(used);
    if (m_stage == Stage::kSize || m_stage == Stage::kTrailer) {
      const bool isSize = m_stage == Stage::kSize;
      const size_t length =
          isSize ? FindLineEnd(rest, kChunkLineLimit, kBadRequest)
                 : FindLineEnd(rest, kRequestHeadLimit - m_trailerBytes, kHeaderFieldsTooLarge);
      if (length == 0) break;
      const std::string_view line = rest.substr(0, length - kLineEnd.size());
      used += length;
      if (isSize) {
        ReadSizeLine(line);
      } else if (line.empty()) {
        m_stage = Stage::kDone;
      } else {
        // Read only to be judged: no field of the trailer is kept.
        m_trailerBytes += length;
        ReadField(line);
      }
    } else if (m_stage == Stage::kData) {
      const size_t count = std::min<uint64_t>(m_left, rest.size());
      take(rest.substr(0, count));
      used += count;
      m_left -= count;
      if (m_left == 0) m_stage = Stage::kDataEnd;
    } else {
      if (rest.size() < kLineEnd.size() && kLineEnd.starts_with(rest)) break;
      if (!rest.starts_with(kLineEnd)) Refuse(kBadRequest, "A chunk is longer than it says");
      used += kLineEnd.size();
      m_stage = Stage::kSize;
    }
  }
  return used;
}

void ChunkedBody::ReadSizeLine(std::string_view line) {
  const size_t digits = std::min(line.find_first_not_of("0123456789abcdefABCDEF"), line.size());
  if (digits == 0) Refuse(kBadRequest, "A chunk begins with no size");
  const std::string_view size = line.substr(0, digits);
  const std::string_view significant = size.substr(std::min(size.find_first_not_of('0'), size.size()));
  if (significant.size() > kLongestChunkSize) Refuse(kContentTooLarge, "A chunk is too long");
  m_left = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), m_left, 16);
  if (m_left > m_longestChunk) Refuse(kContentTooLarge, "A chunk is too long");
  // Extensions are judged, not read: ";name=value", with white space before and around them.
  const std::string_view extensions = TrimBlanks(line.substr(digits));
  if (!extensions.empty() &&
      (!extensions.starts_with(';') || !std::ranges::all_of(extensions, IsValueCharacter)))
    Refuse(kBadRequest, "A chunk's size is followed by something other than extensions");
  m_stage = m_left == 0 ? Stage::kTrailer : Stage::kData;
}

}  // namespace engine::net
