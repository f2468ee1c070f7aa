#include "engine/video/video_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/video/ffmpeg.h"

namespace engine::video {
namespace {

/// Throws for a video that is larger than a phone plays, or that does not say how large it is.
void CheckVideoSize(int width, int height) {
  const bool isWithin = std::min(width, height) >= 1 && std::max(width, height) <= kMaxVideoLongSide &&
                        std::min(width, height) <= kMaxVideoShortSide;
  if (isWithin) return;
  if (std::min(width, height) < 1) throw VideoTooLarge("The video does not say how large it is");
  throw VideoTooLarge(fmt::format("The video is {} x {} pixels, larger than the {} x {} that is played",
                                  width, height, kMaxVideoLongSide, kMaxVideoShortSide));
}

int Check(int result) {
  if (result >= 0) return result;
  char message[AV_ERROR_MAX_STRING_SIZE];
  Av().av_strerror(result, message, sizeof message);
  throw std::runtime_error(message);
}

/// Holds something that FFmpeg frees through a pointer to its pointer.
template <class T, void (*FFmpeg::*Free)(T**)>
struct Owned {
  explicit Owned(T* made = nullptr) : pointer(made) {}
  Owned(const Owned&) = delete;
  ~Owned() {
    if (pointer) (Av().*Free)(&pointer);
  }

  T* operator->() const { return pointer; }
  operator T*() const { return pointer; }

  T* pointer;
};

using OwnedFrame = Owned<AVFrame, &FFmpeg::av_frame_free>;

/// 0 for a stream that is missing or does not say.
double SecondsOf(const AVStream* stream) {
  if (!stream || stream->duration == AV_NOPTS_VALUE || stream->duration <= 0) return 0;
  return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
}

/// One stream of the file, with its codec.
struct Track {
  /// Leaves `stream` null when the file has no playable one of that kind.
  void Open(AVFormatContext* file, AVMediaType kind) {
    const AVCodec* decoder = nullptr;
    const int index = Av().av_find_best_stream(file, kind, -1, -1, &decoder, 0);
    if (index < 0) return;
    stream = file->streams[index];
    // Before the decoder is opened, so that it sets up nothing for a video that is not played.
    if (kind == AVMEDIA_TYPE_VIDEO) CheckVideoSize(stream->codecpar->width, stream->codecpar->height);
    codec.pointer = Av().avcodec_alloc_context3(decoder);
    Check(Av().avcodec_parameters_to_context(codec, stream->codecpar));
    // A stream whose frames are larger than its header says fails as it decodes them. The decoder pads its
    // frames to whole blocks.
    constexpr int kPadding = 64;
    codec->max_pixels = std::int64_t{kMaxVideoLongSide + kPadding} * (kMaxVideoShortSide + kPadding);
    Check(Av().avcodec_open2(codec, decoder, nullptr));
  }

  /// Shows `take` each frame that the packet yields; without a packet, those that are left.
  template <class Take>
  void Decode(const AVPacket* packet, Take take) {
    if (!stream || (packet && packet->stream_index != stream->index)) return;
    Check(Av().avcodec_send_packet(codec, packet));
    while (true) {
      const int result = Av().avcodec_receive_frame(codec, frame);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
      Check(result);
      take(*frame.pointer);
    }
  }

  AVStream* stream = nullptr;
  Owned<AVCodecContext, &FFmpeg::avcodec_free_context> codec;
  OwnedFrame frame{Av().av_frame_alloc()};
};

}  // namespace

struct VideoFile::Parts {
  ~Parts() { Av().sws_freeContext(scaler); }

  Frame ToFrame(const AVFrame& source);
  void AddSamples(AVFrame& source, std::vector<std::int16_t>& samples);

