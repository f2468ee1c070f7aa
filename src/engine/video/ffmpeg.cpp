#include "engine/video/ffmpeg.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace engine::video {
namespace {

/// The versions that the headers describe. Each brings the libraries that it needs.
constexpr const char* kLibraries[] = {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                      "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                                      "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};

void* Find(const char* function) {
  for (const char* name : kLibraries) {
    void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!library) throw std::runtime_error(dlerror());
    if (void* found = dlsym(library, function)) return found;
  }
  throw std::runtime_error(std::string("FFmpeg has no ") + function);
}

FFmpeg Load() {
  FFmpeg av;
#define PLAYPEN_LOAD(name) av.name = reinterpret_cast<decltype(av.name)>(Find(#name));
  PLAYPEN_FFMPEG_FUNCTIONS(PLAYPEN_LOAD)
#undef PLAYPEN_LOAD
  av.av_log_set_level(AV_LOG_QUIET);  // Failures are reported through the player instead.
  return av;
}

}  // namespace

const FFmpeg& Av() {
  static const FFmpeg av = Load();
  return av;
}

}  // namespace engine::video
