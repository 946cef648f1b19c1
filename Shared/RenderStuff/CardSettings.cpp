// Per-driver OpenGL extension switches from the preferences.
#include "RenderStuff/CardSettings.h"

#include <SDL_opengl.h>

#include <cctype>
#include <cstring>

#include "Elements/Prefs.h"
#include "WindowsCompat/GDI.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

namespace {
// Decides which OpenGL extensions may be used by weighing the driver's announced list against
// integer switches in the preferences. setContext picks the preference section from the driver's
// version text and copies the extension list. Both checks then read their switch through getRaw in
// that section and write their verdicts to one shared cache, which lasts until the next non-null
// context is set.
constinit Logging gLog("CardSettings", "info", Logging::kInfo);

int ReadFromPrefs(const char* section, const char* key, int def) {
  return ReadPrefInt(section, key, def);
}
}  // namespace

CardSettings* myCardSettings = nullptr;
PrefIntReader gPrefIntReader = ReadFromPrefs;

int ReadPrefInt(const char* section, const char* key, int def) {
  int value = def;
  sharedPrefs().get(section, key, value, def, true);
  return value;
}

CardSettings::CardSettings() : mSection("CardSettings#default") {}

CardSettings& CardSettings::Get() {
  if (!myCardSettings) myCardSettings = new CardSettings();
  return *myCardSettings;
}

std::string CardSettings::DriverWord(const char* version) {
  std::string word;
  if (!version) return word;
  const char* p = version;
  while ((*p >= '0' && *p <= '9') || *p == '.') ++p;
  auto skipSpace = [&p] {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  };
  skipSpace();
  // Mesa puts the profile in parentheses before its name.
  if (*p == '(') {
    // With no closing parenthesis p stays on the opening one, so the letter loop takes nothing and
    // the word is empty.
    const char* close = std::strchr(p, ')');
    if (close) {
      p = close + 1;
      skipSpace();
    }
  }
  while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    ++p;
  }
  return word;
}

void CardSettings::setContext(OurContext ctx) {
  mContext = ctx;
  // A null context leaves the previous section, extension text and cache in place; _checkExtension
  // then answers false, and checkExtension asks the current context instead.
  if (ctx.IsNull()) return;
  mCache.clear();
  SavedContext saved;
  // glGetString answers for the current context, so this has to come before both queries.
  UseContext(ctx);
  // "3.1 Mesa 9" gives the section "CardSettings#mesa"; a null text gives "CardSettings#" alone.
  mSection = "CardSettings#" + DriverWord(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  mExtensions = extensions ? extensions : "";
  gLog.info("Key: %s", mSection.c_str());
}

int CardSettings::getRaw(const char* key) { return gPrefIntReader(mSection.c_str(), key, 0); }

bool CardSettings::_checkExtension(const char* name) {
  if (mContext.IsNull()) return false;
  bool verdict = CheckExtension(name, mExtensions.c_str());
  // Any value but -1 and 1 leaves the announcement standing.
  const int raw = getRaw(name);
  if (raw == -1) verdict = false;
  if (raw == 1) verdict = true;
  mCache[name] = verdict;
  return verdict;
}

bool CardSettings::checkExtension(const char* name) {
  const bool announced = mContext.IsNull() ? CurrentContextHasExtension(name)
                                           : CheckExtension(name, mExtensions.c_str());
  if (!announced) return false;
  const auto found = mCache.find(name);
  if (found != mCache.end()) return found->second;
  // A switch of 1 adds nothing here, because an unannounced name has already returned false.
  const bool usable = getRaw(name) != -1;
  mCache[name] = usable;
  return usable;
}

}  // namespace Kestrel
