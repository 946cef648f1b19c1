#pragma once
// The Windows registry and private-profile (INI file) calls, over the user's preferences.
// Every failure returns -2020.
#include <cstdint>

namespace Windows {

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;

// The predefined roots: 0x80000000 plus the root index, sign-extended as on 64-bit Windows.
#define KESTREL_REGISTRY_ROOT(index) \
  (reinterpret_cast<Windows::HKEY>(static_cast<intptr_t>(INT32_MIN) + (index)))
#define HKEY_CLASSES_ROOT KESTREL_REGISTRY_ROOT(0)
#define HKEY_CURRENT_USER KESTREL_REGISTRY_ROOT(1)
#define HKEY_LOCAL_MACHINE KESTREL_REGISTRY_ROOT(2)
#define HKEY_USERS KESTREL_REGISTRY_ROOT(3)
#define HKEY_PERFORMANCE_DATA KESTREL_REGISTRY_ROOT(4)
#define HKEY_CURRENT_CONFIG KESTREL_REGISTRY_ROOT(5)
#define HKEY_DYN_DATA KESTREL_REGISTRY_ROOT(6)

constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_CREATED_NEW_KEY = 1;
constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

int32_t RegCreateKeyA(HKEY key, char const* subKey, PHKEY result);
int32_t RegCreateKeyExA(HKEY key, char const* subKey, uint32_t reserved, char* keyClass,
                        uint32_t options, uint32_t access, void* security, PHKEY result,
                        uint32_t* disposition);
int32_t RegOpenKeyA(HKEY key, char const* subKey, PHKEY result);
int32_t RegOpenKeyExA(HKEY key, char const* subKey, uint32_t options, uint32_t access,
                      PHKEY result);
// Kinds REG_SZ (text, at most size bytes read), REG_BINARY and REG_DWORD (size at least 4).
int32_t RegSetValueExA(HKEY key, char const* valueName, uint32_t reserved, uint32_t type,
                       uint8_t const* data, uint32_t size);
// The type is not written. Without data only the size is reported.
int32_t RegQueryValueExA(HKEY key, char const* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* size);
// Saves the preferences and frees the handle with every handle opened below it.
int32_t RegCloseKey(HKEY key);
// Deletes nothing.
int32_t RegDeleteKeyA(HKEY key, char const* subKey);

// INI sections are preference sections "<file base name>#<section>"; the shipped defaults are
// read from "defaults.plist" in the working folder.
uint32_t GetPrivateProfileStringA(char const* section, char const* key, char const* defaultText,
                                  char* buffer, uint32_t size, char const* file);
uint32_t GetPrivateProfileIntA(char const* section, char const* key, int32_t defaultValue,
                               char const* file);
int WritePrivateProfileStringA(char const* section, char const* key, char const* value,
                               char const* file);

}  // namespace Windows
