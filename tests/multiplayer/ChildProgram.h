#pragma once
// A program run as a child with its standard input and output on pipes and its errors in a file:
// the lobby's programs as players run them, driven line by line.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace lobbytest {

// A program with its standard input and output on pipes; its errors go to a file.
class Program {
 public:
  Program(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const std::string& errors) {
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The given variables replace those of the same name.
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) {
      const std::string variable = *e;
      const std::string name = variable.substr(0, variable.find('=') + 1);
      bool replaced = false;
      for (const std::string& given : environment) replaced |= given.rfind(name, 0) == 0;
      if (!replaced) env.push_back(variable);
    }
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    in = input[1];
    out = output[0];
  }
  ~Program() {
    if (in >= 0) ::close(in);
    if (pid > 0 && !waited) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (out >= 0) ::close(out);
  }

  void say(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t sent = 0; sent < text.size();) {
      const ssize_t done = ::write(in, text.data() + sent, text.size() - sent);
      if (done <= 0) return;
      sent += static_cast<size_t>(done);
    }
  }
  // The next line of its output within 20 seconds, or "" at its end.
  std::string line() {
    for (;;) {
      const size_t end = buffer.find('\n');
      if (end != std::string::npos) {
        std::string first = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        seen.push_back(first);
        return first;
      }
      pollfd waiting{out, POLLIN, 0};
      if (::poll(&waiting, 1, 20000) <= 0) return "";
      char bytes[4096];
      const ssize_t got = ::read(out, bytes, sizeof bytes);
      if (got <= 0) return "";
      buffer.append(bytes, static_cast<size_t>(got));
    }
  }
  // Reads lines until one is the text; whether it came.
  bool expect(const std::string& text) {
    for (std::string next = line(); !next.empty(); next = line())
      if (next == text) return true;
    return false;
  }
  // Reads lines until one starts with the text; that line, or "".
  std::string until(const std::string& start) {
    for (std::string next = line(); !next.empty(); next = line())
      if (next.rfind(start, 0) == 0) return next;
    return "";
  }
  // The lines of its "games" answer.
  std::vector<std::string> games() {
    say("games");
    std::vector<std::string> lines;
    for (std::string next = until("game"); !next.empty() && next != "games end"; next = line())
      lines.push_back(next);
    return lines;
  }
  void endInput() {
    ::close(in);
    in = -1;
  }
  int wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    waited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void signal(int number) { ::kill(pid, number); }

  pid_t pid = -1;
  std::vector<std::string> seen;

 private:
  int in = -1;
  int out = -1;
  bool waited = false;
  std::string buffer;
};

}  // namespace lobbytest
