#pragma once

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace playpen {

/// The idle buffers of all `BetterList<T>`, by exact length.
template <class T>
class BufferPool {
 public:
  /// Idle buffers whose length is not a power of two are dropped after this many frames.
  static constexpr int collectCondition = 12000;

  struct Buffer {
    std::unique_ptr<T[]> slots;
    int length = 0;
  };

  /// The shortest idle buffer of at least `minLength`, or else a new one of `desiredLength`.
  Buffer TakeAtLeast(int minLength, int desiredLength) {
    CleanOldBuffer();
    const auto stocked = std::find_if(FirstNodeFrom(minLength), m_nodes.end(),
                                      [](const BufferPoolNode& node) { return !node.bufferPool.empty(); });
    return TakeExactly(stocked == m_nodes.end() ? desiredLength : stocked->bufferLength);
  }

  Buffer TakeExactly(int length) {
    auto& idle = GetCachedBufferPoolNode(length).bufferPool;
    if (idle.empty()) return {std::make_unique<T[]>(length), length};
    Buffer buffer{std::move(idle.front()), length};
    idle.erase(idle.begin());
    return buffer;
  }

  /// The buffer is not cleared.
  void RecycleBuffer(Buffer buffer) {
    if (buffer.slots) GetCachedBufferPoolNode(buffer.length).bufferPool.push_back(std::move(buffer.slots));
  }

  int CountIdle(int length) {
    const auto node = FirstNodeFrom(length);
    return node != m_nodes.end() && node->bufferLength == length ? static_cast<int>(node->bufferPool.size())
                                                                 : 0;
  }

 private:
  struct BufferPoolNode {
    int bufferLength = 0;
    int lastUsedFrame = 0;
    std::vector<std::unique_ptr<T[]>> bufferPool;
  };
  using BufferPoolNodeList = std::vector<BufferPoolNode>;

  auto FirstNodeFrom(int length) {
    return std::partition_point(m_nodes.begin(), m_nodes.end(),
                                [&](const BufferPoolNode& node) { return node.bufferLength < length; });
  }

  BufferPoolNode& GetCachedBufferPoolNode(int length) {
    CleanOldBuffer();
    auto node = FirstNodeFrom(length);
    if (node == m_nodes.end() || node->bufferLength != length) node = m_nodes.insert(node, {length});
    node->lastUsedFrame = engine::Time::frameCount();
    return *node;
  }

  /// Looks at one node a frame, in turn.
  void CleanOldBuffer() {
    const int frame = engine::Time::frameCount();
    if (m_nodes.empty() || m_lastCleanFrame == frame) return;
    m_lastCleanFrame = frame;
    if (m_collectIndex >= m_nodes.size()) m_collectIndex = 0;
    BufferPoolNode& node = m_nodes[m_collectIndex++];
    if (std::has_single_bit(static_cast<unsigned>(node.bufferLength))) return;
    if (frame - node.lastUsedFrame < collectCondition) return;
    node.bufferPool.clear();
    node.lastUsedFrame = frame;
  }

  BufferPoolNodeList m_nodes;  ///< Ordered by length.
  int m_lastCleanFrame = 0;
  size_t m_collectIndex = 0;
};

}  // namespace playpen
