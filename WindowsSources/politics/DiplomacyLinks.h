#pragma once
// What the diplomatic objects ask of parts of the game built elsewhere: the domestic policy's
// modifiers and the player's messages. Each owner fills its entries when it starts; an empty
// entry is reported as missing once (ReportNotBuilt) and the neutral factor 1 stands in for a
// modifier, or the message is not shown.
class CVXCountry;
class CSprite;

struct CDiplomacyLinks {
  // CVXDomesticPolicy::GetRelNormalizationMod and GetDiplomacyCostMod of the country's policy.
  float (*RelNormalizationMod)(const CVXCountry* country) = nullptr;
  float (*DiplomacyCostMod)(const CVXCountry* country) = nullptr;
  // A message of the type to the local player whose text lists the countries given
  // (CNiceMsgBoxBase::AddCountryList).
  void (*ShowCountryListMessage)(int messageType, const int* countries, int count) = nullptr;

  // The map view's sprites in world coordinates (CSpriteWorld): a new empty one, its deletion,
  // the frame shown, and drawing it into the map surface (MakeStatic).
  CSprite* (*NewWorldSprite)() = nullptr;
  void (*DeleteWorldSprite)(CSprite* sprite) = nullptr;
  void (*SetSpriteFrame)(CSprite* sprite, int frame) = nullptr;
  void (*MakeSpriteStatic)(CSprite* sprite) = nullptr;
};

extern CDiplomacyLinks gDiplomacyLinks;

// Fills the world state's entries for the diplomatic objects (factions, alliances, wars,
// treaties, relation flags, the cost table) and the countries' alliance questions. Called once
// when the program starts and by the headless runner; idempotent.
void InstallDiplomacyLinks();
