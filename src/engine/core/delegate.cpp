#include "engine/core/delegate.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
  std::shared_ptr<Handler> handler;
  WeakRef<Object> owner;
  Subscription subscription;

  bool IsAlive() const { return !owner.expired() && handler->IsAlive(); }
};

Subscription NextSubscription() {
  static std::uint64_t last = 0;
  return Subscription{++last};
}

}  // namespace

struct DelegateBase::List {
  std::vector<Entry> entries;
};

DelegateBase::DelegateBase() = default;
DelegateBase::DelegateBase(const DelegateBase&) = default;
DelegateBase::DelegateBase(DelegateBase&&) noexcept = default;
DelegateBase::~DelegateBase() = default;

DelegateBase& DelegateBase::operator=(DelegateBase other) noexcept {
  m_list.swap(other.m_list);
  return *this;
}

// A list is never changed in place, so a raise in progress and copies of the delegate keep theirs.
template <class Edit>
void DelegateBase::Change(Edit edit) {
  auto list = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
  std::erase_if(list->entries, [](const Entry& entry) { return !entry.IsAlive(); });
  edit(list->entries);
  m_list = std::move(list);
}

int DelegateBase::Count() const {
  return m_list ? static_cast<int>(std::ranges::count_if(m_list->entries, &Entry::IsAlive)) : 0;
}

Subscription DelegateBase::AddHandler(std::unique_ptr<Handler> handler, const Object* owner) {
  const Subscription subscription = NextSubscription();
  Change([&](auto& entries) { entries.push_back({std::move(handler), owner, subscription}); });
  return subscription;
}

void DelegateBase::AddNew(Handler* handler, const Object* owner) {
  AddHandler(std::unique_ptr<Handler>(handler), owner);
}

Subscription DelegateBase::Append(const DelegateBase& other) {
  if (!other.m_list) return Subscription::None;
  const Subscription subscription = NextSubscription();
  Change([&](auto& entries) {
    for (const Entry& entry : other.m_list->entries)
      entries.push_back({entry.handler, entry.owner, subscription});
  });
  return subscription;
}

void DelegateBase::Remove(Subscription subscription) {
  Change([&](auto& entries) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.subscription == subscription; });
  });
}

void DelegateBase::Remove(const Object* owner) {
  if (!owner) return;
  Change([&](auto& entries) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.owner.get() == owner; });
  });
}

void DelegateBase::RemoveHandler(const Handler& handler) {
  Change([&](auto& entries) {
    const auto latest = std::find_if(entries.rbegin(), entries.rend(),
                                     [&](const Entry& entry) { return entry.handler->Matches(handler); });
    if (latest != entries.rend()) entries.erase(std::next(latest).base());
  });
}

void DelegateBase::Clear() {
  m_list.reset();
}

void DelegateBase::Raise(void** arguments, void* result) const {
  const auto list = m_list;  // A subscriber may destroy this delegate.
  if (!list) return;
  for (const Entry& entry : list->entries) {
    const Ref<Object> keptAlive = entry.owner.Lock();
    if (entry.IsAlive()) entry.handler->Call(arguments, result);
  }
}

}  // namespace engine
