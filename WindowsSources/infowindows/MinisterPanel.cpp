// The ministers of the politics window: each position drawn with its holder, which positions may
// be replaced, the replacement panel with its candidates, the appointment sent as the country's
// command with the dissent it costs, and their tool tips.
#include "infowindows/MinisterPanel.h"

#include <cstdio>

#include "country/Country.h"
#include "country/CountryLinks.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Input.h"
#include "graphics/Palette.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "session/EventClasses.h"

namespace {

// Draws the holders of ten government positions and lets the player swap one for a candidate from
// the pool. UpdateMinisters passes the event to the positions that CanReplaceMinister allows, and
// a click opens a CIWMinisterReplacement. Both filter the local country's pool with Offered, while
// the pictures show the holders of the country chosen in the window. A click on a candidate's
// picture posts the dissent and orders the change. The buffer here holds the position tool tip
// until the next one is made.
char gMinisterText[2048];

// Null covers an unset ID, an ID that finds nothing and an object that is not a minister;
// ministers are kept as IDs and looked up again at each use.
CMinister* FindMinister(const DynamicID& id) {
  return id == NOID ? nullptr : dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(id));
}

// A picture name such as abc gives gfx\interface\pics\abc.bmp. Without a minister or a picture
// name the path stays empty, and the slot still gets a button.
void PictureButton(CVXBtn** slot, const CMinister* minister) {
  char path[256] = {};
  if (minister != nullptr && minister->GetPicName()[0] != 0)
    std::snprintf(path, sizeof path, "gfx\\interface\\pics\\%s.bmp", minister->GetPicName());
  CInformationWindow::InitLeaderButton(slot, path, 0);
}

// The caller owns the new list. It stays empty when there is no minister or he has no effects
// text.
CNewListBox* EffectsList(int width, const CMinister* minister) {
  auto* list = new CNewListBox(width, 42, LISTBOX_DEFAULT, 0);
  const char* effects = minister ? minister->GetPersonalityEffects() : nullptr;
  if (effects != nullptr) list->AddText(effects, iw::kWhite);
  return list;
}

// Whether the candidate of a pool entry may be offered for the position.
bool Offered(const CVXCountry& country, const CMinisterReplacement& entry, int position,
             const DynamicID& holder) {
  // The cheap comparisons come first: an entry for another position or for the present holder is
  // dropped before the minister is looked up and tested against the country's rules.
  if (entry.position != position || entry.minister == holder) return false;
  const CMinister* minister = FindMinister(entry.minister);
  return minister != nullptr && MayHold(country, *minister, position);
}

}  // namespace

bool MayHold(const CVXCountry& country, const CMinister& minister, int position) {
  SMinisterFacts facts;
  facts.id = minister.GetID();
  facts.personality = minister.GetPersonality();
  facts.category = minister.GetCategory();
  facts.startYear = minister.GetStartYear();
  facts.position = minister.GetPosition();
  // The cast only gives access to GetCabinets, which can't be called on a const minister here; the
  // cabinets are just searched.
  facts.rulingCabinet = const_cast<CMinister&>(minister).GetCabinets().Contains(CABINET_RULING);
  return country.CanHaveMinisterQuick(facts, position);
}

// ---- The window's side ----

void CPoliticsWindow::ShowMinister(VLTGovernmentPosition position, CPoint where) {
  CVXBtn* button = _pMinisters[position];
  // The button exists only after LoadMinisterPictures has run. A position without a holder shows
  // its picture but no title or name.
  if (button == nullptr) return;
  button->DrawAt(where.x, where.y);
  const CVXCountry* chosen = GetCurrent();
  const CMinister* holder = chosen ? chosen->GetMinister(position) : nullptr;
  if (holder == nullptr) return;
  iw::Print(iw::kFont14, CMinister::GetGovernmentName(position), where.x + 48, where.y, iw::kWhite);
  // A temporary list lays out the name in a width of 100; its height of 5000 leaves ample room for
  // a name that needs several lines.
  CNewListBox name(100, 5000, LISTBOX_DEFAULT, 0);
  name.MoveTo(where.x + 48, where.y + 15);
  name.AddText(holder->GetName() ? holder->GetName() : "", gov::Orange());
  name.Draw(DRAW_NORMAL);
}

bool CPoliticsWindow::CanReplaceMinister(VLTGovernmentPosition position) const {
  // These two positions are refused whatever the pool contains.
  if (position == HeadOfState || position == HeadOfGovernment) return false;
  const CVXCountry* local = gpPlayer;
  if (local == nullptr) return false;
  const DynamicID holder = local->m_Ministers[position];
  // One acceptable candidate is enough, so the search stops at the first.
  for (auto it = local->m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next())
    if (Offered(*local, *it.Get(), position, holder)) return true;
  return false;
}

