#pragma once
// Named loggers of the platform layer, its assertion and its operating-system exception.
// A logger decides once, on first use, which of its reports print: the level comes from the
// preferences section "logging" (key "default", then the logger's own key), else the logger's
// built-in level. Lines go to the standard error stream as "LEVEL [key] text".
// A source file's logger:
//   static constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
//                                          Kestrel::Logging::kError);
#include <cstdarg>
#include <exception>
#include <string>

namespace Kestrel {

// The text after the last '/' of path, or the whole path when it has none.
constexpr char const* sourceFileBaseName(char const* path) {
  if (!path) return path;
  char const* base = path;
  for (char const* p = path; *p; ++p) {
    if (*p == '/') base = p + 1;
  }
  return base;
}

class Logging {
 public:
  // 0 prints nothing; 1 debug and above; 2 info and above; 3 warnings and above; 4 errors and
  // above; 5 only the fatal category. Any other value prints nothing.
  enum Level : int {
    kNothing = 0,
    kDebug = 1,
    kInfo = 2,
    kWarning = 3,
    kError = 4,
    kFatal = 5,
  };

  // Constant-initialised, so a file's static logger works before any other static starts.
  constexpr Logging(char const* name, char const* category, Level level)
      : mSetUp(false),
        mDebug(false),
        mInfo(false),
        mWarning(false),
        mError(false),
        mFatal(false),
        mName(name ? name : ""),
        mCategory(category),
        mLevel(level) {}

  void debug(char const* format, ...) __attribute__((format(printf, 2, 3)));
  void info(char const* format, ...) __attribute__((format(printf, 2, 3)));
  void warn(char const* format, ...) __attribute__((format(printf, 2, 3)));
  void error(char const* format, ...) __attribute__((format(printf, 2, 3)));

  // Writes one line; the text is cut to 3999 characters.
  void message(char const* levelName, char const* format, va_list arguments)
      __attribute__((format(printf, 3, 0)));
  // Writes "LEVEL [key] type:what" for a caught exception.
  void message(char const* levelName, std::exception const& exception);

  // Computes the key and the enabled flags from the preferences.
  void SetupEnabled();

  // Each makes sure the logger is set up first.
  bool debugEnabled();
  bool infoEnabled();
  bool warnEnabled();
  bool errorEnabled();
  std::string const& key();

 private:
  void setUpOnce();

  bool mSetUp;
  std::string mFullName;
  std::string mKey;
  bool mDebug;
  bool mInfo;
  bool mWarning;
  bool mError;
  bool mFatal;
  char const* mName;
  char const* mCategory;
  Level mLevel;
};

// An operating-system failure, raised and caught inside one operation.
// what(): "text (code)" or "text (code) file:line".
class osExcept : public std::exception {
 public:
  osExcept(char const* text, unsigned long code, char const* file = nullptr, int line = 0);
  char const* what() const noexcept override { return mWhat.c_str(); }

  std::string const& text() const { return mText; }
  unsigned long code() const { return mCode; }
  char const* file() const { return mFile; }
  int line() const { return mLine; }

 private:
  std::string mText;
  unsigned long mCode;
  char const* mFile;  // base name inside the caller's __FILE__ text
  int mLine;
  std::string mWhat;
};

}  // namespace Kestrel

// Logs "expression (file:line)" through the assertion logger and returns; the caller goes on.
void KW_assert_failed(char const* expression, char const* file, int line);

#define KW_assert(condition)                                            \
  do {                                                                  \
    if (!(condition)) KW_assert_failed(#condition, __FILE__, __LINE__); \
  } while (0)
