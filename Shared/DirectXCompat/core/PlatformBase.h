#pragma once
// What the DirectX emulation needs of the Windows layer: the basic types, the COM base, logging
// and preferences. Taken from the Windows layer; the stand-ins below are only used while a
// piece of it is missing from the build.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#if __has_include("WindowsCompat/WindowsTypes.h")
#include "WindowsCompat/WindowsTypes.h"
#else
class BasicHWNDImpOBJC;
namespace Kestrel {
class HDCImp;
}
namespace Windows {
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = int32_t;
using ULONG = uint32_t;
using HRESULT = int32_t;
using HANDLE = void*;
using HWND = ::BasicHWNDImpOBJC*;
using HDC = Kestrel::HDCImp*;
struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using IID = GUID;
using REFIID = const GUID&;
using REFGUID = const GUID&;
}  // namespace Windows
#endif

#if __has_include("WindowsCompat/IUnknownImp.h")
#include "WindowsCompat/IUnknownImp.h"
#else
namespace Windows {
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID id, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual ~IUnknown() = default;
};
}  // namespace Windows
namespace Kestrel {
class IUnknownImp {
public:
    explicit IUnknownImp(int count = 1) : mRefCount(count) {}
    virtual Windows::HRESULT QueryInterface(Windows::REFIID, void**) { return 0; }
    virtual Windows::ULONG AddRef() { return ++mRefCount; }
    virtual Windows::ULONG Release() {
        if (--mRefCount <= 0) {
            mRefCount = 0;
            delete this;
        }
        return 0;
    }
    virtual ~IUnknownImp() { mRefCount = static_cast<int>(0xDEADBEEF); }
    int mRefCount;
};
class HDCImp {
public:
    uintptr_t mWord = 0;
    void InitText() {}
};
}  // namespace Kestrel
#endif

#if __has_include("WindowsCompat/Logging.h")
#include "WindowsCompat/Logging.h"
#else
#include <cstdarg>
#include <typeinfo>
namespace Kestrel {
inline const char* sourceFileBaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
class Logging {
public:
    using Level = int;
    Logging(const char* name, const char* category, Level level) : mName(name), mCategory(category), mLevel(level) {}
    void debug(const char* f, ...) { va_list a; va_start(a, f); if (mLevel >= 1 && mLevel <= 1) message("DEBUG", f, a); va_end(a); }
    void info(const char* f, ...) { va_list a; va_start(a, f); if (mLevel >= 1 && mLevel <= 2) message("INFO", f, a); va_end(a); }
    void warn(const char* f, ...) { va_list a; va_start(a, f); if (mLevel >= 1 && mLevel <= 3) message("WARNING", f, a); va_end(a); }
    void error(const char* f, ...) { va_list a; va_start(a, f); if (mLevel >= 1 && mLevel <= 4) message("ERROR", f, a); va_end(a); }
    void message(const char* level, const char* f, va_list a) {
        char buffer[4000];
        std::vsnprintf(buffer, sizeof buffer, f, a);
        std::fprintf(stderr, "%s [%s] %s\n", level, mCategory ? mCategory : mName, buffer);
    }
    void message(const char* level, const std::exception& e) {
        std::fprintf(stderr, "%s [%s] %s:%s\n", level, mCategory ? mCategory : mName, typeid(e).name(), e.what());
    }
    bool mError = true;
    const char* mName;
    const char* mCategory;
    Level mLevel;
};
class osExcept : public std::exception {
public:
    osExcept(const char* text, unsigned long code, const char* file, int line)
        : mText(std::string(text) + " (" + std::to_string(code) + ")" +
                (file ? " " + std::string(sourceFileBaseName(file)) + ":" + std::to_string(line) : "")),
          mCode(code) {}
    const char* what() const noexcept override { return mText.c_str(); }
    std::string mText;
    unsigned long mCode;
};
}  // namespace Kestrel
inline void KW_assert_failed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "ERROR [assert] %s (%s:%d)\n", expression, Kestrel::sourceFileBaseName(file), line);
}
#endif

#if __has_include("Elements/Prefs.h")
#include "Elements/Prefs.h"
#define KESTREL_HAVE_PREFS 1
#endif

namespace Kestrel {
// An integer from the preferences store (defaults file allowed), or def when it has none.
int ReadPrefInt(const char* section, const char* key, int def);
}  // namespace Kestrel
