// The map sprites of a country's diplomacy.
#include "politics/DiplomacySprites.h"

#include "country/Country.h"
#include "session/WorldLinks.h"

namespace {

// The result is null while the map view's creation entry point is unset, so either member can stay
// null for the object's whole life.
CSprite* NewSprite() {
  if (gWorldLinks.NewWorldSprite == nullptr) {
    return nullptr;
  }
  return gWorldLinks.NewWorldSprite();
}

// Taking the pointer by reference leaves the caller's own member null, so a repeated call does
// nothing.
void DeleteSprite(CSprite*& sprite) {
  if (sprite == nullptr) return;
  if (gWorldLinks.DeleteWorldSprite) gWorldLinks.DeleteWorldSprite(sprite);
  sprite = nullptr;
}

}  // namespace

CVXDiplomacySprites::CVXDiplomacySprites() : m_pShield(NewSprite()), m_pSecond(NewSprite()) {}

CVXDiplomacySprites::~CVXDiplomacySprites() {
  DeleteSprite(m_pShield);
  DeleteSprite(m_pSecond);
}

// Without a shield sprite this returns silently. The entry points are all checked before the first
// is used, so a missing one is reported with the sprite still untouched.
void CVXDiplomacySprites::Init(int country) {
  if (m_pShield == nullptr) return;
  const CWorldLinks& links = gWorldLinks;
  if (gWorldLinks.SetupSprite == nullptr || gWorldLinks.FindPalette == nullptr ||
      links.SetSpriteFrame == nullptr || links.MakeSpriteStatic == nullptr) {
    ReportNotBuilt("the shield sprite's picture, frame, palette and map surface");
    return;
  }
  gWorldLinks.SetupSprite(m_pShield, CVXCountry::GetShieldName(country), 4,
                          gWorldLinks.FindPalette("shield palette.bmp"));
  links.SetSpriteFrame(m_pShield, 0);
  links.MakeSpriteStatic(m_pShield);
}
