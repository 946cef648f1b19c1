#pragma once
// The two map sprites of a country's diplomacy: its shield, and a second sprite not loaded here.
// The sprites belong to the map view; they are reached through its entry points.
class CSprite;

class CVXDiplomacySprites {
 public:
  // Both sprites made empty.
  CVXDiplomacySprites();
  ~CVXDiplomacySprites();
  CVXDiplomacySprites(const CVXDiplomacySprites&) = delete;
  CVXDiplomacySprites& operator=(const CVXDiplomacySprites&) = delete;

  // The country's shield bitmap in four frames, frame 0, static on the map surface, under the
  // palette "shield palette.bmp".
  void Init(int country);

  CSprite* m_pShield = nullptr;
  CSprite* m_pSecond = nullptr;
};
