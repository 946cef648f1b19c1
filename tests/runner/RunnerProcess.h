// What the runner's tests share: running the runner program with its output kept, the folder
// the test program started in, and whole files read and written as bytes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace runner_test {

struct RunnerRun {
  int status = -1;
  std::string out;  // standard output and standard error, interleaved as written
};

// Runs the runner with the arguments (passed through the shell as written) to its end.
inline RunnerRun Runner(const std::string& arguments) {
  RunnerRun run;
  const std::string command = std::string("'") + VELTARA_RUNNER + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}

// The folder the test program started in: a game run in the test's own process moves into its
// data folder, which every test program beside this one shares.
inline const std::filesystem::path kStartFolder = std::filesystem::current_path();

// A file of that name in the starting folder.
inline std::string Path(const std::string& name) { return (kStartFolder / name).string(); }

// The file's bytes; empty when it cannot be read.
inline std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace runner_test
