/*
 * Keeps a script account's total in step with the charges made to it. Where the bound applies,
 * `refuse` is called before anything changes, so its throw leaves both counts as they were.
 */
#include "engine/scene/script_charge.h"

namespace engine {
namespace {

thread_local ScriptAccount* running = nullptr;
thread_local int uncharged = 0;

}  // namespace

ScriptAccount*& ScriptCharge::Running() {
  return running;
}

ScriptCharge::~ScriptCharge() {
  if (m_account) m_account->bytes -= m_bytes;
}

void ScriptCharge::Set(std::size_t bytes) {
  if (!m_account) {
    if (bytes == 0 || !running || uncharged > 0) return;
    const std::size_t wanted = running->bytes + bytes;
    if (wanted > running->bound && running->refuse) running->refuse(*running, wanted);
    m_account = running->shared_from_this();
  } else if (bytes > m_bytes && m_account.get() == running) {
    // With the account at 900 bytes, a charge that grows from 100 to 300 wants 1100.
    const std::size_t wanted = m_account->bytes - m_bytes + bytes;
    if (wanted > m_account->bound && m_account->refuse) m_account->refuse(*m_account, wanted);
  }
  m_account->bytes = m_account->bytes - m_bytes + bytes;
  m_bytes = bytes;
}

ScriptCharge::Uncharged::Uncharged() {
  ++uncharged;
}

ScriptCharge::Uncharged::~Uncharged() {
  --uncharged;
}

}  // namespace engine
