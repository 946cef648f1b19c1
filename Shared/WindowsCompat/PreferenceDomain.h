#pragma once
// The user's own preferences: one property-list file of top-level keys, kept in memory and
// written back on synchronisation. The application's domain lives in the XDG config folder.
#include <plist/plist.h>

#include <mutex>
#include <string>

namespace Kestrel {

class PreferenceDomain {
 public:
  explicit PreferenceDomain(std::string file);
  ~PreferenceDomain();
  PreferenceDomain(PreferenceDomain const&) = delete;
  PreferenceDomain& operator=(PreferenceDomain const&) = delete;

  // "preferences.plist" in the user's settings folder (Kestrel::userConfigPath), loaded on
  // first use.
  static PreferenceDomain& application();
  static std::string applicationFile();

  // A deep copy of the value stored under key (the caller frees it), or null.
  plist_t copyValue(std::string const& key);
  // Stores value (taken over) under key; null removes the key.
  void setValue(std::string const& key, plist_t value);
  // Writes the file: to a temporary file first, then renamed over the old one.
  bool synchronize();

  // Drops what is in memory and works on another file from now on.
  void setFile(std::string file);
  std::string file();

  // Reads a property-list file (XML or binary); null when missing or unreadable.
  static plist_t readPropertyList(std::string const& path);

 private:
  void loadLocked();

  std::mutex mLock;
  std::string mFile;
  plist_t mRoot;  // dictionary, or null until loaded
};

}  // namespace Kestrel