void CPoliticsWindow::LoadMinisterPictures() {
  const CVXCountry* chosen = GetCurrent();
  for (int p = 0; p < 10; ++p) {
    // PictureButton replaces the button in the slot, so the palette and the place must be set
    // again after it and not before.
    PictureButton(&_pMinisters[p], chosen ? chosen->GetMinister(p) : nullptr);
    _pMinisters[p]->SetLocalPalette(CPalette::FindPalette("ministers_palette.bmp"));
    // Two columns and five rows: position 5 is in column 1 and row 2, which gives 384 + 160 = 544
    // across and 416 + 96 = 512 down.
    _pMinisters[p]->MoveTo(384 + 160 * (p % 2), 416 + 48 * (p / 2));
  }
}

void CPoliticsWindow::UpdateMinisters(CVXEvent* event, int* code) {
  for (int p = 0; p < 10; ++p) {
    const auto position = static_cast<VLTGovernmentPosition>(p);
    // A position that can't be replaced gets no event and so can't be clicked, and once the code
    // is non-zero the remaining positions are passed over.
    if (*code != 0 || !CanReplaceMinister(position)) continue;
    *code = _pMinisters[p]->Update(event);
    if (!_pMinisters[p]->IsClicked()) continue;
    // A panel left from an earlier click is freed first, so at most one exists.
    delete _pReplacement;
    const CVXCountry* chosen = GetCurrent();
    _pReplacement = new CIWMinisterReplacement(chosen ? chosen->GetMinister(p) : nullptr, position);
    _pReplacement->MoveTo(376, 408);
  }
}

// Answers from the first picture under the point, with null when that position is vacant. The text
// is in the shared buffer and must be used before the next call.
const char* MinisterRollover(CPoliticsWindow& window, int x, int y) {
  const CVXCountry* chosen = window.GetCurrent();
  for (int p = 0; p < 10 && chosen; ++p) {
    CVXBtn* button = window.GetMinisterButton(p);
    if (button == nullptr || !button->Within(x, y)) continue;
    const CMinister* holder = chosen->GetMinister(p);
    if (holder == nullptr) return nullptr;
    return iw::Format(gMinisterText, sizeof gMinisterText, "%s (%s)\n%s",
                      holder->GetName() ? holder->GetName() : "", holder->GetCategoryName(),
                      holder->GetPersonalityFullDesc());
  }
  return nullptr;
}

// ---- A candidate ----

CIWMinisterSlot::CIWMinisterSlot(CMinister* minister, VLTGovernmentPosition position)
    : _Minister(minister ? minister->GetID() : NOID), _Position(position) {
  PictureButton(&_pPicture, minister);
  _pEffects = EffectsList(208, minister);
}

CIWMinisterSlot::~CIWMinisterSlot() {
  delete _pPicture;
  delete _pEffects;
}

CMinister* CIWMinisterSlot::GetMinister() const { return FindMinister(_Minister); }

int CIWMinisterSlot::Update(CVXEvent* event) {
  // The row may have moved since the last event, so the picture and the effects are put in place
  // before they test the mouse.
  _pPicture->MoveTo(_X, _Y);
  _pEffects->MoveTo(_X + 44, _Y + 15);
  const int result = _pPicture->Update(event);
  CMinister* minister = GetMinister();
  if (_pPicture->IsClicked() && minister != nullptr && gpPlayer != nullptr) {
    // An appointment costs the local player's country 1.0 of dissent, posted before the change of
    // minister is ordered.
    auto* dissent = new CVXDissentEvent(
        _CVXEVT_DISSENT_, CVXID(ID_COUNTRY, static_cast<uint32_t>(LocalPlayerCountry())));
    dissent->GetBlock()->change = 1.0f;
    PostGlobalEvent(dissent);
    gpPlayer->ChangeMinister(_Position, minister->GetID(), true);
    // Returns at once with 1, the code the panel also gives for cancelling, and does not touch the
    // row again after the appointment.
    return 1;
  }
  if (result != 0) return result;
  return _pEffects->Update(event);
}

int CIWMinisterSlot::Draw(CVXDrawType type) {
  const CMinister* minister = GetMinister();
  // A minister who no longer exists leaves his row blank.
  if (minister == nullptr) return 0;
  _pPicture->DrawAt(_X, _Y);
  iw::Print(iw::kFont14Bold, minister->GetName() ? minister->GetName() : "", _X + 44, _Y,
            gov::Orange());
  _pEffects->MoveTo(_X + 44, _Y + 15);
  _pEffects->Draw(type);
  return 0;
}

