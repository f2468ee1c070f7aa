#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A map from texts that keeps its entries in the order in which they were added, which for a field of a JSON
/// record is the order of the file. Adding or erasing moves the values, as in a vector.
template <class Value>
class OrderedMap {
 public:
  using key_type = std::string;
  using mapped_type = Value;
  using value_type = std::pair<std::string, Value>;

  auto begin() { return m_entries.begin(); }
  auto end() { return m_entries.end(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

  auto find(const std::string& key) { return begin() + PlaceOf(key); }
  auto find(const std::string& key) const { return begin() + PlaceOf(key); }
  bool contains(const std::string& key) const { return m_places.contains(key); }

  /// The value, or null.
  const Value* Find(const std::string& key) const { return contains(key) ? &find(key)->second : nullptr; }
  /// A copy of the value, or `Value{}`.
  Value Get(const std::string& key) const { return contains(key) ? find(key)->second : Value{}; }

  Value& operator[](const std::string& key) {
    const auto [place, isNew] = m_places.try_emplace(key, size());
    if (isNew) m_entries.emplace_back(key, Value{});
    return m_entries[place->second].second;
  }

  void erase(const std::string& key) {
    const std::size_t erased = PlaceOf(key);
    if (erased == size()) return;
    m_places.erase(key);
    m_entries.erase(begin() + erased);
    for (auto& [other, place] : m_places) place -= place > erased;
  }

  void clear() {
    m_entries.clear();
    m_places.clear();
  }

 private:
  std::size_t PlaceOf(const std::string& key) const {
    const auto found = m_places.find(key);
    return found == m_places.end() ? size() : found->second;
  }

  std::vector<value_type> m_entries;
  std::unordered_map<std::string, std::size_t> m_places;
};

}  // namespace engine
