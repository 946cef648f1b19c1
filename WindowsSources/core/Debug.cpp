#include "core/Debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

CReleaseAssertion::CReleaseAssertion(const char* message) {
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
