#pragma once

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace playpen {

/// A dictionary that keeps its pairs in the order of insertion and never replaces a value.
template <class K, class V>
class Map {
 public:
  /// Throws std::invalid_argument when the key is already present.
  void Put(K key, V value) {
    if (!m_positions.emplace(key, m_pairs.size()).second) {
      throw std::invalid_argument("An item with the same key has already been added.");
    }
    m_pairs.emplace_back(std::move(key), std::move(value));
  }

  /// The value, or a default one when the key is absent.
  V Get(const K& key) const {
    const V* value = Find(key);
    return value ? *value : V();
  }

  /// The stored value, or null; good until the map next changes.
  const V* Find(const K& key) const {
    const auto found = m_positions.find(key);
    return found == m_positions.end() ? nullptr : &m_pairs[found->second].second;
  }

  bool Remove(const K& key) {
    const auto found = m_positions.find(key);
    if (found == m_positions.end()) return false;
    const size_t position = found->second;
    m_positions.erase(found);
    m_pairs.erase(m_pairs.begin() + position);
    for (size_t later = position; later < m_pairs.size(); ++later) m_positions[m_pairs[later].first] = later;
    return true;
  }

  int GetSize() const { return static_cast<int>(m_pairs.size()); }

  std::vector<K> GetKeys() const {
    std::vector<K> keys;
    for (const auto& pair : m_pairs) keys.push_back(pair.first);
    return keys;
  }

  std::vector<V> GetValues() const {
    std::vector<V> values;
    for (const auto& pair : m_pairs) values.push_back(pair.second);
    return values;
  }

  auto begin() const { return m_pairs.begin(); }
  auto end() const { return m_pairs.end(); }

 private:
  std::vector<std::pair<K, V>> m_pairs;
  std::unordered_map<K, size_t> m_positions;
};

}  // namespace playpen
