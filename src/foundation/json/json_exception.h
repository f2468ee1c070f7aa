#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace playpen {

/// Raised by the JSON reader and by the getters of the object model.
class JSONException : public std::runtime_error {
 public:
  JSONException();

  /// Also prints the message on standard output.
  explicit JSONException(const std::string& message, std::exception_ptr inner = nullptr);

  /// The error that caused this one, if any.
  const std::exception_ptr& inner() const { return m_inner; }

 private:
  std::exception_ptr m_inner;
};

}  // namespace playpen
