#pragma once
// What the Windows layer uses of the settings store (Elements/Prefs), which sits above it: the
// loggers read their levels from it and the INI calls keep their values in it. The store fills
// these entries when its library starts; an entry left empty means there is no store: loggers
// keep their built-in levels, INI reads give their default and INI writes fail.
#include <cstdint>

namespace Kestrel {

struct PrefsLinks {
  // An integer of the shared store (defaults allowed), or def when it has none.
  int (*ReadInt)(char const* section, char const* key, int def) = nullptr;
  // The INI store: the shared store with "defaults.plist" of the working folder as its defaults.
  // Get copies at most length - 1 characters and a terminator, and sets length to the value's
  // full length (the default's when the key is found nowhere). Set returns false on failure.
  void (*IniGet)(char const* section, char const* key, char* buffer, uint32_t& length,
                 char const* defaultText) = nullptr;
  bool (*IniSet)(char const* section, char const* key, char const* value) = nullptr;
};

// Constant-initialised: empty from the start, whatever order the libraries start in.
extern constinit PrefsLinks gPrefsLinks;
// The folder that fills every entry of the table.
inline constexpr const char* kPrefsLinksFolder = "Elements";

}  // namespace Kestrel
