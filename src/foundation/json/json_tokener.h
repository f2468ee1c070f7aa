#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "foundation/json/json_exception.h"
#include "foundation/json/json_value.h"

namespace playpen {

/// Reads lenient JSON text (unquoted words, single quotes, trailing separators) piece by piece.
/// The text is UTF-8 and is handed out byte by byte; positions in messages count characters.
/// Character 0 stands for the end of the text.
class JSONTokener {
 public:
  /// Objects and arrays nested deeper than this are refused before they exhaust the stack.
  static constexpr int kMaxDepth = 200;

  /// An object used as a key is quoted, which doubles the backslashes of the keys inside it;
  /// without this limit a short text could expand exponentially.
  static constexpr int kMaxKeyDepth = 3;

  explicit JSONTokener(std::string source);

  /// The reader must outlive the tokener.
  explicit JSONTokener(std::istream& reader);

  char Next();

  /// Reads one character, which must be `expected`.
  char next(char expected);

  /// The next `count` characters, which must all be there.
  std::string Next(int count);

  /// The next character that is neither a space nor a control character.
  char NextClean();

  /// Steps back one character; two steps in a row are an error.
  void Back();

  bool More();

  /// The rest of a quoted string whose opening quote has been read.
  std::string NextString(char quote);

  /// The trimmed text up to a delimiter or the end of the line, which stays unread.
  std::string NextTo(char delimiter);
  std::string NextTo(std::string_view delimiters);

  /// Skips until `to` is the next character and answers it, or 0 when the text ends first.
  char SkipTo(char to);

  JSONValue NextValue();

  /// The next value in its text form.
  std::string NextKey();

  JSONException SyntaxError(const std::string& message) const;
  std::string ToString() const;

  /// The value of a hexadecimal digit, or -1.
  static int Dehexchar(char c);

 private:
  char Read(const char* failurePrefix);
  int ReadSource(const char* failurePrefix);
  char Peek();
  char16_t NextCodeUnit();
  char NextEscaped(char letter) const;
  JSONValue NextWord();

  std::string m_source;
  size_t m_offset = 0;
  std::istream* m_reader = nullptr;

  int m_index = 0;
  char m_lastChar = 0;
  bool m_useLastChar = false;
  bool m_started = false;
  int m_depth = 0;
  int m_keyDepth = 0;
};

namespace CharAtExtention {

/// The character at `index` as a string, or the empty string outside the text.
std::string CharAt(std::string_view text, int index);

}  // namespace CharAtExtention

}  // namespace playpen
