// The registry and private-profile calls over the user's preferences.
#include "WindowsCompat/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "WindowsCompat/MacRoman.h"
#include "WindowsCompat/PreferenceDomain.h"
#include "WindowsCompat/PrefsLinks.h"
#include "WindowsCompat/RegistryStuff.h"

namespace Windows {

namespace {

// One code stands for every refusal in the registry calls below, so a caller can't tell a bad
// handle from a missing value or a buffer that is too small.
constexpr int32_t kFailed = -2020;
// Root handles are this base plus an index: HKEY_LOCAL_MACHINE is INT32_MIN + 2, and taking the
// base away again gives index 2.
constexpr intptr_t kRootBase = static_cast<intptr_t>(INT32_MIN);

using Kestrel::RegistryAddress;

// Negative handles are predefined roots and other nonzero ones are node addresses. An address is
// only looked up among the open nodes before it is returned, so a closed handle gives null and is
// not dereferenced. Index 7 passes the range check too and leads to the nameless root.
RegistryAddress* resolve(HKEY key) {
  intptr_t const value = reinterpret_cast<intptr_t>(key);
  if (value == 0) return nullptr;
  if (value < 0) {
    intptr_t const index = value - kRootBase;
    return index >= 0 && index < RegistryAddress::kRootCount
               ? RegistryAddress::topLevel(static_cast<int>(index))
               : nullptr;
  }
  auto* address = reinterpret_cast<RegistryAddress*>(key);
  return RegistryAddress::isOpen(address) ? address : nullptr;
}

HKEY handleOf(RegistryAddress* address) { return reinterpret_cast<HKEY>(address); }

int32_t openOrCreate(HKEY key, char const* subKey, PHKEY result, bool create,
                     uint32_t* disposition) {
  RegistryAddress* address = resolve(key);
  if (!address || !result) return kFailed;
  // find sets this flag but does not clear it, so a creation by an earlier call on the same parent
  // would otherwise be reported again.
  address->created = false;
  // Each successful call makes a new node, even for a sub-key that is already open, so two opens
  // need two closes.
  RegistryAddress* child = address->find(subKey, create);
  if (!child) return kFailed;
  *result = handleOf(child);
  // The flag is read from the parent, because find marks the node it was called on and not the new
  // child.
  if (disposition) *disposition = address->created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return 0;
}

// The INI file's base name: after the last "/", else after the last "\", else all of it.
std::string iniSection(char const* file, char const* section) {
  // The file "C:\game\setup.ini" with section "Video" gives "setup.ini#Video". The folder is
  // dropped, so files of the same name in different folders share their sections.
  char const* base = std::strrchr(file, '/');
  if (!base) base = std::strrchr(file, '\\');
  base = base ? base + 1 : file;
  return std::string(base) + "#" + section;
}

}  // namespace

int32_t RegCreateKeyA(HKEY key, char const* subKey, PHKEY result) {
  return openOrCreate(key, subKey, result, true, nullptr);
}

int32_t RegCreateKeyExA(HKEY key, char const* subKey, uint32_t, char*, uint32_t, uint32_t, void*,
                        PHKEY result, uint32_t* disposition) {
  return openOrCreate(key, subKey, result, true, disposition);
}

int32_t RegOpenKeyA(HKEY key, char const* subKey, PHKEY result) {
  return openOrCreate(key, subKey, result, false, nullptr);
}

int32_t RegOpenKeyExA(HKEY key, char const* subKey, uint32_t, uint32_t, PHKEY result) {
  return openOrCreate(key, subKey, result, false, nullptr);
}

int32_t RegSetValueExA(HKEY key, char const* valueName, uint32_t, uint32_t type,
                       uint8_t const* data, uint32_t size) {
  RegistryAddress* address = resolve(key);
  // The dictionary is looked up anew on each call. An open handle can still give null here, when
  // its key has since been replaced by a plain value.
  plist_t dictionary = address ? address->dictionary() : nullptr;
  // Null data passes only with size 0, which stores an empty text or empty binary value; the
  // number case below refuses it.
  if (!dictionary || (!data && size != 0)) return kFailed;
  plist_t value = nullptr;
  switch (type) {
    case REG_SZ: {
      // Bounded by the given size: the text ends at its terminator or at the size.
      char const* text = reinterpret_cast<char const*>(data);
      // With the bytes "abc", a zero and four more, and size 8, strnlen gives 3. With "abc" and
      // size 3 there is no terminator, and reading still stops at 3.
      std::string const eightBit(text ? text : "", text ? strnlen(text, size) : 0);
      value = plist_new_string(Kestrel::macRomanToUTF8(eightBit.c_str()).c_str());
      break;
    }
    case REG_BINARY: value = plist_new_data(reinterpret_cast<char const*>(data), size); break;
    case REG_DWORD: {
      if (!data || size < sizeof(uint32_t)) return kFailed;
      uint32_t number;
      // Copied bytewise because the caller's bytes need not be aligned for a 32-bit read.
      std::memcpy(&number, data, sizeof number);
      value = plist_new_uint(number);
      break;
    }
    default: return kFailed;
  }
  // The dictionary takes over the new node and drops an older value of that name, so value is not
  // freed here. A null name stores under the empty key.
  plist_dict_set_item(dictionary, Kestrel::macRomanToUTF8(valueName ? valueName : "").c_str(),
                      value);
  // The change so far is only in the root's tree in memory; this hands the whole root to the
  // preferences, and RegCloseKey later synchronises them.
  address->writeBack();
  return 0;
}

int32_t RegQueryValueExA(HKEY key, char const* valueName, uint32_t*, uint32_t*, uint8_t* data,
                         uint32_t* size) {
  RegistryAddress* address = resolve(key);
  plist_t dictionary = address ? address->dictionary() : nullptr;
  if (!dictionary) return kFailed;
  plist_t value =
      plist_dict_get_item(dictionary, Kestrel::macRomanToUTF8(valueName ? valueName : "").c_str());
  // Data without a size is refused because the room in the buffer would be unknown. With both null
  // the call only tests that the value exists in a readable kind.
  if (!value || (data && !size)) return kFailed;
  // Saved first, because the cases below overwrite *size with the value's length before they
  // compare it with the room.
  uint32_t const room = size ? *size : 0;
  switch (plist_get_node_type(value)) {
    case PLIST_STRING: {
      uint64_t utf8Length = 0;
      char const* utf8 = plist_get_string_ptr(value, &utf8Length);
      std::string const text = Kestrel::utf8ToMacRoman(std::string(utf8, utf8Length));
      // The reported size leaves out the terminator, while the copy needs room for it: "abc"
      // reports 3 but needs a buffer of 4. It is set even when the copy is then refused.
      if (size) *size = static_cast<uint32_t>(text.size());
      if (!data) return 0;
      if (room < text.size() + 1) return kFailed;
      std::memcpy(data, text.c_str(), text.size() + 1);
      return 0;
    }
    case PLIST_UINT: {
      if (!data) return 0;
      if (room < sizeof(uint32_t)) return kFailed;  // never past the caller's buffer
      uint64_t number = 0;
      plist_get_uint_val(value, &number);
      // Only the low 32 bits of a stored number are handed back.
      uint32_t const word = static_cast<uint32_t>(number);
      std::memcpy(data, &word, sizeof word);
      return 0;
    }
    case PLIST_DATA: {
      uint64_t length = 0;
      char const* bytes = plist_get_data_ptr(value, &length);
      // A longer value could not be reported through the 32-bit size.
      if (length > UINT32_MAX) return kFailed;
      if (size) *size = static_cast<uint32_t>(length);
      if (!data) return 0;
      if (room < length) return kFailed;
      // Empty data may come with a null pointer, which memcpy must not be given.
      if (length) std::memcpy(data, bytes, length);
      return 0;
    }
    default: return kFailed;
  }
}

int32_t RegCloseKey(HKEY key) {
  RegistryAddress* address = resolve(key);
  if (!address) return kFailed;
  // This comes before close, which destroys the node unless it is a root; address must not be used
  // afterwards.
  Kestrel::PreferenceDomain::application().synchronize();
  address->close();
  return 0;
}

// Success is reported whatever the arguments, and the key stays readable afterwards.
int32_t RegDeleteKeyA(HKEY, char const*) { return 0; }

uint32_t GetPrivateProfileStringA(char const* section, char const* key, char const* defaultText,
                                  char* buffer, uint32_t size, char const* file) {
  // Listing sections or keys (a null section or key) is not supported.
  if (!section || !key || !file) return 0;
  // Goes in as the buffer's size and comes back as the full length of the value, which may be
  // larger than the buffer.
  uint32_t length = size;
  // A null default reads as empty text, as the Windows call does.
  char const* const fallback = defaultText ? defaultText : "";
  if (Kestrel::gPrefsLinks.IniGet) {
    Kestrel::gPrefsLinks.IniGet(iniSection(file, section).c_str(), key, buffer, length, fallback);
  } else if (size > 0) {
    // No settings store: the default, as for a key found nowhere.
    length = static_cast<uint32_t>(std::strlen(fallback));
    // One byte is kept for the terminator: "hello" into a buffer of 4 copies 3 characters.
    size_t const n = length < size ? length : size - 1;
    std::memcpy(buffer, fallback, n);
    buffer[n] = '\0';
  }
  // The count of characters in the buffer, never more than it holds.
  if (size == 0) return 0;
  // For "hello" in a buffer of 4, length is 5 and the result is 3, the characters really there.
  return length < size ? length : size - 1;
}

uint32_t GetPrivateProfileIntA(char const* section, char const* key, int32_t defaultValue,
                               char const* file) {
  char fallback[20];
  // The longest result, "-2147483648", takes 12 bytes with its terminator.
  std::snprintf(fallback, sizeof fallback, "%d", defaultValue);
  char text[250];
  // With a null section, key or file the text call returns without touching the buffer, so this
  // makes the result 0 and not defaultValue.
  text[0] = '\0';
  GetPrivateProfileStringA(section, key, fallback, text, sizeof text, file);
  // atoi stops at the first character that is no digit: "12px" gives 12, and text without a
  // leading number gives 0, not the default. A stored -1 comes back as 4294967295.
  return static_cast<uint32_t>(std::atoi(text));
}

int WritePrivateProfileStringA(char const* section, char const* key, char const* value,
                               char const* file) {
  if (!section || !key || !value || !file) return 0;
  if (!Kestrel::gPrefsLinks.IniSet) return 0;
  return Kestrel::gPrefsLinks.IniSet(iniSection(file, section).c_str(), key, value) ? 1 : 0;
}

}  // namespace Windows