const char* CIWMinisterSlot::GetInstantRollover(int, int) {
  const CMinister* minister = GetMinister();
  return minister ? minister->GetPersonalityDesc() : nullptr;
}

// ---- The panel ----

CIWMinisterReplacement::CIWMinisterReplacement(CMinister* current, VLTGovernmentPosition position)
    : CSprite("gfx\\interface\\bg_leader.bmp"), _Current(current ? current->GetID() : NOID) {
  PictureButton(&_pPicture, current);
  _pCancel = new CVXGenericButton(iw::Text("CANCEL"), iw::Font(iw::kFont14Bold), 64);
  _pCancel->SetHotKey(14);
  _pCandidates = new CNewListBox(292, 160, LISTBOX_DEFAULT, 0);
  // The effects shown beside the picture are those of the present holder; each candidate's row has
  // its own list.
  _pEffects = EffectsList(180, current);
  if (const CVXCountry* local = gpPlayer)
    for (auto it = local->m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next())
      if (Offered(*local, *it.Get(), position, _Current))
        _pCandidates->AddEntry(new CIWMinisterSlot(FindMinister(it.Get()->minister), position));
  _pCandidates->ResetPos();
}

CIWMinisterReplacement::~CIWMinisterReplacement() {
  delete _pPicture;
  delete _pCancel;
  delete _pCandidates;
  delete _pEffects;
}

// Returns 1 for a release outside the panel or a click on cancel, 3 for a mouse press or release
// inside that nothing else took, and 0 when the event doesn't concern it. A non-zero result from
// the candidates or the cancel button is passed on as it is.
int CIWMinisterReplacement::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const int x = GetX(), y = GetY();
  // The children follow the panel's position, which is set only after construction, so they must
  // be moved before they get the event.
  _pCandidates->MoveTo(x + 8, y + 88);
  _pCancel->MoveTo(x + 248, y + 56);
  if (const int r = _pCandidates->Update(event)) return r;
  const int type = event->GetType();
  CPoint at{-1, -1};
  // Only a mouse event carries the input block, so the cast has to stay behind this test. For
  // other events the point remains at -1, -1 and is not used.
  if (type == _CVXEVT_MOUSELBUP_ || type == _CVXEVT_MOUSELBDOWN_) {
    const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
    at = CPoint{block->x, block->y};
  }
  // Only the release counts: a press outside does not give 1 here, the release that follows it
  // does.
  if (type == _CVXEVT_MOUSELBUP_ && !Within(at.x, at.y)) return 1;
  const int cancel = _pCancel->Update(event);
  // Tested before the button's own result, so a click on cancel gives 1 whatever its Update
  // returned.
  if (_pCancel->IsClicked()) return 1;
  if (cancel != 0) return cancel;
  _pEffects->Update(event);
  const CPoint mouse = CInput::MousePosition();
  if ((type == _CVXEVT_MOUSELBUP_ || type == _CVXEVT_MOUSELBDOWN_) && Within(mouse.x, mouse.y))
    return 3;
  return 0;
}

int CIWMinisterReplacement::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  const int x = GetX(), y = GetY();
  _pCandidates->MoveTo(x + 8, y + 88);
  _pCandidates->Draw(type);
  // A panel without candidates says so in the middle of its width, over the empty list.
  if (_pCandidates->IsEmpty())
    iw::PrintCenter(iw::kFont24Bold, iw::Text("NO_REPLACEMENTS"), x + GetWidth() / 2, y + 110,
                    iw::kWhite);
  iw::Print(iw::kFont14, iw::Text("AVAIL_REPL"), x + 8, y + 64, gov::LightBlue());
  _pCancel->DrawAt(x + 248, y + 56);
  _pPicture->DrawAt(x + 8, y + 8);
  if (const CMinister* current = FindMinister(_Current))
    iw::Print(iw::kFont14Bold, current->GetName() ? current->GetName() : "", x + 52, y + 8,
              gov::Orange());
  _pEffects->MoveTo(x + 52, y + 23);
  _pEffects->Draw(type);
  return 0;
}

// The holder's picture is asked first; over the list the question goes on to the candidates, whose
// rows answer with their minister's description.
const char* CIWMinisterReplacement::GetInstantRollover(int x, int y) {
  const CMinister* current = FindMinister(_Current);
  if (current != nullptr && _pPicture->Within(x, y)) return current->GetPersonalityDesc();
  if (_pCandidates->Within(x, y)) return _pCandidates->GetInstantRollover(x, y);
  return nullptr;
}

const char* CIWMinisterReplacement::GetDelayedRollover(int x, int y) {
  return _pCandidates->Within(x, y) ? _pCandidates->GetDelayedRollover(x, y) : nullptr;
}
