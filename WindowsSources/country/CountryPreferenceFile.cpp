// The choice and loading of a country's computer-player preference file, on the machine that
// decides.
#include <cstdio>

#include "WindowsCompat/TextCopy.h"
#include "ai/AirMarshal.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/File.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "script/Parser.h"
#include "session/Game.h"

namespace {

// The countries that fall back on "default.ai"; every other one on "minor_default.ai".
constexpr int kMajorCountries[] = {1, 2, 3, 6, 7, 8, 10, 11, 12, 13, 44, 45, 46, 49, 52};

bool IsMajor(int id) {
  for (int major : kMajorCountries)
    if (major == id) return true;
  return false;
}

// Whether "ai\<name>" opens; the test handle is closed at once.
bool Opens(const char* name) {
  char path[CVXParser::NAME_SIZE + 4];
  std::snprintf(path, sizeof path, "ai\\%s", name);
  std::FILE* file = fopen_fixed(path, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

void CVXCountry::SetAIPrefs() {
  if (!CVXGame::IsHost()) return;
  const char* tag = CCountryDB::IDToTag(GetCountryID());
  const int year = CVXGame::GetCurrentDate().year;
  char name[sizeof m_PreferenceFile];
  bool found = false;
  for (int y = year; y >= year - 9 && !found; --y) {
    std::snprintf(name, sizeof name, "%s_%d.ai", tag, y);
    Kestrel::CopyText(m_PreferenceFile, name);
    found = Opens(name);
  }
  if (!found) {
    std::snprintf(name, sizeof name, "%s.ai", tag);
    found = Opens(name);
  }
  if (!found)
    Kestrel::CopyText(name, sizeof name,
                      IsMajor(GetCountryID()) ? "default.ai" : "minor_default.ai");
  SetAIPrefs(name);
}

void CVXCountry::SetAIPrefs(const char* name) {
  if (!CVXGame::IsHost()) return;
  if (name == nullptr || name[0] == '\0') {
    SetAIPrefs();
    return;
  }
  char given[sizeof m_PreferenceFile];
  Kestrel::CopyText(given, name);
  Kestrel::CopyText(m_PreferenceFile, given);
  if (!Opens(given)) _AssertRelease("Can't open 'ai\\%s'", given);
  if (m_pPreferences == nullptr) return;
  char path[sizeof given + 4];
  std::snprintf(path, sizeof path, "ai\\%s", given);
  CVXParser parser(path, "r");
  m_pPreferences->ParseFields(parser);
  // A running computer player's air order of battle takes the task-force kinds just read.
  if (CVXGame::InGame())
    if (CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID())) marshal->RefreshOob();
}