  Owned<AVFormatContext, &FFmpeg::avformat_close_input> file;
  Owned<AVPacket, &FFmpeg::av_packet_free> packet{Av().av_packet_alloc()};
  Track pictures;
  Track sound;
  SwsContext* scaler = nullptr;
  Owned<SwrContext, &FFmpeg::swr_free> resampler;
  OwnedFrame resampled{Av().av_frame_alloc()};
};

Frame VideoFile::Parts::ToFrame(const AVFrame& source) {
  const int width = source.width;
  const int height = source.height;
  CheckVideoSize(width, height);
  Frame frame{static_cast<double>(source.best_effort_timestamp) * av_q2d(pictures.stream->time_base),
              {width, height}};

  scaler = Av().sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(source.format), width,
                                     height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) throw std::runtime_error("The video's pixel format is not supported");

  // The converter writes whole blocks of pixels, so it gets rows with room to spare.
  const int paddedWidth = FFALIGN(width, 64);
  std::vector<Color32> rows(static_cast<std::size_t>(paddedWidth) * height);
  std::uint8_t* const planes[4] = {&rows.front().r};
  const int strides[4] = {paddedWidth * static_cast<int>(sizeof(Color32))};
  Check(Av().sws_scale(scaler, source.data, source.linesize, 0, height, planes, strides));
  for (int y = 0; y < height; ++y) {
    std::copy_n(&rows[static_cast<std::size_t>(y) * paddedWidth], width,
                &frame.picture.At(0, height - 1 - y));
  }
  return frame;
}

void VideoFile::Parts::AddSamples(AVFrame& source, std::vector<std::int16_t>& samples) {
  Av().av_frame_unref(resampled);
  Av().av_channel_layout_default(&resampled->ch_layout, kChannels);
  resampled->format = AV_SAMPLE_FMT_S16;
  resampled->sample_rate = kSampleRate;
  if (!resampler) {
    Check(Av().swr_alloc_set_opts2(&resampler.pointer, &resampled->ch_layout, AV_SAMPLE_FMT_S16, kSampleRate,
                                   &source.ch_layout, static_cast<AVSampleFormat>(source.format),
                                   source.sample_rate, 0, nullptr));
  }
  Check(Av().swr_convert_frame(resampler, resampled, &source));
  const auto* first = reinterpret_cast<const std::int16_t*>(resampled->data[0]);
  samples.insert(samples.end(), first, first + resampled->nb_samples * kChannels);
}

VideoFile::VideoFile(const std::string& path) : m_parts(std::make_unique<Parts>()) {
  // With the protocol and the format fixed, neither the name nor the content can lead to another file or a
  // URL.
  const std::string url = "file:" + path;
  Check(Av().avformat_open_input(&m_parts->file.pointer, url.c_str(), Av().av_find_input_format("mp4"),
                                 nullptr));
  m_parts->pictures.Open(m_parts->file, AVMEDIA_TYPE_VIDEO);
  m_parts->sound.Open(m_parts->file, AVMEDIA_TYPE_AUDIO);
  if (SecondsOf(m_parts->pictures.stream) <= 0) throw std::runtime_error("The file holds no video");
}

VideoFile::~VideoFile() = default;

double VideoFile::duration() const {
  return std::max(SecondsOf(m_parts->pictures.stream), SecondsOf(m_parts->sound.stream));
}

PictureSize VideoFile::size() const {
  const AVCodecParameters& header = *m_parts->pictures.stream->codecpar;
  return {header.width, header.height};
}

VideoHeader CheckVideoHeader(const std::string& path) {
  const VideoFile file(path);
  return {file.size(), file.duration()};
}

bool VideoFile::DecodeMore(Decoded& decoded) {
  Parts& parts = *m_parts;
  Av().av_packet_unref(parts.packet);
  const int result = Av().av_read_frame(parts.file, parts.packet);
  const bool atEnd = result == AVERROR_EOF;
  if (!atEnd) Check(result);
  if (parts.packet->flags & AV_PKT_FLAG_CORRUPT) throw std::runtime_error("The file is cut short");

  const AVPacket* packet = atEnd ? nullptr : parts.packet.pointer;
  parts.pictures.Decode(packet, [&](AVFrame& frame) { decoded.frames.push_back(parts.ToFrame(frame)); });
  parts.sound.Decode(packet, [&](AVFrame& frame) { parts.AddSamples(frame, decoded.samples); });
  return !atEnd;
}

}  // namespace engine::video
