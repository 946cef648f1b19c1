// Named loggers, the platform assertion and its exception.
#include "WindowsCompat/Logging.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "WindowsCompat/PrefsLinks.h"

namespace Kestrel {

namespace {

constexpr size_t kMessageBufferSize = 4000;

// One write per line, so lines from several threads do not interleave.
void writeLine(std::string const& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string typeName(std::exception const& exception) {
  char const* mangled = typeid(exception).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  return name;
}

// The part of the full name that selects the level. A final dot among the last four
// characters is taken for a file extension and kept with the word before it.
std::string levelKey(std::string const& fullName) {
  size_t const dot = fullName.rfind('.');
  if (dot == std::string::npos) return fullName;
  if (dot + 4 >= fullName.size()) {
    size_t const before = dot == 0 ? std::string::npos : fullName.rfind('.', dot - 1);
    if (before == std::string::npos) return fullName;
    return fullName.substr(before + 1);
  }
  return fullName.substr(dot + 1);
}

}  // namespace

void Logging::setUpOnce() {
  if (mSetUp) return;
  // Set first: a preference read that fails during set-up logs through its own logger,
  // which must neither recurse into this one nor print.
  mSetUp = true;
  SetupEnabled();
}

void Logging::SetupEnabled() {
  mFullName = mName;
  if (mCategory) {
    mFullName += '.';
    mFullName += mCategory;
  }
  mKey = levelKey(mFullName);
  mDebug = mInfo = mWarning = mError = mFatal = false;

  int level = mLevel;
  if (gPrefsLinks.ReadInt) {
    level = gPrefsLinks.ReadInt("logging", "default", static_cast<int>(mLevel));
    level = gPrefsLinks.ReadInt("logging", mKey.c_str(), level);
  }

  // Read as unsigned: negative levels fall outside 1..5 and enable nothing.
  unsigned const l = static_cast<unsigned>(level);
  if (l < kDebug || l > kFatal) return;
  mDebug = l <= kDebug;
  mInfo = l <= kInfo;
  mWarning = l <= kWarning;
  mError = l <= kError;
  mFatal = true;
}

bool Logging::debugEnabled() {
  setUpOnce();
  return mDebug;
}
bool Logging::infoEnabled() {
  setUpOnce();
  return mInfo;
}
bool Logging::warnEnabled() {
  setUpOnce();
  return mWarning;
}
bool Logging::errorEnabled() {
  setUpOnce();
  return mError;
}
std::string const& Logging::key() {
  setUpOnce();
  return mKey;
}

#define KESTREL_LOG_REPORT(flag, levelName) \
  setUpOnce();                              \
  if (!(flag)) return;                      \
  va_list arguments;                        \
  va_start(arguments, format);              \
  message(levelName, format, arguments);    \
  va_end(arguments)

void Logging::debug(char const* format, ...) { KESTREL_LOG_REPORT(mDebug, "DEBUG"); }
void Logging::info(char const* format, ...) { KESTREL_LOG_REPORT(mInfo, "INFO"); }
void Logging::warn(char const* format, ...) { KESTREL_LOG_REPORT(mWarning, "WARNING"); }
void Logging::error(char const* format, ...) { KESTREL_LOG_REPORT(mError, "ERROR"); }

#undef KESTREL_LOG_REPORT

void Logging::message(char const* levelName, char const* format, va_list arguments) {
  char text[kMessageBufferSize];
  text[0] = '\0';
  if (format && std::vsnprintf(text, sizeof text, format, arguments) < 0) text[0] = '\0';
  std::string line = levelName ? levelName : "";
  line += " [";
  line += mKey;
  line += "] ";
  line += text;
  line += '\n';
  writeLine(line);
}

void Logging::message(char const* levelName, std::exception const& exception) {
  std::string line = levelName ? levelName : "";
  line += " [";
  line += mKey;
  line += "] ";
  line += typeName(exception);
  line += ':';
  line += exception.what();
  line += '\n';
  writeLine(line);
}

osExcept::osExcept(char const* text, unsigned long code, char const* file, int line)
    : mText(text ? text : ""), mCode(code), mFile(sourceFileBaseName(file)), mLine(line) {
  mWhat = mText + " (" + std::to_string(mCode) + ")";
  if (mFile) mWhat += " " + std::string(mFile) + ":" + std::to_string(mLine);
}

}  // namespace Kestrel

void KW_assert_failed(char const* expression, char const* file, int line) {
  static constinit Kestrel::Logging gAssertLog("Kestrel.platform.assert", nullptr,
                                               Kestrel::Logging::kError);
  char const* base = Kestrel::sourceFileBaseName(file);
  gAssertLog.error("%s (%s:%d)", expression ? expression : "", base ? base : "", line);
}
