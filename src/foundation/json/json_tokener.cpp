/*
 * Turns lenient JSON text into JSONValue trees, taking bytes from a string or a stream one at a
 * time. All reading goes through Read, and Back makes it repeat its last byte once, so a parsing
 * method can look at a byte and leave it for the next one. NextValue chooses by the first
 * character and hands this same tokener to the JSONObject or JSONArray constructor, so the
 * position and the nesting depth are shared by all levels.
 */
#include "foundation/json/json_tokener.h"

#include <fmt/core.h>

#include <istream>

#include "engine/core/text.h"
#include "foundation/json/json_array.h"
#include "foundation/json/json_escapes.h"
#include "foundation/json/json_object.h"

namespace playpen {
namespace {

// The space is not among them, so an unquoted word may contain spaces.
constexpr std::string_view kWordStoppers = ",:]}/\\\"[{;=#";
constexpr int kCodeUnitDigits = 4;
constexpr const char* kSingleReadFailure = "IOException;";
constexpr const char* kBulkReadFailure = "IOException:";

bool ContinuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// What reading this byte adds to the position.
int CharactersIn(char c) {
  // The end adds nothing, so reading it repeatedly leaves the position alone. The two bytes of "é"
  // add 1 and 0.
  return c == 0 || ContinuesCharacter(c) ? 0 : 1;
}

bool EndsLine(char c) {
  return c == 0 || c == '\n' || c == '\r';
}

/// Collects a string from plain bytes and from \u escapes, two of which may make one character.
class StringBuilder {
 public:
  void AppendByte(char byte) {
    FlushSurrogate();
    m_text += byte;
  }

  // A high surrogate is held back until the next unit shows whether it has a partner. D83D then
  // DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600. Without a partner it is written as a code
  // point of its own, ahead of whatever follows.
  void AppendCodeUnit(char16_t unit) {
    const int kind = unit & ~kSurrogateBits;
    if (m_highSurrogate && kind == kLowSurrogate) {
      const int high = std::exchange(m_highSurrogate, 0) & kSurrogateBits;
      AppendCodePoint(kFirstPairedCodePoint + (high << 10 | (unit & kSurrogateBits)));
      return;
    }
    FlushSurrogate();
    if (kind == kHighSurrogate) {
      m_highSurrogate = unit;
    } else {
      AppendCodePoint(unit);
    }
  }

  std::string Finish() {
    FlushSurrogate();
    return std::move(m_text);
  }

 private:
  static constexpr int kSurrogateBits = 0x3FF;
  static constexpr int kHighSurrogate = 0xD800;
  static constexpr int kLowSurrogate = 0xDC00;
  static constexpr int kFirstPairedCodePoint = 0x10000;

  void AppendCodePoint(char32_t code) { m_text += engine::text::EncodeUtf8({&code, 1}); }

  void FlushSurrogate() {
    if (m_highSurrogate) AppendCodePoint(std::exchange(m_highSurrogate, 0));
  }

  std::string m_text;
  char16_t m_highSurrogate = 0;
};

/// Counts one level of nesting for as long as it lives.
class Nesting {
 public:
  Nesting(const JSONTokener& tokener, int& depth, int limit) : m_depth(depth) {
    // Throwing before the increment keeps the count right, because the destructor does not run for
    // an object whose constructor threw.
    if (depth >= limit) throw tokener.SyntaxError("Nesting too deep");
    ++depth;
  }
  Nesting(const Nesting&) = delete;
  ~Nesting() { --m_depth; }

 private:
  int& m_depth;
};

}  // namespace

JSONTokener::JSONTokener(std::string source) : m_source(std::move(source)) {}

JSONTokener::JSONTokener(std::istream& reader) : m_reader(&reader) {}

int JSONTokener::ReadSource(const char* failurePrefix) {
  if (!m_reader) return m_offset < m_source.size() ? m_source[m_offset++] : 0;
  try {
    // Reading the buffer directly lets its exceptions reach the catch below; the stream's own read
    // functions would by default only set badbit.
    const int c = m_reader->rdbuf()->sbumpc();
    return c == std::char_traits<char>::eof() ? 0 : c;
  } catch (const std::exception& failure) {
    throw JSONException(std::string(failurePrefix) + failure.what(), std::current_exception());
  }
}

char JSONTokener::Read(const char* failurePrefix) {
  // The end is final: after a 0, the source is not asked again, so a zero byte inside the text
  // ends it too.
  const bool ended = m_started && m_lastChar == 0;
  if (!m_useLastChar && !ended) m_lastChar = static_cast<char>(ReadSource(failurePrefix));
  m_useLastChar = false;
  m_started = true;
  m_index += CharactersIn(m_lastChar);
  return m_lastChar;
}

char JSONTokener::Next() {
  return Read(kSingleReadFailure);
}

void JSONTokener::Back() {
  // Only one byte is remembered, so each Back needs a read before it.
  if (m_useLastChar || !m_started) throw JSONException("Stepping back two steps is not supported");
  m_index -= CharactersIn(m_lastChar);
  m_useLastChar = true;
}

char JSONTokener::Peek() {
  const char c = Next();
  Back();
  return c;
}

bool JSONTokener::More() {
  return Peek() != 0;
}

char JSONTokener::next(char expected) {
  const char c = Next();
  if (c != expected) {
    const std::string seen = c == 0 ? "" : std::string(1, c);
    throw SyntaxError(fmt::format("Expected '{}' and instead saw '{}'", expected, seen));
  }
  return c;
}

std::string JSONTokener::Next(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const char c = Read(kBulkReadFailure);
    if (c == 0) throw SyntaxError("Substring bounds error");
    text += c;
    // `count` is in characters, so the continuation bytes that follow a non-ASCII byte are taken
    // along without being counted.
    const bool ascii = static_cast<unsigned char>(c) < 0x80;
    while (!ascii && ContinuesCharacter(Peek())) text += Next();
  }
  return text;
}

