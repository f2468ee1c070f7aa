#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The vocabulary that the client and the listener share.
namespace engine::net {

enum HttpStatus : int {
  kOk = 200,
  kPartialContent = 206,
  kFound = 302,
  kNotModified = 304,
  kBadRequest = 400,
  kForbidden = 403,
  kNotFound = 404,
  kMethodNotAllowed = 405,
  kContentTooLarge = 413,
  kRangeNotSatisfiable = 416,
  kMisdirectedRequest = 421,
  kInternalServerError = 500,
};

/// Headers or query values, in order. Names are compared without regard to case.
class HttpFields {
 public:
  using Field = std::pair<std::string, std::string>;

  HttpFields() = default;
  HttpFields(std::initializer_list<Field> fields) : m_fields(fields) {}

  std::optional<std::string> Find(std::string_view name) const;
  /// Empty when there is no such field.
  std::string operator[](std::string_view name) const { return Find(name).value_or(""); }

  /// Replaces any field of that name.
  void Set(std::string name, std::string value);
  /// Keeps any field of that name, which `Find` then still answers.
  void Add(std::string name, std::string value);
  /// How many fields have that name.
  size_t Count(std::string_view name) const;
  /// Takes a line of the form "Name: value"; any other is ignored.
  void SetFromLine(std::string_view line);

  auto begin() const { return m_fields.begin(); }
  auto end() const { return m_fields.end(); }

 private:
  std::vector<Field> m_fields;
};

/// "Sun, 06 Nov 1994 08:49:37 GMT" for seconds since 1970.
std::string FormatHttpDate(int64_t seconds);
std::optional<int64_t> ParseHttpDate(const std::string& text);

/// The bytes from `first` to `last`, both included, of a file that has `total`.
struct ByteRange {
  int64_t first = 0;
  int64_t last = 0;
  int64_t total = 0;

  int64_t length() const { return last - first + 1; }
  bool operator==(const ByteRange&) const = default;
};

/// What a Range header asks of a file: a length of 0 or less when the file does not hold it, and nothing
/// unless the header is one well-formed range.
std::optional<ByteRange> ParseRange(std::string_view header, int64_t fileSize);

/// The Content-Range header: "bytes 5-9/10".
std::string FormatContentRange(const ByteRange& range);
std::optional<ByteRange> ParseContentRange(std::string_view header);

}  // namespace engine::net
