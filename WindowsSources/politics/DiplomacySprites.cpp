// The map sprites of a country's diplomacy.
#include "politics/DiplomacySprites.h"

#include "country/Country.h"
#include "country/CountryLinks.h"
#include "politics/DiplomacyLinks.h"
#include "session/SessionLinks.h"

namespace {

CSprite* NewSprite() {
  if (gDiplomacyLinks.NewWorldSprite == nullptr) {
    ReportNotBuilt("CSpriteWorld");
    return nullptr;
  }
  return gDiplomacyLinks.NewWorldSprite();
}

void DeleteSprite(CSprite*& sprite) {
  if (sprite == nullptr) return;
  if (gDiplomacyLinks.DeleteWorldSprite)
    gDiplomacyLinks.DeleteWorldSprite(sprite);
  else
    ReportNotBuilt("CSpriteWorld deletion");
  sprite = nullptr;
}

}  // namespace

CVXDiplomacySprites::CVXDiplomacySprites() : m_pShield(NewSprite()), m_pSecond(NewSprite()) {}

CVXDiplomacySprites::~CVXDiplomacySprites() {
  DeleteSprite(m_pShield);
  DeleteSprite(m_pSecond);
}

void CVXDiplomacySprites::Init(int country) {
  if (m_pShield == nullptr) return;
  const CDiplomacyLinks& links = gDiplomacyLinks;
  if (gCountryLinks.SetupSprite == nullptr || gCountryLinks.FindPalette == nullptr ||
      links.SetSpriteFrame == nullptr || links.MakeSpriteStatic == nullptr) {
    ReportNotBuilt("the shield sprite's picture, frame, palette and map surface");
    return;
  }
  gCountryLinks.SetupSprite(m_pShield, CVXCountry::GetShieldName(country), 4,
                            gCountryLinks.FindPalette("shield palette.bmp"));
  links.SetSpriteFrame(m_pShield, 0);
  links.MakeSpriteStatic(m_pShield);
}
