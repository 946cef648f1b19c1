// Registry keys as nested dictionaries of the preferences.
#include "WindowsCompat/RegistryStuff.h"

#include <algorithm>
#include <set>

#include "WindowsCompat/MacRoman.h"
#include "WindowsCompat/PreferenceDomain.h"

namespace Kestrel {

namespace {

// Handles given out and not yet closed, so a stale or made-up handle is refused.
std::set<RegistryAddress const*>& openAddresses() {
  // Allocated once and never freed, so the set still exists when nodes are checked or destroyed
  // late in the program's exit.
  static auto* open = new std::set<RegistryAddress const*>();
  return *open;
}

}  // namespace

RegistryAddress* RegistryAddress::gTopLevel[kRootCount] = {};
// The order must match the root indexes of the HKEY_ macros, since topLevel picks the name by
// index. The names are also the preference keys, so changing one leaves the values saved under it
// unread.
char const* const RegistryAddress::gTopNames[kRootCount] = {
    "RegRoot",        "RegUser",   "RegLocalMachine", "RegAllUsers",
    "RegPerformance", "RegConfig", "RegDynData",      ""};

RegistryAddress::RegistryAddress(RegistryAddress* parentAddress, std::string keyName)
    : created(false), parent(parentAddress), name(std::move(keyName)), mRootDictionary(nullptr) {
  openAddresses().insert(this);
}

RegistryAddress::~RegistryAddress() {
  // The child nodes go first, and their destructors do the same in turn, so closing a handle takes
  // its whole subtree out of the open set.
  children.clear();
  openAddresses().erase(this);
  // Other nodes hold null here; their dictionaries belong to the root's tree and are freed with
  // it.
  if (mRootDictionary) plist_free(mRootDictionary);
}

bool RegistryAddress::isOpen(RegistryAddress const* address) {
  return address && openAddresses().count(address) != 0;
}

RegistryAddress* RegistryAddress::topLevel(int index) {
  if (index < 0 || index >= kRootCount) return nullptr;
  if (!gTopLevel[index]) {
    auto* root = new RegistryAddress(nullptr, gTopNames[index]);
    plist_t stored =
        root->name.empty() ? nullptr : PreferenceDomain::application().copyValue(root->name);
    if (stored && plist_get_node_type(stored) == PLIST_DICT) {
      root->mRootDictionary = makeMutable(stored);
    } else {
      // A stored value that is not a dictionary is treated like a missing one, and the next
      // writeBack replaces it.
      root->mRootDictionary = plist_new_dict();
    }
    // makeMutable made a copy of its own, so the value read is freed on both paths.
    if (stored) plist_free(stored);
    gTopLevel[index] = root;
  }
  return gTopLevel[index];
}

// The lookup climbs to the root and comes back down by name, with nothing cached. The result is
// borrowed from the root's tree and must not be freed.
plist_t RegistryAddress::dictionary() {
  if (isRoot()) return mRootDictionary;
  plist_t above = parent->dictionary();
  if (!above) return nullptr;
  plist_t mine = plist_dict_get_item(above, name.c_str());
  return mine && plist_get_node_type(mine) == PLIST_DICT ? mine : nullptr;
}

RegistryAddress* RegistryAddress::find(char const* subKey, bool create) {
  plist_t mine = dictionary();
  if (!mine || !subKey) return nullptr;
  // The whole text is one dictionary key; a backslash in it does not split it into nested keys.
  std::string key = macRomanToUTF8(subKey);
  plist_t entry = plist_dict_get_item(mine, key.c_str());
  if (!entry) {
    if (!create) return nullptr;
    plist_dict_set_item(mine, key.c_str(), plist_new_dict());
    writeBack();
    created = true;
  } else if (plist_get_node_type(entry) != PLIST_DICT) {
    return nullptr;  // a value of that name, not a key
  }
  children.push_back(std::make_unique<RegistryAddress>(this, std::move(key)));
  // The parent owns the node. Its address stays valid as the vector grows, because the vector
  // moves only the owning pointers.
  return children.back().get();
}

void RegistryAddress::writeBack() {
  RegistryAddress* root = this;
  while (root->parent) root = root->parent;
  if (root->name.empty()) return;  // the nameless root lives in memory only
  // The value is a copy of the entire root, so the live tree stays with this node, and even a
  // one-value change costs a copy of everything under that root.
  PreferenceDomain::application().setValue(root->name, plist_copy(root->mRootDictionary));
}

void RegistryAddress::close() {
  if (isRoot()) return;
  auto& siblings = parent->children;
  auto const it = std::find_if(siblings.begin(), siblings.end(),
                               [this](auto const& child) { return child.get() == this; });
  // No member may be touched after this; siblings belongs to the parent, which is still there.
  if (it != siblings.end()) siblings.erase(it);  // destroys this
}

plist_t makeMutable(plist_t object) {
  // Property-list nodes here are all changeable, so a deep copy is the mutable form.
  return object ? plist_copy(object) : nullptr;
}

}  // namespace Kestrel
