/*
 * Fills a string from getrandom, asking again for the rest after a short read or an interrupting
 * signal, and throws on any other error.
 */
#include "engine/io/system_random.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace engine::io {

std::string SystemRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t done = 0; done < count;) {
    const ssize_t got = getrandom(bytes.data() + done, count - done, 0);
    if (got < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "No random bytes");
    if (got > 0) done += got;
  }
  return bytes;
}

}  // namespace engine::io
