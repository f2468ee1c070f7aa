#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "foundation/buffer_pool.h"

namespace playpen {

/// A growable list whose buffers come from, and go back to, the pool of its element type, so that lists
/// which are filled and released every frame do not allocate. Main thread only.
///
/// A list that is dropped without `Release` frees its buffer instead of pooling it.
template <class T>
class BetterList {
 public:
  /// Negative, zero or positive as `left` belongs before, with or after `right`.
  using CompareFunc = int (*)(const T& left, const T& right);

  BetterList() = default;
  BetterList(BetterList&& other) noexcept { *this = std::move(other); }
  BetterList& operator=(BetterList&& other) noexcept {
    m_buffer = std::exchange(other.m_buffer, {});
    m_size = std::exchange(other.m_size, 0);
    return *this;
  }

  int size() const { return m_size; }

  /// The whole buffer. The slots from `size()` on may hold old items.
  std::span<T> buffer() const { return {m_buffer.slots.get(), static_cast<size_t>(m_buffer.length)}; }

  /// A slot of the buffer, used or not.
  T& operator[](int index) const {
    if (index < 0 || index >= m_buffer.length)
      throw std::out_of_range("The index is outside the list's buffer");
    return m_buffer.slots[index];
  }

  T* begin() const { return m_buffer.slots.get(); }
  T* end() const { return begin() + m_size; }

  void Reserve(int capacity) {
    if (!m_buffer.slots || m_buffer.length < capacity) Grow(capacity);
  }

  /// Keeps the buffer.
  void Clear() { m_size = 0; }

  /// Gives the buffer back to the pool.
  void Release() {
    m_size = 0;
    pool().RecycleBuffer(std::exchange(m_buffer, {}));
  }

  void Add(T item) {
    if (m_size == m_buffer.length) Grow(1);
    m_buffer.slots[m_size++] = std::move(item);
  }

  /// An index outside the list appends.
  void Insert(int index, T item) {
    const bool inside = Holds(index);
    Add(std::move(item));
    if (inside) std::rotate(begin() + index, end() - 1, end());
  }

  void AddRange(std::span<const T> collection, int rangeCount) {
    InsertRange(m_size, 0, collection, rangeCount);
  }

  void InsertRange(int index, std::span<const T> collection, int rangeCount) {
    InsertRange(index, 0, collection, rangeCount);
  }

  /// Inserts up to `rangeCount` items of the collection, from `collectionStartIndex` on. Neither index may
  /// lie beyond `size()`.
  void InsertRange(int index, int collectionStartIndex, std::span<const T> collection, int rangeCount) {
    if (!collection.data()) return;
    if (std::min(index, collectionStartIndex) < 0 || std::max(index, collectionStartIndex) > m_size) {
      throw std::out_of_range("The index is beyond the list's size");
    }
    const int count = std::min(static_cast<int>(collection.size()), rangeCount);
    if (count <= 0) return;
    if (collectionStartIndex + count > std::ssize(collection)) {
      throw std::invalid_argument("The range ends beyond the collection");
    }
    // The old buffer stays whole until the copy is made, as the collection may be this very list.
    Buffer old;
    if (m_size + count > m_buffer.length) old = CopyInto(TakeLarger(m_size + count));
    std::copy_n(collection.begin() + collectionStartIndex, count, end());
    m_size += count;
    std::rotate(begin() + index, end() - count, end());
    pool().RecycleBuffer(std::move(old));
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  /// -1 when absent.
  int IndexOf(const T& item) const {
    const T* found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }

  bool Remove(const T& item) {
    const int index = IndexOf(item);
    RemoveAt(index);
    return index >= 0;
  }

  /// An index outside the list does nothing.
  void RemoveAt(int index) {
    if (!Holds(index)) return;
    std::move(begin() + index + 1, end(), begin() + index);
    m_buffer.slots[--m_size] = T();
  }

  /// Takes the last item; a default one when the list is empty.
  T Pop() { return m_size == 0 ? T() : std::exchange(m_buffer.slots[--m_size], T()); }

  /// Trims, and answers the list's own buffer.
  std::span<T> ToArray() {
    Trim();
    return buffer();
  }

  /// Moves to a buffer of exactly the list's size.
  void Trim() {
    if (m_size == 0) {
      Release();
    } else if (m_size < m_buffer.length) {
      pool().RecycleBuffer(CopyInto(pool().TakeExactly(m_size)));
    }
  }

  /// Stable, in place and without allocating; quick for a list that is nearly in order.
  template <class Compare = CompareFunc>
  void Sort(Compare comparer) {
    for (T* next = begin(); next != end(); ++next) {
      for (T* item = next; item != begin() && comparer(item[-1], item[0]) > 0; --item)
        std::swap(item[-1], item[0]);
    }
  }

 private:
  using Buffer = typename BufferPool<T>::Buffer;

  static constexpr int kSmallestBuffer = 32;

  static BufferPool<T>& pool() { return engine::Slot<BufferPool<T>>(); }
  bool Holds(int index) const { return index >= 0 && index < m_size; }

  Buffer TakeLarger(int min) const {
    const int minLength = std::max({m_buffer.length + 1, kSmallestBuffer, min});
    int desired = std::max(2 * m_buffer.length, kSmallestBuffer);
    if (desired < min) desired = min / kSmallestBuffer * 2 * kSmallestBuffer;
    return pool().TakeAtLeast(minLength, desired);
  }

  /// Answers the buffer that was in use.
  Buffer CopyInto(Buffer next) {
    std::copy(begin(), end(), next.slots.get());
    return std::exchange(m_buffer, std::move(next));
  }

  void Grow(int min) { pool().RecycleBuffer(CopyInto(TakeLarger(min))); }

  Buffer m_buffer;
  int m_size = 0;
};

}  // namespace playpen