char JSONTokener::NextClean() {
  char c = Next();
  while (c != 0 && static_cast<unsigned char>(c) <= ' ') c = Next();
  return c;
}

char16_t JSONTokener::NextCodeUnit() {
  char16_t unit = 0;
  for (const char digit : Next(kCodeUnitDigits)) {
    // The digits build the unit from the left: 00e9 gives 0, 0, 14, then 14 * 16 + 9 = 233.
    const int value = Dehexchar(digit);
    if (value < 0) throw std::invalid_argument("A \\u escape needs four hexadecimal digits" + ToString());
    unit = static_cast<char16_t>(unit * 16 + value);
  }
  return unit;
}

char JSONTokener::NextEscaped(char letter) const {
  if (letter == '"' || letter == '\'' || letter == '/' || letter == '\\') return letter;
  // kLetters and kControls run in parallel: the position of the letter is the position of its
  // control character.
  const size_t found = json_escapes::kLetters.find(letter);
  if (found == std::string_view::npos) throw SyntaxError("Illegal escape.");
  return json_escapes::kControls[found];
}

std::string JSONTokener::NextString(char quote) {
  StringBuilder text;
  // An escaped quote does not end the string, because the letter after a backslash is read inside
  // the loop body. A raw line break or the end of the text is an error.
  for (char c = Next(); c != quote; c = Next()) {
    if (EndsLine(c)) throw SyntaxError("Unterminated string");
    if (c != '\\') {
      text.AppendByte(c);
    } else if (const char letter = Next(); letter == 'u') {
      text.AppendCodeUnit(NextCodeUnit());
    } else {
      text.AppendByte(NextEscaped(letter));
    }
  }
  return text.Finish();
}

std::string JSONTokener::NextTo(char delimiter) {
  return NextTo(std::string_view(&delimiter, 1));
}

std::string JSONTokener::NextTo(std::string_view delimiters) {
  std::string text;
  for (char c = Next(); !EndsLine(c) && delimiters.find(c) == std::string_view::npos; c = Next()) text += c;
  Back();
  return engine::text::Trim(text);
}

char JSONTokener::SkipTo(char to) {
  const int start = m_index;
  for (char c = Read(kBulkReadFailure); c != 0; c = Read(kBulkReadFailure)) {
    if (c == to) {
      Back();
      return to;
    }
  }
  m_index = start;
  return 0;
}

JSONValue JSONTokener::NextValue() {
  const char c = NextClean();
  if (c == '"' || c == '\'') return NextString(c);
  // The character goes back because the object, the array or the word reads it again as its own
  // first one. A round bracket also opens an array.
  Back();
  if (c != '{' && c != '[' && c != '(') return NextWord();
  const Nesting level(*this, m_depth, kMaxDepth);
  if (c == '{') return JSONObject(*this);
  return JSONArray(*this);
}

std::string JSONTokener::NextKey() {
  // Keys inside keys have a count of their own: three levels pass and the fourth is refused.
  const Nesting level(*this, m_keyDepth, kMaxKeyDepth);
  return NextValue().ToString();
}

JSONValue JSONTokener::NextWord() {
  std::string text;
  // The unsigned comparison keeps UTF-8 bytes, which may be negative as char, from ending the word
  // like control characters.
  for (char c = Next(); static_cast<unsigned char>(c) >= ' '; c = Next()) {
    if (kWordStoppers.find(c) != std::string_view::npos) break;
    text += c;
  }
  Back();
  const std::string word = engine::text::Trim(text);
  // Reached at the end of the text and also when a stopper such as a comma stands where a value
  // was expected.
  if (word.empty()) throw SyntaxError("Missing value");
  return JSONObject::StringToValue(word);
}

// Builds the exception without throwing it; the caller has to throw.
JSONException JSONTokener::SyntaxError(const std::string& message) const {
  return JSONException(message + ToString());
}

std::string JSONTokener::ToString() const {
  return fmt::format(" at character {}", m_index);
}

int JSONTokener::Dehexchar(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Walks from the start, since characters differ in length: index 1 of "aéb" collects both bytes of
// "é".
std::string CharAtExtention::CharAt(std::string_view text, int index) {
  std::string character;
  int current = -1;
  for (const char c : text) {
    if (!ContinuesCharacter(c)) ++current;
    if (current > index) break;
    if (current == index) character += c;
  }
  return character;
}

}  // namespace playpen
