#pragma once

// The headless game as a child process that the test talks to a line at a time, and can kill
// whenever it likes.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crosstap::testing {

class Child {
 public:
  /// Starts build/crosstap-drive with `arguments`; its log goes to `logFile`.
  Child(const std::vector<std::string>& arguments, const std::string& logFile) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec, so that a second child does not hold the first one's input open.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toChild[0], 0);
      ::dup2(fromChild[1], 1);
      const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log >= 0) ::dup2(log, 2);
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
      const std::string program = std::string(CROSSTAP_BINARY_DIR) + "/crosstap-drive";
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = ::fdopen(toChild[1], "w");
    out_ = ::fdopen(fromChild[0], "r");
  }
  ~Child() {
    if (in_ != nullptr) std::fclose(in_);
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ != nullptr) std::fclose(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0 && in_ != nullptr && out_ != nullptr; }

  void send(const std::string& command) {
    std::fputs((command + "\n").c_str(), in_);
    std::fflush(in_);
  }
  /// The next answer as it was written; nothing when the child has gone.
  std::optional<std::string> readLine() {
    std::string line;
    for (int c; (c = std::fgetc(out_)) != EOF;) {
      if (c == '\n') return line;
      line += static_cast<char>(c);
    }
    return std::nullopt;
  }
  /// The next answer; nothing when the child has gone.
  std::optional<nlohmann::json> read() {
    const auto line = readLine();
    if (!line) return std::nullopt;
    return nlohmann::json::parse(*line);
  }
  std::optional<nlohmann::json> ask(const std::string& command) {
    send(command);
    return read();
  }

  /// Stops the child where it is, as a debugger or a phone that puts it aside would.
  void stop() { ::kill(pid_, SIGSTOP); }
  void resume() { ::kill(pid_, SIGCONT); }

  /// Kills the child without warning and waits for it.
  void kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    reaped_ = true;
  }
  /// Closes its input and waits for it to end; returns its exit code.
  int finish() {
    std::fclose(in_);
    in_ = nullptr;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace crosstap::testing
