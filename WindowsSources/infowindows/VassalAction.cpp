// The vassal dialog: the candidates the player's country could release, the provinces each would
// get, and the chosen one kept as the dialog's target.
#include "infowindows/VassalAction.h"

#include <cstdio>
#include <string>
#include <vector>

#include "country/Country.h"
#include "graphics/Palette.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "session/Global.h"

namespace {

// Builds one list row for each country the player could release, and turns the selected row into
// the dialog's target. The list is filled once, in the dialog's constructor, while the provinces
// in a row's tool tip are worked out afresh at each request. Update copies the selected row's
// country into target, which Draw then prints and the header's IsValid requires to be non-zero.
// All rows write their tip into this one buffer, so a returned tip lasts until the next one is
// built.
char gVassalText[4096];

}  // namespace

CPossibleVassal::CPossibleVassal(int country)
    : _pFlag(new CSprite(CVXCountry::GetFlagName(country))), _Country(country) {
  _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  _pFlag->SetTotalFrames(25);
  _pFlag->SetFrameDelay(5);
  SetSelectable(true);
}

CPossibleVassal::~CPossibleVassal() { delete _pFlag; }

int CPossibleVassal::Update(CVXEvent* event) {
  _pFlag->Update(event);
  return 0;
}

int CPossibleVassal::Draw(CVXDrawType) {
  _pFlag->DrawAt(_X + 4, _Y);
  if (CFont* bold = iw::Font(iw::kFont14Bold))
    bold->PrintDrop(gov::CountryName(_Country), _X + 32, _Y + 3, CVideo::pBackBuffer, iw::kWhite);
  return 0;
}

const char* CPossibleVassal::GetInstantRollover(int, int) {
  // Keeps the index inside m_CountryCreation; a row with a country outside the table has no tip.
  if (_Country < 0 || _Country >= COUNTRY_COUNT) return nullptr;
  const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[_Country];
  std::vector<std::string> names;
  for (const CList<int>* list : {&record.m_Provinces1, &record.m_Provinces2})
    for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
      const CProvince* p = CProvince::GetProvince(it.Get());
      // Of the record's provinces, the tip names those the player controls at this moment.
      if (p != nullptr && gpPlayer != nullptr && p->GetController() == gpPlayer)
        names.push_back(p->GetName() ? p->GetName() : "");
    }
  std::string text = gov::Titled("LIBVAS_TITLE", gov::CountryName(_Country));
  // The separator depends on how many names still follow: with three names, a comma goes after the
  // first (two follow), the INVAND text after the second (one follows) and nothing after the last.
  for (size_t i = 0; i < names.size(); ++i) {
    text += names[i];
    const size_t following = names.size() - i - 1;
    if (following >= 2)
      text += ", ";
    else if (following == 1)
      text += iw::Text("INVAND");
  }
  std::snprintf(gVassalText, sizeof gVassalText, "%s", text.c_str());
  return gVassalText;
}

// The country argument is ignored and the base gets 0. Without a player the list stays empty.
CIWVassalAction::CIWVassalAction(VLTDiplomacyAction action, int, const char* bitmap)
    : CIWAction(action, 0, bitmap), _pList(new CNewListBox(224, 170, LISTBOX_DEFAULT, 0)) {
  if (gpPlayer != nullptr) {
    CVXCountryList candidates;
    gpPlayer->BuildPossibleVassalList(candidates);
    for (auto it = candidates.Head(); !it.IsNone(); it = it.Next())
      _pList->AddEntry(new CPossibleVassal(it.Get()));
  }
  _pList->ResetPos();
}

CIWVassalAction::~CIWVassalAction() { delete _pList; }

int CIWVassalAction::Update(CVXEvent* event) {
  // The list is placed before it gets the event, so that it handles the event at the dialog's
  // current position.
  _pList->MoveTo(GetX() + 80, GetY() + 54);
  const int r = _pList->Update(event);
  // With no row selected the cast gives null and target keeps its earlier value.
  if (auto* row = dynamic_cast<CPossibleVassal*>(_pList->GetSelection()))
    target = row->GetCountry();
  // A non-zero answer from the list ends the handling here; the dialog's own sprite then does not
  // see the event.
  return r != 0 ? r : CSprite::Update(event);
}

int CIWVassalAction::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  const int x = GetX(), y = GetY(), cx = x + GetWidth() / 2;
  iw::PrintDropCenter(iw::kFont24Bold, iw::Text("LIB_NATION_TITLE"), cx, y + 22, iw::kWhite);
  _pList->MoveTo(x + 80, y + 54);
  _pList->Draw(type);
  if (target != 0)
    iw::PrintDropCenter(iw::kFont14,
                        gov::Titled("VASSAL_CURRENT", gov::CountryName(target)).c_str(), cx,
                        y + 244, iw::kWhite);
  return 0;
}

const char* CIWVassalAction::GetInstantRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetInstantRollover(x, y) : nullptr;
}
