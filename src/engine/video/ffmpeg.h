#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// FFmpeg is opened on first use instead of being linked, which would add 60 ms to every start.

// clang-format off
#define PLAYPEN_FFMPEG_FUNCTIONS(X)                                                                    \
  X(av_channel_layout_default) X(av_find_best_stream) X(av_find_input_format) X(av_frame_alloc)        \
  X(av_frame_free) X(av_log_set_level) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref)         \
  X(av_read_frame) X(av_strerror) X(avcodec_alloc_context3) X(avcodec_free_context) X(avcodec_open2)   \
  X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_send_packet)                     \
  X(avformat_close_input) X(avformat_open_input) X(swr_alloc_set_opts2) X(swr_convert_frame)           \
  X(swr_free) X(sws_freeContext) X(sws_getCachedContext) X(sws_scale) X(av_frame_unref)
// clang-format on

namespace engine::video {

struct FFmpeg {
#define PLAYPEN_DECLARE(name) decltype(&::name) name = nullptr;
  PLAYPEN_FFMPEG_FUNCTIONS(PLAYPEN_DECLARE)
#undef PLAYPEN_DECLARE
};

/// Loads the libraries the first time; throws when they are not installed. Any thread may call it.
const FFmpeg& Av();

}  // namespace engine::video
