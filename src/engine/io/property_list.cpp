/*
 * Turns a property list into a PlistValue tree that owns all its data. ParsePropertyList lets
 * libplist build its own node tree, and Convert copies that tree recursively, with Array and
 * Dictionary calling back into it one level deeper. The libplist tree is freed on return, also
 * when the conversion throws.
 */
#include "engine/io/property_list.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace engine::io {
namespace {

// The root is at depth 0, so a value at depth 256 is still accepted and one at 257 throws. This
// bounds the recursion, and with it the stack.
constexpr int kDepthLimit = 256;
/// Property lists count their dates from the first day of 2001.
constexpr double kDateEpoch = 978'307'200;
constexpr double kMicrosecond = 1e-6;

/// Owns something that libplist allocated for its caller.
using Allocation = std::unique_ptr<void, decltype(&std::free)>;

PlistValue Convert(plist_t node, int depth);

// Adapts the libplist getters that answer through a pointer; T follows from the getter's
// signature.
template <class T>
T Scalar(plist_t node, void (*get)(plist_t, T*)) {
  T value{};
  get(node, &value);
  return value;
}

std::string Bytes(plist_t node, const char* (*get)(plist_t, uint64_t*)) {
  uint64_t length = 0;
  const char* bytes = get(node, &length);
  // The bytes belong to the node, so they are copied. Using the length keeps zero bytes inside the
  // data.
  return {bytes, bytes + length};
}

double Date(plist_t node) {
  int32_t seconds = 0;
  int32_t microseconds = 0;
  plist_get_date_val(node, &seconds, &microseconds);
  // For 86400 seconds and 500000 microseconds this gives 978307200 + 86400 + 0.5 = 978393600.5.
  return kDateEpoch + seconds + microseconds * kMicrosecond;
}

PlistValue::Array Array(plist_t node, int depth) {
  PlistValue::Array items;
  const uint32_t count = plist_array_get_size(node);
  for (uint32_t i = 0; i < count; ++i) items.push_back(Convert(plist_array_get_item(node, i), depth + 1));
  return items;
}

PlistValue::Dictionary Dictionary(plist_t node, int depth) {
  PlistValue::Dictionary entries;
  // Creating an iterator has the same shape as reading a scalar, so Scalar serves here too; the
  // caller must free the result.
  const Allocation cursor(Scalar(node, plist_dict_new_iter), std::free);
  while (true) {
    char* key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(node, cursor.get(), &key, &item);
    // Each key is allocated for the caller, while the item still belongs to the dictionary. The
    // owner frees the key even if Convert throws.
    const Allocation keyOwner(key, std::free);
    if (!key || !item) return entries;
    entries.emplace_back(key, Convert(item, depth + 1));
  }
}

PlistValue Convert(plist_t node, int depth) {
  if (depth > kDepthLimit) throw std::runtime_error("The property list is nested too deeply");
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
      return {Scalar(node, plist_get_bool_val) != 0};
    case PLIST_UINT:
      return {static_cast<int64_t>(Scalar(node, plist_get_uint_val))};
    case PLIST_UID:
      return {static_cast<int64_t>(Scalar(node, plist_get_uid_val))};
    case PLIST_REAL:
      return {Scalar(node, plist_get_real_val)};
    case PLIST_DATE:
      return {Date(node)};
    case PLIST_STRING:
      return {Bytes(node, plist_get_string_ptr)};
    case PLIST_DATA:
      return {Bytes(node, plist_get_data_ptr)};
    case PLIST_ARRAY:
      return {Array(node, depth)};
    case PLIST_DICT:
      return {Dictionary(node, depth)};
    default:
      throw std::runtime_error("The property list holds a value of an unknown kind");
  }
}

}  // namespace

PlistValue ParsePropertyList(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), bytes.size(), &root);
  // The root stays null when parsing fails, so it is tested instead of a result code.
  if (!root) throw std::runtime_error("Not a property list");
  const std::unique_ptr<void, decltype(&plist_free)> owner(root, plist_free);
  return Convert(root, 0);
}

}  // namespace engine::io
