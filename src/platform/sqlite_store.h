#pragma once

// The save on disk behind the stored keys, and how two copies of the game take turns on it.

#include <memory>
#include <string>

#include "engine/prefs.h"

namespace crosstap {

/// Stored keys in SQLite: the file `save.db`, table `prefs(key TEXT PRIMARY KEY, value)`, with a
/// write-ahead log and full sync, so a frame's writes survive a crash whole or not at all.
class SqliteStore final : public StoreBackend {
 public:
  /// Opens or creates the save in `dataDir`. A damaged file is kept under another name and a
  /// fresh one started, with `notice` saying so. Returns nullptr, with the reason in `error`,
  /// when the folder cannot be written.
  static std::unique_ptr<SqliteStore> open(const std::string& dataDir, std::string& notice,
                                           std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::map<std::string, StoredValue> loadAll() override;
  bool commit(const std::vector<std::pair<std::string, StoredValue>>& changes) override;
  /// A frame holds the save's write lock, so that two copies of the game on one save take turns
  /// frame by frame; what another copy wrote shows in the file's data version. A frame that
  /// could not have the lock in time goes on without it, and its commit is refused when another
  /// copy wrote in the meantime.
  std::optional<std::map<std::string, StoredValue>> beginFrame() override;
  void endFrame() override;

 private:
  struct Connection;
  explicit SqliteStore(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> db_;
};

}  // namespace crosstap
