#include "debugtools/console/multipart.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace playpen {
namespace {

namespace text = engine::text;

constexpr std::string_view kFormType = "multipart/form-data;";
constexpr std::string_view kLineBreak = "\r\n";
constexpr auto kNowhere = std::string_view::npos;

/// The value of `name` in a header such as `form-data; name="file"`.
std::string ParameterOf(std::string_view header, std::string_view name) {
  for (const std::string& piece : text::Split(header, ";")) {
    const std::size_t equals = piece.find('=');
    if (equals == kNowhere || !text::EqualsIgnoringCase(text::Trim(piece.substr(0, equals)), name)) continue;
    return text::Trim(text::Trim(piece.substr(equals + 1)), "\"");
  }
  return "";
}

struct Delimiter {
  std::size_t start;
  std::size_t end;
  bool isClosing;
};

/// The next line that is "--boundary" or "--boundary--", with the line break before it, which is no data.
Delimiter FindDelimiter(std::string_view body, const std::string& marker, std::size_t from) {
  for (std::size_t at = body.find(marker, from); at != kNowhere; at = body.find(marker, at + 1)) {
    if (at > 0 && body[at - 1] != '\n') continue;
    const std::string_view rest = body.substr(at + marker.size());
    const bool isClosing = rest == "--" || rest.starts_with("--\r\n");
    if (!isClosing && !rest.starts_with(kLineBreak)) continue;
    const std::size_t breakLength = body.substr(0, at).ends_with(kLineBreak) ? kLineBreak.size() : 1;
    return {at >= from + breakLength ? at - breakLength : from, at + marker.size() + kLineBreak.size(),
            isClosing};
  }
  throw std::runtime_error("The form ends before its closing delimiter");
}

PostValue ReadPart(std::string_view part) {
  PostValue value;
  while (!part.empty()) {
    const std::size_t lineEnd = part.find('\n');
    const std::string line = text::Trim(part.substr(0, lineEnd));
    part.remove_prefix(lineEnd == kNowhere ? part.size() : lineEnd + 1);
    if (line.empty()) break;

    const std::string header = text::ToLower(line);
    if (header.starts_with("content-disposition")) value.name = ParameterOf(line, "name");
    if (header.starts_with("content-type")) value.type = PostValue::kFile;
  }
  value.datas = part;
  return value;
}

}  // namespace

std::optional<std::vector<PostValue>> PostParaHelper::GetPostValues(std::string_view contentType,
                                                                    std::string_view body) {
  const std::string boundary = ParameterOf(contentType, "boundary");
  if (!text::ToLower(contentType).starts_with(kFormType) || boundary.empty()) return std::nullopt;

  const std::string marker = "--" + boundary;
  std::vector<PostValue> values;
  for (Delimiter last = FindDelimiter(body, marker, 0); !last.isClosing;) {
    const Delimiter next = FindDelimiter(body, marker, last.end);
    values.push_back(ReadPart(body.substr(last.end, next.start - last.end)));
    last = next;
  }
  return values;
}

}  // namespace playpen
