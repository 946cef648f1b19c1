#pragma once
// Coloured dots on the minimap over provinces: the player's units of one kind, a province's
// neighbours, provinces a guidance overlay points at, or the player's contested provinces with
// battles. The player's object owns one and enters it in the draw list after the minimap.
#include <cstdint>
#include <vector>

#include "graphics/Drawable.h"

class CSprite;

enum CVXShowDotsMode : int {
  SHOWDOTS_BATTLES = 0,
  SHOWDOTS_ARMIES = 1,
  SHOWDOTS_NAVIES = 2,
  SHOWDOTS_AIRS = 3,
  SHOWDOTS_ADDED = 4,
  SHOWDOTS_NEIGHBORS = 5,
};

enum ShowDotsColor : int { SHOWDOTS_RED = 0, SHOWDOTS_PINK = 1 };

class CShowDots : public CDrawable {
 public:
  static constexpr int kDotsPriority = 2152;
  static constexpr int kCancelAfterDays = 10;

  // The player's country; its dots start in mode 0.
  explicit CShowDots(int playerCountry);
  ~CShowDots() override;

  // A new list: the player's armies and troop-carrying fleets (1), fleets (2) or air units (3);
  // empty for the other modes.
  void SetMode(CVXShowDotsMode mode);
  CVXShowDotsMode GetMode() const { return _Mode; }
  // In mode 5 only: each usable neighbour of the province.
  void ShowNeighbors(int id);
  void AddProvinceID(int id, ShowDotsColor color);
  // The cancel-dots event for the player's country, ten game days from now.
  void ShowNothingSoon();
  void DrawDot(int x, int y, ShowDotsColor color);
  int Draw(CVXDrawType type) override;
  // Province ids and colours of the list, in order.
  const std::vector<uint32_t>& Entries() const { return _Entries; }

 private:
  void AddUnits(int kind);

  CVXShowDotsMode _Mode = SHOWDOTS_BATTLES;
  int _Player;
  CSprite* _Dots[2] = {};
  std::vector<uint32_t> _Entries;  // province in the low 16 bits, colour in the high 16 bits
};
