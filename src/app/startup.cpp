// What a run sets up before its first frame: the log, the save (or play without saving) and
// the device facts.

#include "app/startup.h"

#include <cstdio>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/sqlite_store.h"

namespace crosstap {

// Sets up the log, the save and the device facts independently of one another, with fallbacks for
// a store that will not open and a language that is not known. setUpLog is for one call per
// process, because spdlog throws when a logger name is registered twice.
void setUpLog(bool verbose) {
  auto logger = spdlog::stderr_logger_st("crosstap");
  logger->set_pattern("%^%l%$: %v");
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::off);
  spdlog::set_default_logger(logger);
}

std::unique_ptr<StoreBackend> openStore(const std::string& dataDir) {
  std::string notice;
  std::string error;
  std::unique_ptr<StoreBackend> store = SqliteStore::open(dataDir, notice, error);
  if (!notice.empty()) std::fprintf(stderr, "crosstap: %s\n", notice.c_str());
  if (!store) {
    std::fprintf(stderr, "crosstap: %s; playing without saving\n", error.c_str());
    // The caller gets a usable store even when opening failed, so it needs no null check.
    store = std::make_unique<MemoryStore>();
  }
  return store;
}

DeviceInfo deviceFor(const Settings& settings, const std::string& systemLanguage) {
  DeviceInfo device;
  device.platform = settings.platform;
  // The language asked for wins, then the system's, and "en" stands in when the system's is empty.
  device.language = settings.language.value_or(systemLanguage.empty() ? "en" : systemLanguage);
  device.model = settings.deviceModel;
  device.networkReachable = !settings.offline;
  return device;
}

}  // namespace crosstap
