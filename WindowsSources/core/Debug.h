#pragma once
// The release assertion: the one fatal stop of the game logic on data it cannot accept.
#include <exception>

// Thrown by _AssertRelease. Holds the code -1 and the formatted message (at most 1,023
// characters), so the shell can log and show it before it ends the program.
class CReleaseAssertion : public std::exception {
 public:
  explicit CReleaseAssertion(const char* message);
  int Code() const { return -1; }
  const char* what() const noexcept override { return _message; }

 private:
  char _message[1024];
};

// Formats the message (bounded, never overruns) and throws CReleaseAssertion. Never returns.
[[noreturn]] void _AssertRelease(const char* format, ...) __attribute__((format(printf, 1, 2)));
