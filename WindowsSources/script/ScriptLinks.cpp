#include "script/ScriptLinks.h"

#include <cstdio>
#include <cstring>

CScriptLinks gScriptLinks;

void ReportAssertion(const char* expression, const char* file, unsigned line) {
  if (gScriptLinks.AssertFailed) {
    gScriptLinks.AssertFailed(expression, file, line);
    return;
  }
  const char* base = std::strrchr(file, '/');
  std::fprintf(stderr, "%s (%s:%u)\n", expression, base ? base + 1 : file, line);
}
