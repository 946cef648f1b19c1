#pragma once
// What the production, politics and technology windows share: the local player's country, the
// top bar's small resource pictures, country names, the acceptance chance line and its colour,
// word-wrapped text boxes, lists of country names and the player's trade agreements.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CSprite;
class CVXTreaty;
class CVXCountry;
class CVXCountryList;

namespace gov {

// Label orange (255, 189, 0), light blue (208, 232, 248) and warning red (196, 22, 28).
uint16_t Orange();
uint16_t LightBlue();
uint16_t Red();

// The local player's country; null without one.
CVXCountry* Local();
// The top bar's small resource picture n (0 oil, 1 metal, 2 rare materials, 3 money, 5 energy,
// 7 supplies); null without a player or before its screen.
CSprite* ResourceIcon(int n);
// The name of a country id as the country table gives it; "" for none.
const char* CountryName(int id);
// The colour of an acceptance chance 0..100: red at 0, green at 100.
uint16_t ChanceColour(int chance);
// "T_CHANCE: c" in the buffer.
const char* ChanceText(char* buffer, size_t size, int chance);
// A text word-wrapped in a temporary list box of the size, drawn at (x, y) and deleted.
void DrawTextBox(const char* text, int x, int y, int width, int height, uint16_t colour,
                 const char* font, bool dropShadow = true);
// The names of the listed countries other than a and b, joined by ", " with "INVAND" before the
// last.
std::string CountryNames(CVXCountryList* list, int a, int b);
// The trade agreements of the global list between two existing countries, one the local
// player's, in list order.
std::vector<CVXTreaty*> PlayerAgreements();
// A text of the database used as a format with one country name.
std::string Titled(const char* key, const char* name);

}  // namespace gov
