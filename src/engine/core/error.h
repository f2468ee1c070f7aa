#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// An error that can say where it came from; for a script's error the trace is the Lua traceback.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, std::string trace = {})
      : std::runtime_error(message), m_trace(std::move(trace)) {}

  const std::string& trace() const { return m_trace; }

 private:
  std::string m_trace;
};

/// Thrown on using a `Ref` that is empty or whose object has been destroyed.
class MissingObject : public Error {
 public:
  using Error::Error;
};

}  // namespace engine
