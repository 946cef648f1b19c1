#pragma once
// The settings store of the platform layer: named sections of named keys with text values.
// The user's values come first; "defaults.plist" beside the program supplies the rest.
#include <plist/plist.h>

#include <cstdint>
#include <exception>
#include <string>

namespace Kestrel {

class PreferenceDomain;

// Raised inside a read when a key is found nowhere, and caught there.
class RegException : public std::exception {
 public:
  char const* what() const noexcept override { return "Registry missing item"; }
};

class Prefs {
 public:
  // Defaults from "defaults.plist" in the program's folder; user values in the application's
  // preference domain.
  Prefs();
  // A store over the given files (tests, tools).
  Prefs(std::string const& defaultsFile, PreferenceDomain& userDomain);
  ~Prefs();
  Prefs(Prefs const&) = delete;
  Prefs& operator=(Prefs const&) = delete;

  // Replaces the defaults by the given property-list file (none when unreadable).
  void setDefaultsFilename(char const* path);

  // Each read returns false when the value came from the user's store, true otherwise.
  // Text: copies at most length - 1 characters and a terminator; length becomes the value's
  // full length. Found nowhere: the default is copied (a null default leaves both untouched).
  bool get(char const* section, char const* key, char* buffer, uint32_t& length,
           char const* defaultText, bool useDefaults);
  bool get(char const* section, char const* key, int& value, int defaultValue, bool useDefaults);
  bool get(char const* section, char const* key, float& value, float defaultValue,
           bool useDefaults);
  bool get(char const* section, char const* key, std::string& value,
           std::string const& defaultValue, bool useDefaults);

  // Writes one user value and saves the user's store at once; false when it failed.
  bool set(char const* section, char const* key, char const* value);

  // The loaded defaults dictionary (null when there is none).
  plist_t defaultsProfile() const { return mDefaultsProfile; }

 private:
  PreferenceDomain& mDomain;
  plist_t mDefaultsProfile;
};

// The shared store; whoever needs it first creates it.
extern Prefs* myPrefs;
Prefs& sharedPrefs();

}  // namespace Kestrel
