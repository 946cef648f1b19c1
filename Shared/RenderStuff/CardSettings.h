#pragma once
// Per-driver switches for OpenGL extensions, read from the preferences.
#include <map>
#include <string>

#include "RenderStuff/Basics.h"

namespace Kestrel {

// An integer from the preferences store (defaults file allowed), or def when it has none.
int ReadPrefInt(const char* section, const char* key, int def);

// Extension names the emulation asks about.
inline constexpr const char* kRectTextureExtension = "GL_ARB_texture_rectangle";
inline constexpr const char* kS3TCExtension = "GL_EXT_texture_compression_s3tc";
inline constexpr const char* kTextureRangeExtension = "GL_APPLE_texture_range";

class CardSettings {
 public:
  CardSettings();

  // The single instance, made on first use.
  static CardSettings& Get();

  void setContext(OurContext ctx);
  int getRaw(const char* key);
  // The general check: the driver's announcement, forced off by -1 and on by 1.
  bool _checkExtension(const char* name);
  // The usage check: announced, and not switched off (the switch is read once per name).
  bool checkExtension(const char* name);

  const std::string& section() const { return mSection; }

  // The driver word of a GL_VERSION text, lower case ("4.5 (Compatibility Profile) Mesa 22"
  // gives "mesa", "2.1 ATI-1.5.18" gives "ati").
  static std::string DriverWord(const char* version);

  OurContext mContext;
  std::string mSection;
  // A copy of the context's extension list, taken when the context is set: the context may be
  // deleted later, and its own text with it.
  std::string mExtensions;
  std::map<std::string, bool> mCache;
};

extern CardSettings* myCardSettings;

// Reads an integer preference; tests may replace it.
using PrefIntReader = int (*)(const char* section, const char* key, int def);
extern PrefIntReader gPrefIntReader;

}  // namespace Kestrel
