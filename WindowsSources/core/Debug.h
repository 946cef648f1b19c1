#pragma once
// The release assertion, the two text logs and the silent debug logs.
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

// "history.txt": the in-game message history, one line per call, with the game date in front
// while a game runs. "savedebug.txt": the computer players' dumps, written as given. Both are
// opened in the data folder on first use and kept open; a log that cannot be opened is skipped
// (and tried again on the next call).
void history(const char* format, ...) __attribute__((format(printf, 1, 2)));
void superdebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Closes both logs; the next call opens them again.
void CloseLogs();

// Where the history's date prefix comes from: the game sets a function that answers true while
// its game has started and gives the current date's fields as stored (month and day from 0).
using HistoryDateSource = bool (*)(int* year, int* month, int* day);
void SetHistoryDateSource(HistoryDateSource source);

// Debug logs and the debug assertion: the calls stay in the code, but do nothing.
inline void mydebug(const char*, ...) {}
inline void netlog(const char*, ...) {}
inline void LogAI(const char*, ...) {}
inline void ASSERTMSG(int, const char*, ...) {}
