#pragma once

// Stored keys: the save's backend interface, an in-memory backend, and the per-frame cache the
// game reads and writes keys through.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace crosstap {

/// A stored value: an integer or a float. Anything else that a damaged or foreign save holds is
/// read as missing.
using StoredValue = std::variant<std::int64_t, double>;

/// Where stored keys live between launches.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  virtual std::map<std::string, StoredValue> loadAll() = 0;
  /// Writes all of `changes` together, or none of them, and ends the frame. Returns false when
  /// nothing was written: the save was busy or failed, or another copy of the game wrote to it
  /// since this one last looked, which the next `beginFrame()` then brings.
  virtual bool commit(const std::vector<std::pair<std::string, StoredValue>>& changes) = 0;
  /// Starts a frame: until its commit or `endFrame()` no other copy of the game writes to the
  /// store. Returns everything stored when another copy has written since this one last looked;
  /// nothing when none has.
  virtual std::optional<std::map<std::string, StoredValue>> beginFrame() { return std::nullopt; }
  /// Ends a frame that wrote nothing.
  virtual void endFrame() {}
};

/// A backend that keeps nothing, for tests and for a data folder that cannot be written.
class MemoryStore final : public StoreBackend {
 public:
  std::map<std::string, StoredValue> loadAll() override { return values; }
  bool commit(const std::vector<std::pair<std::string, StoredValue>>& changes) override {
    for (const auto& [key, value] : changes) values[key] = value;
    return true;
  }
  std::map<std::string, StoredValue> values;
};

/// The game's stored keys. Reads come from memory; what one frame writes is committed together
/// at the end of that frame. A value of the wrong type reads as the default.
///
/// A write stays pending until a commit takes it: a refused commit leaves it for the next frame,
/// which commits it with its own writes, the newest value of a key winning. A count and a best
/// are kept as what this copy added and the least it may be, so that when another copy of the
/// game stored meanwhile, they count on from what that copy stored instead of writing over it.
class Prefs {
 public:
  explicit Prefs(StoreBackend& backend) : backend_(&backend), values_(backend.loadAll()) {}

  [[nodiscard]] int getInt(const std::string& key, int fallback = 0) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    return v != nullptr ? static_cast<int>(*v) : fallback;
  }
  [[nodiscard]] float getFloat(const std::string& key, float fallback = 0) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<double>(&it->second);
    return v != nullptr ? static_cast<float>(*v) : fallback;
  }
  [[nodiscard]] bool has(const std::string& key) const { return values_.contains(key); }

  void setInt(const std::string& key, int value) { set(key, std::int64_t{value}); }
  void setFloat(const std::string& key, float value) { set(key, static_cast<double>(value)); }

  /// Adds `amount` to an integer key, counting on from whatever the save holds when it is
  /// committed: a game count that two copies of the game both add to keeps both games.
  void addInt(const std::string& key, int amount) {
    Pending& pending = pendingFor(key);
    pending.added += amount;
    if (pending.atLeast) *pending.atLeast += amount;
    pending.value = stored(values_, key) + amount;
    values_[key] = pending.value;
  }
  /// Raises an integer key to `value` when it holds less, and keeps it at least that whatever
  /// another copy of the game stored meanwhile: a best score is never written down.
  void raiseInt(const std::string& key, int value) {
    if (stored(values_, key) >= value) return;
    Pending& pending = pendingFor(key);
    pending.atLeast = std::max<std::int64_t>(pending.atLeast.value_or(value), value);
    pending.value = std::int64_t{value};
    values_[key] = pending.value;
  }

  /// Starts a frame, taking up what another copy of the game on the same save stored meanwhile,
  /// so that this frame counts on from its games and best score instead of writing over them.
  /// What this copy has not yet saved is newer than the save: it stays, and its counts count on
  /// from the other copy's.
  void beginFrame() {
    auto fresh = backend_->beginFrame();
    if (!fresh) return;
    values_ = std::move(*fresh);
    for (auto& [key, pending] : pending_) {
      if (pending.counted) {
        std::int64_t value = stored(values_, key) + pending.added;
        if (pending.atLeast) value = std::max(value, *pending.atLeast);
        pending.value = value;
      }
      values_[key] = pending.value;
    }
  }

  /// Commits every write not yet saved. Returns false when the backend refused them: they stay
  /// pending, and the next frame's commit takes them with its own.
  bool commitFrame() {
    if (pending_.empty()) {
      backend_->endFrame();
      return true;
    }
    std::vector<std::pair<std::string, StoredValue>> changes;
    changes.reserve(pending_.size());
    for (const auto& [key, pending] : pending_) changes.emplace_back(key, pending.value);
    if (!backend_->commit(changes)) return false;
    pending_.clear();
    return true;
  }

  [[nodiscard]] const std::map<std::string, StoredValue>& all() const { return values_; }

 private:
  /// A write not yet saved. A plain write holds its value; a counted one is worked out again
  /// from the save's value each time another copy's values are taken up.
  struct Pending {
    StoredValue value;
    bool counted = false;
    std::int64_t added = 0;               // what this copy added
    std::optional<std::int64_t> atLeast;  // the least that this copy raised it to
  };

  /// An integer key as a count: missing or of the wrong type, it is 0.
  static std::int64_t stored(const std::map<std::string, StoredValue>& values,
                             const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return 0;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    return v != nullptr ? *v : 0;
  }

  /// The key's pending write; a new one counts on from the save, while a plain write that is
  /// still pending is newer than anything stored and is simply changed.
  Pending& pendingFor(const std::string& key) {
    auto [it, created] = pending_.try_emplace(key);
    if (created) it->second.counted = true;
    return it->second;
  }

  void set(const std::string& key, StoredValue value) {
    values_[key] = value;
    pending_[key] = Pending{.value = value};
  }

  StoreBackend* backend_;
  std::map<std::string, StoredValue> values_;
  std::map<std::string, Pending> pending_;
};

}  // namespace crosstap
