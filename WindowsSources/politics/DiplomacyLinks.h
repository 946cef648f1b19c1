#pragma once
// What the diplomatic objects ask of the interface: the player's messages and the map view's
// sprites. Each owner fills its entries when it starts; an empty entry is reported as missing
// once (ReportNotBuilt) and the message or the picture is not shown.
class CSprite;

struct CDiplomacyLinks {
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
