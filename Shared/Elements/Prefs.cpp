// The settings store: the user's values over the shipped defaults.
#include "Elements/Prefs.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/MacRoman.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/PreferenceDomain.h"
#include "WindowsCompat/PrefsLinks.h"

namespace Kestrel {

namespace {

constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

constexpr char kDefaultsFile[] = "defaults.plist";

// Copies text as C text into buffer (at most length - 1 characters and a terminator).
void copyOut(std::string const& text, char* buffer, uint32_t length) {
  if (!buffer || length == 0) return;
  size_t const n = text.size() < length - 1 ? text.size() : length - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

uint32_t clampedLength(size_t n) { return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n); }

// The text under key in a section's dictionary, as 8-bit text.
bool lookUp(plist_t sectionDictionary, std::string const& key, std::string& text) {
  if (!sectionDictionary || plist_get_node_type(sectionDictionary) != PLIST_DICT) return false;
  plist_t value = plist_dict_get_item(sectionDictionary, key.c_str());
  if (!value || plist_get_node_type(value) != PLIST_STRING) return false;
  uint64_t size = 0;
  char const* utf8 = plist_get_string_ptr(value, &size);
  text = utf8ToMacRoman(std::string(utf8 ? utf8 : "", utf8 ? size : 0));
  return true;
}

plist_t loadDefaults(char const* path) {
  if (!path) return nullptr;
  plist_t root = PreferenceDomain::readPropertyList(path);
  if (root && plist_get_node_type(root) != PLIST_DICT) {
    plist_free(root);
    root = nullptr;
  }
  return root;
}

int readInt(char const* section, char const* key, int def) {
  int value = def;
  sharedPrefs().get(section, key, value, def, true);
  return value;
}

// The INI functions read the shipped defaults from the working folder (the data folder).
Prefs& iniPrefs() {
  static std::once_flag reloaded;
  Prefs& prefs = sharedPrefs();
  std::call_once(reloaded, [&prefs] { prefs.setDefaultsFilename("defaults.plist"); });
  return prefs;
}

void iniGet(char const* section, char const* key, char* buffer, uint32_t& length,
            char const* defaultText) {
  iniPrefs().get(section, key, buffer, length, defaultText, true);
}

bool iniSet(char const* section, char const* key, char const* value) {
  return iniPrefs().set(section, key, value);
}

// The Windows layer below reaches the store through its entry points, filled as this library
// starts.
[[maybe_unused]] bool const gLinked = [] {
  gPrefsLinks.ReadInt = readInt;
  gPrefsLinks.IniGet = iniGet;
  gPrefsLinks.IniSet = iniSet;
  return true;
}();

}  // namespace

Prefs* myPrefs = nullptr;

Prefs& sharedPrefs() {
  static std::mutex creation;
  std::lock_guard<std::mutex> guard(creation);
  if (!myPrefs) myPrefs = new Prefs();
  return *myPrefs;
}

Prefs::Prefs() : mDomain(PreferenceDomain::application()), mDefaultsProfile(nullptr) {
  setDefaultsFilename((std::string(resourcesPath()) + kDefaultsFile).c_str());
}

Prefs::Prefs(std::string const& defaultsFile, PreferenceDomain& userDomain)
    : mDomain(userDomain), mDefaultsProfile(nullptr) {
  setDefaultsFilename(defaultsFile.c_str());
}

Prefs::~Prefs() {
  if (mDefaultsProfile) plist_free(mDefaultsProfile);
}

void Prefs::setDefaultsFilename(char const* path) {
  if (mDefaultsProfile) plist_free(mDefaultsProfile);
  mDefaultsProfile = loadDefaults(path);
}

bool Prefs::get(char const* section, char const* key, char* buffer, uint32_t& length,
                char const* defaultText, bool useDefaults) {
  std::string const sectionName = macRomanToUTF8(section);
  std::string const keyName = macRomanToUTF8(key);
  std::string text;
  try {
    if (section && key) {
      plist_t user = mDomain.copyValue(sectionName);
      bool const found = lookUp(user, keyName, text);
      if (user) plist_free(user);
      if (found) {
        copyOut(text, buffer, length);
        length = clampedLength(text.size());
        return false;
      }
      plist_t defaults =
          mDefaultsProfile ? plist_dict_get_item(mDefaultsProfile, sectionName.c_str()) : nullptr;
      if (useDefaults && lookUp(defaults, keyName, text)) {
        copyOut(text, buffer, length);
        length = clampedLength(text.size());
        return true;
      }
    }
    throw RegException();
  } catch (RegException const& missing) {
    if (gLog.warnEnabled()) gLog.message("WARNING", missing);
  }
  if (defaultText) {
    copyOut(defaultText, buffer, length);
    length = clampedLength(std::strlen(defaultText));
  }
  return true;
}

bool Prefs::get(char const* section, char const* key, int& value, int defaultValue,
                bool useDefaults) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%d", defaultValue);
  uint32_t length = sizeof buffer;
  bool const result = get(section, key, buffer, length, nullptr, useDefaults);
  // Parsed as atoi does, but a number that does not fit an int is refused.
  errno = 0;
  long const number = std::strtol(buffer, nullptr, 10);
  if (errno == ERANGE || number < INT_MIN || number > INT_MAX) {
    gLog.warn("%s/%s: not a number an int holds; the default is used", section ? section : "",
              key ? key : "");
    value = defaultValue;
    return true;
  }
  value = static_cast<int>(number);
  return result;
}

bool Prefs::get(char const* section, char const* key, float& value, float defaultValue,
                bool useDefaults) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(defaultValue));
  uint32_t length = sizeof buffer;
  bool const result = get(section, key, buffer, length, nullptr, useDefaults);
  // Parsed as atof does, but infinities, not-a-number and values beyond a float are refused.
  double const number = std::strtod(buffer, nullptr);
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
    gLog.warn("%s/%s: not a number a float holds; the default is used", section ? section : "",
              key ? key : "");
    value = defaultValue;
    return true;
  }
  value = static_cast<float>(number);
  return result;
}

bool Prefs::get(char const* section, char const* key, std::string& value,
                std::string const& defaultValue, bool useDefaults) {
  char buffer[500];
  buffer[0] = '\0';
  uint32_t length = sizeof buffer;
  bool const result = get(section, key, buffer, length, defaultValue.c_str(), useDefaults);
  value = buffer;
  return result;
}

bool Prefs::set(char const* section, char const* key, char const* value) {
  try {
    if (!section || !key || !value) {
      throw osExcept("missing section, key or value", 0, __FILE__, __LINE__);
    }
    std::string const sectionName = macRomanToUTF8(section);
    plist_t dictionary = mDomain.copyValue(sectionName);
    if (dictionary && plist_get_node_type(dictionary) != PLIST_DICT) {
      plist_free(dictionary);
      dictionary = nullptr;
    }
    if (!dictionary) dictionary = plist_new_dict();
    if (!dictionary) throw osExcept("create target dictionary", 0, __FILE__, __LINE__);
    plist_dict_set_item(dictionary, macRomanToUTF8(key).c_str(),
                        plist_new_string(macRomanToUTF8(value).c_str()));
    mDomain.setValue(sectionName, dictionary);
    if (!mDomain.synchronize()) throw osExcept("write the preferences", 0, __FILE__, __LINE__);
    return true;
  } catch (osExcept const& failure) {
    if (gLog.errorEnabled()) gLog.message("ERROR", failure);
  }
  return false;
}

}  // namespace Kestrel
