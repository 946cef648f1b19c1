// The release assertion, the text logs and the debug logs.
#include "core/Debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/File.h"

CReleaseAssertion::CReleaseAssertion(const char* message) {
  // The exception keeps its own copy, so a later assertion that reuses the static buffer cannot
  // change it. Going through "%s" leaves percent signs in the text alone.
  std::snprintf(_message, sizeof _message, "%s", message);
}

void _AssertRelease(const char* format, ...) {
  static char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  throw CReleaseAssertion(buffer);
}

namespace {

FILE* gHistoryLog = nullptr;
FILE* gSuperDebugLog = nullptr;
HistoryDateSource gHistoryDateSource = nullptr;

// The handle is taken by reference, so a successful open is kept for later calls and a failed one
// stays null.
FILE* OpenLog(FILE*& log, const char* name) {
  if (!log) log = fopen_fixed(name, "a");
  return log;
}

}  // namespace

void SetHistoryDateSource(HistoryDateSource source) { gHistoryDateSource = source; }

void history(const char* format, ...) {
  FILE* log = OpenLog(gHistoryLog, "history.txt");
  if (!log) return;
  int year, month, day;
  // The fields are filled only when the source answers true; otherwise the line goes out without a
  // date.
  if (gHistoryDateSource && gHistoryDateSource(&year, &month, &day))
    std::fprintf(log, "%d-%02d-%02d : ", year, month, day);
  va_list args;
  va_start(args, format);
  std::vfprintf(log, format, args);
  va_end(args);
  std::fputc('\n', log);
  std::fflush(log);
}

void superdebug(const char* format, ...) {
  FILE* log = OpenLog(gSuperDebugLog, "savedebug.txt");
  if (!log) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(log, format, args);
  va_end(args);
  std::fflush(log);
}

void CloseLogs() {
  // Nulling the handles themselves lets OpenLog reopen them, and its append mode keeps the earlier
  // text.
  for (FILE** log : {&gHistoryLog, &gSuperDebugLog}) {
    if (*log) std::fclose(*log);
    *log = nullptr;
  }
}
