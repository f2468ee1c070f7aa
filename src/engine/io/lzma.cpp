/*
 * Packs and unpacks .lzma streams through liblzma, in memory or from a file. A Coder is started
 * with one of its Begin methods, fed through Add as often as needed and closed with Finish, which
 * drains what liblzma still holds. Output leaves through Step, one block at a time, after the
 * result and the size limit have been checked.
 */
#include "engine/io/lzma.h"

#include <fmt/core.h>
#include <lzma.h>

#include <algorithm>
#include <climits>

namespace engine::io {
namespace {

constexpr size_t kLengthOffset = 5;
constexpr size_t kBlockSize = 64 * 1024;
/// The header says how much memory its stream wants; the strongest preset needs a quarter of this.
constexpr uint64_t kDecoderMemoryLimit = 256 * 1024 * 1024;

/// One of liblzma's coders, whose output goes to a sink.
class Coder {
 public:
  Coder(std::string name, ByteSink sink, int64_t sizeLimit)
      : m_name(std::move(name)), m_sink(std::move(sink)), m_sizeLimit(sizeLimit) {}
  // The coder owns the memory behind m_stream, which a copy would release a second time.
  Coder(const Coder&) = delete;
  ~Coder() { lzma_end(&m_stream); }

  void BeginEncoding(const lzma_options_lzma& options) { Check(lzma_alone_encoder(&m_stream, &options)); }
  void BeginDecoding() { Check(lzma_alone_decoder(&m_stream, kDecoderMemoryLimit)); }

  // Returns once the input is used up, so `bytes` need not live any longer, though output may
  // still be pending. Input after the end of the stream is ignored.
  void Add(std::string_view bytes) {
    m_stream.next_in = reinterpret_cast<const uint8_t*>(bytes.data());
    m_stream.avail_in = bytes.size();
    while (m_stream.avail_in > 0 && !m_ended) Step(LZMA_RUN);
  }

  // A stream that was cut off cannot advance without input. liblzma then answers LZMA_BUF_ERROR,
  // which Check throws, so the loop does not run forever.
  void Finish() {
    while (!m_ended) Step(LZMA_FINISH);
  }

 private:
  void Step(lzma_action action) {
    m_stream.next_out = reinterpret_cast<uint8_t*>(m_block.data());
    m_stream.avail_out = m_block.size();
    const lzma_ret result = lzma_code(&m_stream, action);
    m_ended = result == LZMA_STREAM_END;
    if (!m_ended) Check(result);
    // total_out counts the whole stream, not this block, and is tested before the sink gets the
    // block.
    if (static_cast<int64_t>(m_stream.total_out) > m_sizeLimit) {
      throw std::runtime_error(fmt::format("{} unpacks to more than {} bytes", m_name, m_sizeLimit));
    }
    // The block may be empty, when liblzma took input without giving output.
    m_sink({m_block.data(), m_block.size() - m_stream.avail_out});
  }

  void Check(lzma_ret result) const {
    if (result == LZMA_OK) return;
    if (result == LZMA_BUF_ERROR) throw std::runtime_error(m_name + " ends too early");
    if (result == LZMA_MEM_ERROR || result == LZMA_MEMLIMIT_ERROR) {
      throw std::runtime_error(m_name + " needs too much memory");
    }
    throw std::runtime_error(m_name + " is damaged");
  }

  std::string m_name;
  ByteSink m_sink;
  int64_t m_sizeLimit;
  lzma_stream m_stream = LZMA_STREAM_INIT;
  std::string m_block = std::string(kBlockSize, '\0');
  bool m_ended = false;
};

/// The default preset, with a dictionary no larger than the data: both sides allocate all of it.
lzma_options_lzma OptionsFor(size_t length) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  while (options.dict_size / 2 >= std::max<size_t>(length, LZMA_DICT_SIZE_MIN)) options.dict_size /= 2;
  return options;
}

}  // namespace

std::string LzmaCompress(std::string_view bytes) {
  std::string packed;
  Coder coder(
      "The LZMA encoder", [&](std::string_view block) { packed += block; }, kNoSizeLimit);
  coder.BeginEncoding(OptionsFor(bytes.size()));
  coder.Add(bytes);
  coder.Finish();
  // The encoder writes "unknown" where the length belongs.
  const uint64_t length = bytes.size();
  // The lowest byte goes first: a length of 300 is stored as 44, 1 and six zeros. The encoder
  // writes its header even for empty input, so these places exist.
  for (size_t i = 0; i < sizeof length; ++i)
    packed[kLengthOffset + i] = static_cast<char>(length >> (i * CHAR_BIT));
  return packed;
}

std::string LzmaDecompress(std::string_view packed, int64_t sizeLimit) {
  std::string bytes;
  Coder coder(
      "The LZMA data", [&](std::string_view block) { bytes += block; }, sizeLimit);
  coder.BeginDecoding();
  coder.Add(packed);
  coder.Finish();
  return bytes;
}

void LzmaDecompressFile(const std::string& path, const ByteSink& sink, int64_t sizeLimit) {
  Coder coder(path, sink, sizeLimit);
  coder.BeginDecoding();
  File::OpenToRead(path).ReadBlocks([&](std::string_view block) { coder.Add(block); });
  // Needed even after the last block: it delivers the remaining output and notices a file that
  // stops midway.
  coder.Finish();
}

}  // namespace engine::io
