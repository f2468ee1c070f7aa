#pragma once

#include "engine/animation/skeleton/attachment.h"

namespace engine {

/// Attachments by slot index and name.
class SkeletonSkin : public Object {
 public:
  struct Entry {
    std::string name;
    Ref<Attachment> attachment;
  };

  explicit SkeletonSkin(std::string name) { SetName(std::move(name)); }

  /// In the order in which they were added.
  std::span<const Entry> EntriesOf(int slot) const;

  Ref<Attachment> GetAttachment(int slot, std::string_view name) const;
  void SetAttachment(int slot, const std::string& name, Ref<Attachment> attachment);

  /// Takes the other's attachments, themselves and not clones, in place of any with the same slot and name.
  void AddAll(const SkeletonSkin& other);

 private:
  std::vector<std::vector<Entry>> m_slots;
};

}  // namespace engine
