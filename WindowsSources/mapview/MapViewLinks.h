#pragma once
// What the map view asks of the human player's country object and of the units, which are built
// later. Each owner fills its entries when it starts; an empty entry is reported once through
// ReportMissing and the map goes on as if no player or no unit existed.
class CMapViewLinks {
 public:
  // The local player's country id; -1 while no player exists.
  int (*PlayerCountry)() = nullptr;
  // CVXPlayer::IsMapShown: false while the player's window hides the map.
  bool (*IsMapShown)() = nullptr;
  // CVXPlayer::GenerateFogOfWar: marks every province viewable or hidden for the player.
  void (*GenerateFogOfWar)() = nullptr;
  // The tutorial's scroll lock, and its counter of scroll steps.
  bool (*ScrollLocked)() = nullptr;
  void (*CountScroll)() = nullptr;
  // The provinces on the routes of a country's convoys, one entry per route passing (a province
  // crossed by two routes comes twice); how many were written.
  int (*ConvoyRouteProvinces)(int country, int* provinces, int capacity) = nullptr;
  // Whether the player's pending construction, or else pending division, may be placed there.
  bool (*LegalDeployment)(int province) = nullptr;
  // CVXCountry::IsProvinceSupplyForUs for the player's country.
  bool (*SupplyForPlayer)(int province) = nullptr;
};

extern CMapViewLinks gMapViewLinks;
