#include "engine/device/input_script.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

/// Takes a line apart, a word at a time.
class Words {
 public:
  explicit Words(std::string_view line) : m_rest(line) { SkipBlanks(); }

  std::string_view rest() const { return m_rest; }

  std::string_view Next(std::string_view expected) {
    if (m_rest.empty()) throw std::invalid_argument(fmt::format("expected {}", expected));
    const std::string_view word = m_rest.substr(0, m_rest.find_first_of(kBlanks));
    m_rest.remove_prefix(word.size());
    SkipBlanks();
    return word;
  }

  template <class Number>
  Number NextNumber(std::string_view expected) {
    const std::string_view word = Next(expected);
    Number number{};
    const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
    if (error != std::errc() || end != word.end() || !std::isfinite(number)) {
      throw std::invalid_argument(fmt::format("expected {}, not \"{}\"", expected, word));
    }
    return number;
  }

 private:
  static constexpr std::string_view kBlanks = " \t";

  void SkipBlanks() { m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kBlanks), m_rest.size())); }

  std::string_view m_rest;
};

FingerEvent ReadFinger(FingerEvent::Kind kind, Words& words) {
  const FingerEvent event{kind, words.NextNumber<int>("a finger"), words.NextNumber<float>("an x position"),
                          words.NextNumber<float>("a y position")};
  if (event.finger < 0 || event.finger >= kMaxTouches) {
    throw std::invalid_argument(fmt::format("fingers are numbered from 0 to {}", kMaxTouches - 1));
  }
  if (!words.rest().empty()) throw std::invalid_argument(fmt::format("unexpected \"{}\"", words.rest()));
  return event;
}

MessageEvent ReadMessage(Words& words) {
  MessageEvent message;
  message.object = words.Next("an object's name");
  message.method = words.Next("a method's name");
  if (!words.rest().empty()) message.argument = words.rest();
  return message;
}

LogWait ReadWait(const Words& words, int line) {
  if (words.rest().empty()) throw std::invalid_argument("expected a text to wait for");
  return {std::string(words.rest()), line};
}

std::variant<DeviceEvent, LogWait> ReadEvent(Words& words, int line) {
  constexpr std::string_view kVerbs = "down, move, up, text, message, wait or quit";
  const std::string_view verb = words.Next(kVerbs);
  if (verb == "down") return ReadFinger(FingerEvent::Kind::Down, words);
  if (verb == "move") return ReadFinger(FingerEvent::Kind::Move, words);
  if (verb == "up") return ReadFinger(FingerEvent::Kind::Up, words);
  if (verb == "text") return TextEvent{std::string(words.rest())};
  if (verb == "message") return ReadMessage(words);
  if (verb == "wait") return ReadWait(words, line);
  if (verb == "quit") return CloseEvent{};
  throw std::invalid_argument(fmt::format("expected {}, not \"{}\"", kVerbs, verb));
}

ScriptedEvent ReadLine(Words& words, int line) {
  const int frame = words.NextNumber<int>("a frame number");
  if (frame < 0) throw std::invalid_argument("a frame number cannot be negative");
  return {frame, ReadEvent(words, line)};
}

std::string_view TakeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::vector<ScriptedEvent> ParseInputScript(std::string_view text, std::string_view fileName) {
  std::vector<ScriptedEvent> events;
  for (int number = 1; !text.empty(); ++number) {
    Words words(TakeLine(text));
    if (words.rest().empty() || words.rest().starts_with('#')) continue;
    try {
      events.push_back(ReadLine(words, number));
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(fmt::format("{}:{}: {}", fileName, number, error.what()));
    }
  }
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return events;
}

}  // namespace engine
