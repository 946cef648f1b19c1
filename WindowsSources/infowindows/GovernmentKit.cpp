// The government windows' shared helpers.
#include "infowindows/GovernmentKit.h"

#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/NewListBox.h"
#include "graphics/NiceMsgBoxBase.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/Treaty.h"
#include "session/Global.h"

namespace gov {

// Small stateless helpers that turn game data into colours, strings and drawn text, leaning on the
// iw functions for text, fonts and colours. They read the local player and the global treaty list
// afresh on each call, so results follow the current game state. The lookups for pictures and
// names tolerate a missing player or country and hand back null or an empty string.
uint16_t Orange() { return iw::Colour(255, 189, 0); }
uint16_t LightBlue() { return iw::Colour(208, 232, 248); }
uint16_t Red() { return iw::Colour(196, 22, 28); }

CVXCountry* Local() { return gpPlayer; }

std::vector<CVXTreaty*> PlayerAgreements() {
  std::vector<CVXTreaty*> found;
  const int player = LocalPlayerCountry();
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    // The list may hold other treaty classes, so an entry that fails the cast is skipped, as is a
    // trade treaty with a side that no longer resolves to a country.
    auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty == nullptr || treaty->m_Kind != TREATY_TRADE) continue;
    if (CVXCountry::Get(treaty->m_First) == nullptr || CVXCountry::Get(treaty->m_Second) == nullptr)
      continue;
    if (treaty->m_First == player || treaty->m_Second == player) found.push_back(treaty);
  }
  return found;
}

CSprite* ResourceIcon(int n) { return gpPlayer ? gpPlayer->GetResourceSprite(n) : nullptr; }

const char* CountryName(int id) {
  const char* name = id > 0 ? CCountryDB::IDToName(id) : nullptr;
  return name ? name : "";
}

// Red falls and green rises by 2.5 a point: 0 gives (250, 0, 0), 40 gives (150, 100, 0) and 100
// gives (0, 250, 0). Values outside 0 to 100 would push a channel negative.
uint16_t ChanceColour(int chance) {
  const float c = static_cast<float>(chance);
  return iw::Colour(static_cast<int>(c * -2.5f + 250.0f), static_cast<int>(c * 2.5f), 0);
}

const char* ChanceText(char* buffer, size_t size, int chance) {
  return iw::Format(buffer, size, "%s: %d", iw::Text("T_CHANCE"), chance);
}

void DrawTextBox(const char* text, int x, int y, int width, int height, uint16_t colour,
                 const char* font, bool dropShadow) {
  CNewListBox box(width, height, LISTBOX_DEFAULT, 0);
  // An unknown font name leaves the box with its default font.
  if (CFont* f = iw::Font(font)) box._pFont = f;
  box._DropShadow = dropShadow;
  box.MoveTo(x, y);
  box.AddText(text, colour);
  box.Draw(DRAW_NORMAL);
}

std::string CountryNames(CVXCountryList* list, int a, int b) {
  std::string text;
  CNiceMsgBoxBase::AddCountryList(text, list, a, b);
  return text;
}

std::string Titled(const char* key, const char* name) {
  char text[1024];
  return iw::Format(text, sizeof text, iw::Text(key), name ? name : "");
}

}  // namespace gov
