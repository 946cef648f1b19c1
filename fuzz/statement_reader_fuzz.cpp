// libFuzzer target: the top-level script reader over any bytes. A release assertion is the
// reader refusing bad data (expected); anything else (crash, sanitizer report) is a fault.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Debug.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (CLexer::InitTokens(), true);
  (void)ready;
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
  if (stream == nullptr) return 0;
  CVXParser parser(new CLexer(stream, "fuzz.txt"));
  try {
    parser.Parse();
  } catch (const CReleaseAssertion&) {
  }
  return 0;
}
