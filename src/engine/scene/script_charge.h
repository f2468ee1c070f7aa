#pragma once

#include <cstddef>
#include <memory>

namespace engine {

/// What the host holds, outside their Lua values, for the scripts of one Lua environment: the pixels of the
/// textures and render targets, the lists of the meshes and the game objects that they had made. The script
/// module keeps one for each environment, and bounds it.
struct ScriptAccount : std::enable_shared_from_this<ScriptAccount> {
  std::size_t bytes = 0;
  std::size_t bound = static_cast<std::size_t>(-1);
  /// Called, with the bytes that a charge would bring the account to, when they would pass the bound while
  /// a script of the account runs. It throws, which refuses the memory.
  void (*refuse)(ScriptAccount& account, std::size_t wanted) = nullptr;
};

/// A part of the host's memory, charged while it lives to the account of the script that had it made. Only
/// the main thread runs scripts, so only there is anything charged.
class ScriptCharge {
 public:
  ScriptCharge() = default;
  explicit ScriptCharge(std::size_t bytes) { Set(bytes); }
  ~ScriptCharge();
  /// A copy is a part of its own, charged to whoever makes it.
  ScriptCharge(const ScriptCharge& other) : ScriptCharge(other.m_bytes) {}
  ScriptCharge& operator=(const ScriptCharge& other) {
    Set(other.m_bytes);
    return *this;
  }

  /// The first bytes go to the account of the script that runs now, if one does and no load is under way;
  /// later changes to the same account. Throws, and charges nothing, past the bound of that script's account.
  void Set(std::size_t bytes);
  std::size_t bytes() const { return m_bytes; }

  /// For the script module: the account of the script that runs now, or null.
  static ScriptAccount*& Running();

  /// While one lives, nothing new is charged: what a load brings belongs to the content, whoever asked.
  class Uncharged {
   public:
    Uncharged();
    ~Uncharged();
    Uncharged(const Uncharged&) = delete;
    Uncharged& operator=(const Uncharged&) = delete;
  };

 private:
  std::shared_ptr<ScriptAccount> m_account;
  std::size_t m_bytes = 0;
};

}  // namespace engine
