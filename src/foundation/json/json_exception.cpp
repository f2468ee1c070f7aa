#include "foundation/json/json_exception.h"

#include <cstdio>
#include <utility>

namespace playpen {

JSONException::JSONException() : std::runtime_error("JSON error") {}

JSONException::JSONException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), m_inner(std::move(inner)) {
  std::printf("JSONException=%s\n", message.c_str());
}

}  // namespace playpen
