#pragma once
// Registry keys kept as nested dictionaries under seven top-level keys of the user's
// preferences ("RegRoot", "RegUser", ...). One node per open handle.
#include <plist/plist.h>

#include <memory>
#include <string>
#include <vector>

namespace Kestrel {

class RegistryAddress {
 public:
  static constexpr int kRootCount = 8;

  RegistryAddress(RegistryAddress* parent, std::string name);
  ~RegistryAddress();
  RegistryAddress(RegistryAddress const&) = delete;
  RegistryAddress& operator=(RegistryAddress const&) = delete;

  // The root node of index 0..7, made on first use from the stored preference value.
  static RegistryAddress* topLevel(int index);
  // True while address is a node that has not been closed.
  static bool isOpen(RegistryAddress const* address);

  // This key's dictionary, looked up from the root down; null when a key on the way was
  // replaced by a value.
  plist_t dictionary();
  // A new handle for the sub-key name (8-bit text); creates the sub-key when missing and
  // create is set, and then sets this key's created flag. Null when it cannot.
  RegistryAddress* find(char const* name, bool create);
  // Stores the root's whole dictionary as the root's preference value.
  void writeBack();
  // Frees this handle and every handle opened below it. Roots stay.
  void close();
  bool isRoot() const { return parent == nullptr; }

  bool created;
  RegistryAddress* parent;
  std::string name;  // the dictionary key (UTF-8); the preference key for a root
  std::vector<std::unique_ptr<RegistryAddress>> children;

  static RegistryAddress* gTopLevel[kRootCount];
  static char const* const gTopNames[kRootCount];

 private:
  plist_t mRootDictionary;  // roots only
};

// A deep copy of a property-list value; every node of ours can be changed in place.
plist_t makeMutable(plist_t object);

}  // namespace Kestrel
