#pragma once

// Stored keys: the save's backend interface, an in-memory backend, and the per-frame cache the
// game reads and writes keys through.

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
  /// nothing was written.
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

  /// Starts a frame, taking up what another copy of the game on the same save stored meanwhile,
  /// so that this frame counts on from its games and best score instead of writing over them.
  void beginFrame() {
    if (auto fresh = backend_->beginFrame()) {
      values_ = std::move(*fresh);
      for (const auto& [key, value] : pending_) values_[key] = value;
    }
  }

  /// Commits this frame's writes. Returns false when the backend refused them; they stay in memory.
  bool commitFrame() {
    if (pending_.empty()) {
      backend_->endFrame();
      return true;
    }
    std::vector<std::pair<std::string, StoredValue>> changes(pending_.begin(), pending_.end());
    pending_.clear();
    return backend_->commit(changes);
  }

  [[nodiscard]] const std::map<std::string, StoredValue>& all() const { return values_; }

 private:
  void set(const std::string& key, StoredValue value) {
    values_[key] = value;
    pending_[key] = value;
  }

  StoreBackend* backend_;
  std::map<std::string, StoredValue> values_;
  std::map<std::string, StoredValue> pending_;
};

}  // namespace crosstap
