/*
 * Keeps the attachments in one list per slot and finds them by a linear search for the name.
 * GetAttachment reads through EntriesOf, whose empty answer for an unknown slot spares it a bounds
 * check.
 */
#include "engine/animation/skeleton/skin.h"

namespace engine {

std::span<const SkeletonSkin::Entry> SkeletonSkin::EntriesOf(int slot) const {
  if (slot < 0 || slot >= std::ssize(m_slots)) return {};
  return m_slots[slot];
}

Ref<Attachment> SkeletonSkin::GetAttachment(int slot, std::string_view name) const {
  for (const Entry& entry : EntriesOf(slot)) {
    if (entry.name == name) return entry.attachment;
  }
  return nullptr;
}

void SkeletonSkin::SetAttachment(int slot, const std::string& name, Ref<Attachment> attachment) {
  // The table grows to reach the slot: slot 5 on an empty skin makes six lists.
  if (slot >= std::ssize(m_slots)) m_slots.resize(slot + 1);
  for (Entry& entry : m_slots.at(slot)) {
    if (entry.name != name) continue;
    entry.attachment = std::move(attachment);
    return;
  }
  m_slots[slot].push_back({name, std::move(attachment)});
}

void SkeletonSkin::AddAll(const SkeletonSkin& other) {
  for (int slot = 0; slot < std::ssize(other.m_slots); ++slot) {
    for (const Entry& entry : other.m_slots[slot]) SetAttachment(slot, entry.name, entry.attachment);
  }
}

}  // namespace engine
