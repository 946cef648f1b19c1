// The peace dialog: the sides of the war, the provinces that may be named with their value, the
// choice of tribute, the terms, the offer kept up to date and its drawing and tool tips.
#include "infowindows/PeaceAction.h"

#include <strings.h>

#include <cmath>
#include <cstdio>

#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Palette.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "session/EventClasses.h"

namespace {

// Lets the player compose a peace offer for a war: first a choice between offering tribute, no
// tribute and demanding it, then a detail page of provinces and terms. The CVXPeaceOffer object
// holds the result, while the two province lists and the toggle buttons hold what the player sees.
// A clicked row moves itself between the lists and returns 3, upon which the dialog's Update
// brings the offer into line. Opening the detail page clears the offer and rebuilds the lists, so
// choices do not carry over from an earlier visit.
char gPeaceText[1024];

CVXBtn* Toggle(const char* bitmap) {
  auto* button = new CVXBtn(bitmap, 0, 0);
  button->SetRepeatNeedsHold(false);
  return button;
}

// Leaves the shield pressed, which GetFrom and GetTo read as 0. Each refresh therefore puts both
// shields back to that state.
void MakeShield(CVXBtn* button, int country) {
  button->SetBitmap(CVXCountry::GetShieldName(country));
  button->SetTotalFrames(4);
  button->SetFrame(0);
  button->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
  button->SetRepeatNeedsHold(false);
  button->Down();
}

// The event type has to be checked before the cast, because the coordinates are read from an input
// event.
bool ClickedInside(CVXEvent* event, CNewListBoxEntry& row) {
  if (event == nullptr || event->GetType() != _CVXEVT_MOUSELBUP_) return false;
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return row.Within(block->x, block->y);
}

}  // namespace

// ---- A province row ----

CVXSpoil::CVXSpoil(const char* provinceName, const char* ownerName, int value, int provinceId,
                   CNewListBox* current, CNewListBox* other)
    : _Value(value), _pCurrent(current), _pOther(other), _Province(provinceId) {
  std::snprintf(_OwnerName, sizeof _OwnerName, "%s", ownerName ? ownerName : "");
  std::snprintf(_ProvinceName, sizeof _ProvinceName, "%s", provinceName ? provinceName : "");
  SetSelectable(true);
}

// Moves the row to the other list and swaps its list pointers, so the next click brings it back.
// It does not touch the offer: the returned 3 tells the dialog to do that.
int CVXSpoil::Update(CVXEvent* event) {
  if (!ClickedInside(event, *this)) return 0;
  CNewListBox* from = _pCurrent;
  CIWPeaceAction::SortInsert(this, _pOther);
  from->Remove(static_cast<CNewListBoxEntry*>(this));
  std::swap(_pCurrent, _pOther);
  _pCurrent->ResetPos();
  _pOther->ResetPos();
  return 3;
}

int CVXSpoil::Draw(CVXDrawType) {
  const uint16_t colour = IsHighlighted() ? gov::Orange() : iw::kWhite;
  iw::Print(iw::kFont14, _ProvinceName, _X, _Y, colour);
  char text[32];
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, "%d\\%%", _Value), _X + 90, _Y, colour);
  iw::Print(iw::kFont14, _OwnerName, _X + 120, _Y, colour);
  return 0;
}

// ---- The dialog ----

CIWPeaceAction::CIWPeaceAction(VLTDiplomacyAction action, int country, const char* bitmap)
    : CIWAction(action, country, bitmap), _TargetID(country) {
  _pPlayerShield = Toggle(CVXCountry::GetShieldName(LocalPlayerCountry()));
  _pTargetShield = Toggle(CVXCountry::GetShieldName(country));
  for (CVXBtn*& term : _pTerms) term = Toggle("gfx\\interface\\btn_kryssruta_small.bmp");
  static const char* const kChoices[3] = {"PCIW_OFFER_TRIBUTE", "PCIW_NO_TRIBUTE",
                                          "PCIW_DEMAND_TRIBUTE"};
  for (int i = 0; i < 3; ++i)
    _pChoices[i] = new CVXGenericButton(iw::Text(kChoices[i]), iw::Font(iw::kFont14), 120);
  _pEligible = new CNewListBox(200, 68, LISTBOX_DEFAULT, 0);
  _pChosen = new CNewListBox(200, 68, LISTBOX_DEFAULT, 0);
  // An offer is made even without a war, because the other methods use _pOffer without testing it
  // for null.
  _pOffer = new CVXPeaceOffer;
  _pOffer->CVXDynamicObject::Create();
  if (gpPlayer && gpPlayer->m_pDiplomacy) _War = gpPlayer->m_pDiplomacy->GetWarID(country);
  if (CVXWar* war = GetWar()) {
    const int player = LocalPlayerCountry();
    // The player is taken to be with the attackers unless found among the defenders, in which case
    // the two sides are swapped.
    _pOwnSide = war->m_pAttackers;
    _pEnemySide = war->m_pDefenders;
    if (war->m_pDefenders && war->m_pDefenders->IsParticipant(player)) {
      _pOwnSide = war->m_pDefenders;
      _pEnemySide = war->m_pAttackers;
    }
    delete _pOffer;
    _pOffer = new CVXPeaceOffer;
    _pOffer->CVXDynamicObject::Create();
    _pOffer->m_War = _War;
    // A country that does not lead its side starts out negotiating separately, for itself alone.
    // The same goes for a side that is missing.
    _SeparateFrom = _pOwnSide == nullptr || _pOwnSide->GetLeader() != player;
    _SeparateTo = _pEnemySide == nullptr || _pEnemySide->GetLeader() != country;
    // Needs the war id, the new offer and the separate flags, so it comes after them.
    RefreshSides();
  }
  ChangeMode(PEACE_CHOICE);
  if (gpPlayer) gpPlayer->SetHeader(iw::Text("DIPPEACE"), iw::Text("DIPPEACE"));
}

CIWPeaceAction::~CIWPeaceAction() {
  delete _pPlayerShield;
  delete _pTargetShield;
  for (CVXBtn* term : _pTerms) delete term;
  for (CVXGenericButton* choice : _pChoices) delete choice;
  delete _pEligible;
  delete _pChosen;
  delete _pOffer;
}

// The war is kept as an id and looked up on each use, so one that no longer exists shows up as
// null instead of a dangling pointer. Update leaves the dialog in that case.
CVXWar* CIWPeaceAction::GetWar() const {
  return _War == NOID ? nullptr : dynamic_cast<CVXWar*>(CVXDynamicObject::GetObjectFromID(_War));
}

// The header of the detail page depends on _Demanding, which must therefore be set before this
// call.
void CIWPeaceAction::ChangeMode(VXPeaceOfferMode mode) {
  _Mode = mode;
  if (mode == PEACE_DETAIL && gpPlayer) {
    const char* header = iw::Text(_Demanding ? "PODEMAND" : "POOFFER");
    gpPlayer->SetHeader(header, header);
  }
}

// A pressed shield stands for the whole side and gives 0; a raised one gives the player's own
// country.
int CIWPeaceAction::GetFrom() const { return _pPlayerShield->isDown() ? 0 : LocalPlayerCountry(); }

int CIWPeaceAction::GetTo() const { return _pTargetShield->isDown() ? 0 : _TargetID; }

void CIWPeaceAction::ShowWarScore(int from, int to) {
  if (CVXWar* war = GetWar()) _WarScore = war->GetWarScore(LocalPlayerCountry(), from, to, false);
}

// Setting the count to 0 is enough to drop the provinces, since slots at or beyond the count are
// not read. The term buttons are raised along with it.
void CIWPeaceAction::ClearPeaceOffer() {
  _pOffer->m_ProvinceCount = 0;
  for (CVXBtn* term : _pTerms) term->Up();
}

// Closes the gap in both arrays together, so that every province keeps its new owner. Removing
// index 1 from 7, 9, 12 leaves 7, 12 and a count of 2. An index out of range is ignored.
void CIWPeaceAction::RemoveProvince(int index) {
  const int count = _pOffer->m_ProvinceCount;
  if (index < 0 || index >= count) return;
  for (int i = index; i + 1 < count; ++i) {
    _pOffer->m_Provinces[i] = _pOffer->m_Provinces[i + 1];
    _pOffer->m_NewOwners[i] = _pOffer->m_NewOwners[i + 1];
  }
  _pOffer->m_ProvinceCount = count - 1;
}

int CIWPeaceAction::GetUsedSpoils() {
  _pOffer->CalculateScore();
  return _pOffer->m_Score;
}

// The order matters. The score is read while the shields still show the current choice, for
// MakeShield presses both and GetFrom and GetTo then give 0. The lists come last, because
// eligibility depends on the state of the shields.
void CIWPeaceAction::RefreshSides() {
  if (GetWar() == nullptr) return;
  ShowWarScore(_SeparateFrom ? GetFrom() : 0, _SeparateTo ? GetTo() : 0);
  ClearPeaceOffer();
  MakeShield(_pPlayerShield, LocalPlayerCountry());
  MakeShield(_pTargetShield, _TargetID);
  RefreshListBoxes();
}

// Replaces the list objects themselves, so pointers obtained earlier no longer hold. It must not
// run while one of the lists is still inside its own Update.
void CIWPeaceAction::RefreshListBoxes() {
  delete _pEligible;
  delete _pChosen;
  _pEligible = new CNewListBox(200, 80, LISTBOX_DEFAULT, 0);
  _pChosen = new CNewListBox(200, 80, LISTBOX_DEFAULT, 0);
  AddEligibleProvinces();
}

// Sorts by province name without regard to case, and a row goes after others of the same name.
// Rows marked as removed are passed over.
void CIWPeaceAction::SortInsert(CVXSpoil* spoil, CNewListBox* list) {
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    if (strcasecmp(static_cast<CVXSpoil*>(it.Get())->GetProvinceName(), spoil->GetProvinceName()) >
        0) {
      list->InsertBefore(spoil, it);
      return;
    }
  }
  list->AddEntry(spoil);
}

void CIWPeaceAction::AddEligibleProvinces() {
  CVXWar* war = GetWar();
  if (war == nullptr) return;
  const int player = LocalPlayerCountry();
  CVXPeaceSide a, b;
  // Side a receives provinces and side b gives them up: the player is a when demanding, the target
  // is a when offering. A side counts as separate when its shield is raised.
  if (_Demanding) {
    a.m_Country = player;
    a.m_bSeparate = !_pPlayerShield->isDown();
    b.m_Country = _TargetID;
    b.m_bSeparate = !_pTargetShield->isDown();
  } else {
    a.m_Country = _TargetID;
    a.m_bSeparate = !_pTargetShield->isDown();
    b.m_Country = player;
    b.m_bSeparate = !_pPlayerShield->isDown();
  }
  a.updateSideFromWar(war);
  b.updateSideFromWar(war);
  _pOffer->m_bDemanding = _Demanding;
  CList<int>* eligible = _pOffer->GetEligibleProvinces(a, b, !_Demanding);
  for (auto it = eligible->Head(); !it.IsNone(); it = it.Next()) {
    const int id = it.Get();
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr) continue;
    const int owner = _pOffer->GetPotentialNewOwner(a, id);
    // Remembered by province id, so that Update can name the new owner when the row is chosen
    // later.
    _PotentialOwners[id] = owner;
    // The price is worked out for the country losing the province in a demand, and for the one
    // gaining it in an offer.
    CVXCountry* payer = _Demanding ? p->GetOwner() : CVXCountry::Get(owner);
    // The fraction is dropped, not rounded: a cost of 12.9 is listed as 12.
    const int value = static_cast<int>(std::trunc(p->GetPeaceCost(payer)));
    SortInsert(new CVXSpoil(p->GetName(), gov::CountryName(owner), value, id, _pEligible, _pChosen),
               _pEligible);
  }
  // The list of ids returned by the offer is this method's to free.
  delete eligible;
  _pEligible->ResetPos();
}

void CIWPeaceAction::OpenDetail(bool demanding) {
  // Set first because RefreshSides builds the eligible list from it and ChangeMode picks the
  // header by it.
  _Demanding = demanding;
  ClearPeaceOffer();
  RefreshSides();
  ChangeMode(PEACE_DETAIL);
}

void CIWPeaceAction::SetOfferValues() {
  _pOffer->m_To = _TargetID;
  _pOffer->m_From = LocalPlayerCountry();
  _pOffer->m_bSeparateTo = _SeparateTo;
  _pOffer->m_bSeparateFrom = _SeparateFrom;
  _pOffer->m_bDemanding = _Demanding;
  // Provinces without a new owner go to the receiving country: the player in a demand, the target
  // in an offer. The loop is bounded by the slot count as well as by the number of provinces.
  for (int i = 0; i < _pOffer->m_ProvinceCount && i < PROVINCE_SLOTS; ++i)
    if (_pOffer->m_NewOwners[i] == 0)
      _pOffer->m_NewOwners[i] = _Demanding ? LocalPlayerCountry() : _pOffer->m_To;
}

int CIWPeaceAction::Update(CVXEvent* event) {
  int r = CSprite::Update(event);
  // The war can end while the dialog is open. Nothing is left to negotiate then, so the player's
  // state is reset before anything below uses the war.
  if (GetWar() == nullptr) {
    if (gpPlayer) gpPlayer->SwitchState(PS_NONE);
    return 0;
  }
  if (event == nullptr) return 0;
  _pOffer->CalculateScore();
  if (_Mode == PEACE_CHOICE) {
    if (r == 0) {
      r = _pChoices[0]->Update(event);
      if (_pChoices[0]->IsClicked()) {
        _pChoices[0]->Up();
        OpenDetail(false);
      }
    }
    if (r == 0) {
      r = _pChoices[1]->Update(event);
      if (_pChoices[1]->isDown() || _pChoices[1]->IsClicked()) {
        _pChoices[1]->Up();
        // Peace without tribute is an offer with no provinces and raised term buttons. The values
        // are written here because this branch returns before the call at the end.
        ClearPeaceOffer();
        SetOfferValues();
        return 1;
      }
    }
    if (r == 0) {
      _pChoices[2]->Enable();
      r = _pChoices[2]->Update(event);
      if (_pChoices[2]->IsClicked()) {
        _pChoices[2]->Up();
        OpenDetail(true);
      }
    }
  } else {
    if (r == 0 && _pEligible->Update(event) == 3) {
      // A row has just reached the chosen list, and the offer lags behind by that one province.
      // The first chosen province the offer does not name is added: with 7 and 9 chosen and 9
      // already named, that is 7. One click moves one row, so the search stops there.
      for (auto it = _pChosen->Head(); !it.IsNone(); it = it.Next()) {
        const int id = static_cast<CVXSpoil*>(it.Get())->GetProvince();
        if (id <= 0 || _pOffer->NamesProvince(id)) continue;
        _pOffer->AddProvince(id, _PotentialOwners[id]);
        break;
      }
      r = 3;
    }
    if (r == 0 && _pChosen->Update(event) == 3) {
      // The reverse case: the offer still names a province whose row has left the chosen list. The
      // loop stops after the removal, because RemoveProvince has shifted the later slots down.
      for (int i = 0; i < _pOffer->m_ProvinceCount; ++i) {
        bool listed = false;
        for (auto it = _pChosen->Head(); !it.IsNone(); it = it.Next())
          listed =
              listed || static_cast<CVXSpoil*>(it.Get())->GetProvince() == _pOffer->m_Provinces[i];
        if (!listed) {
          RemoveProvince(i);
          break;
        }
      }
      r = 3;
    }
    if (r == 0) {
      r = _pPlayerShield->Update(event);
      if (_pPlayerShield->IsClicked() && _pOwnSide && GetFrom() == _pOwnSide->GetLeader()) {
        _SeparateFrom = !_SeparateFrom;
        ShowWarScore(_SeparateFrom ? GetFrom() : 0, _SeparateTo ? GetTo() : 0);
      }
    }
    if (r == 0) {
      r = _pTargetShield->Update(event);
      if (_pTargetShield->IsClicked() && _pEnemySide && GetTo() == _pEnemySide->GetLeader()) {
        _SeparateTo = !_SeparateTo;
        ShowWarScore(_SeparateFrom ? GetFrom() : 0, _SeparateTo ? GetTo() : 0);
      }
    }
    // Disarmament, access and puppet status can be set in a demand; when tribute is offered their
    // buttons are disabled.
    if (_Demanding) {
      _pOffer->m_bDisarm = _pTerms[0]->isDown();
      _pOffer->m_bAccess = _pTerms[1]->isDown();
      _pOffer->m_bPuppet = _pTerms[2]->isDown();
      for (CVXBtn* term : _pTerms) term->Enable();
    } else {
      for (CVXBtn* term : _pTerms) iw::DisableButton(term);
    }
    for (CVXBtn* term : _pTerms)
      if (r == 0) r = term->Update(event);
  }
  // Runs after the lists and buttons have had the event, so the offer takes up changed separate
  // flags and fills in an owner for a province just added.
  SetOfferValues();
  return r;
}

int CIWPeaceAction::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  if (GetCountry() == nullptr) return 0;
  _pPlayerShield->DrawAt(392, 120);
  _pTargetShield->DrawAt(880 - _pTargetShield->GetWidth() / 2, 120);
  char text[512];
  iw::PrintDropCenter(iw::kFont24Bold, Title("SUE_FOR_PEACE_TITLE", text, sizeof text), 648, 120,
                      iw::kWhite);
  // A plus sign is added from 1 upwards; a negative score brings its own minus sign, and 0 is
  // shown bare.
  iw::Format(text, sizeof text, "%s \xA7Y%s%d\\%%", iw::Text("WARSCORE"), _WarScore >= 1 ? "+" : "",
             _WarScore);
  iw::PrintDropCenter("gfx\\fonts\\eurostilecond20bold.bmp", text, 648, 144,
                      iw::Colour(202, 188, 119));
  if (CFont* font = iw::Font(iw::kFont14)) {
    font->PrintDrop(iw::Text(_SeparateFrom ? "PO_SEPARATE" : "PO_ALLIANCE"), 392, 200,
                    CVideo::pBackBuffer, iw::kWhite);
    font->PrintDropRight(iw::Text(_SeparateTo ? "PO_SEPARATE" : "PO_ALLIANCE"), 900, 200,
                         CVideo::pBackBuffer, iw::kWhite);
  }
  if (_Mode == PEACE_CHOICE) {
    // From top to bottom the choices read demand, none, offer, which is the reverse of their order
    // in the array.
    _pChoices[2]->DrawAt(592, 232);
    _pChoices[1]->DrawAt(592, 256);
    _pChoices[0]->DrawAt(592, 280);
    return 0;
  }
  static const char* const kTerms[3] = {"PO_FORCED_DISARMAMENT", "PO_MILITARY_ACCESS",
                                        "PO_MAKE_PUPPET"};
  for (int i = 0; i < 3; ++i) {
    // The terms stand 24 pixels apart, at 232, 256 and 280. In a demand they are drawn on the
    // right, below the target's shield, with the label left of the box; in an offer they are on
    // the left with the label after the box.
    const int y = 232 + 24 * i;
    if (_Demanding) {
      _pTerms[i]->DrawAt(888, y);
      iw::PrintRight(iw::kFont14, iw::Text(kTerms[i]), 880, y, iw::kWhite);
    } else {
      _pTerms[i]->DrawAt(392, y);
      iw::Print(iw::kFont14, iw::Text(kTerms[i]), 416, y, iw::kWhite);
    }
  }
  // Shows the score last worked out in Update; drawing does not calculate it again.
  iw::PrintCenter(
      iw::kFont14,
      iw::Format(text, sizeof text, "%s %d\\%%", iw::Text("PCSELECTED"), _pOffer->m_Score), 648,
      370, iw::kWhite);
  _pEligible->MoveTo(544, 184);
  _pEligible->Draw(type);
  _pChosen->MoveTo(544, 280);
  _pChosen->Draw(type);
  return 0;
}

const char* CIWPeaceAction::GetInstantRollover(int x, int y) {
  if (_Mode != PEACE_DETAIL) return nullptr;
  if (_pEligible->Within(x, y))
    for (auto it = _pEligible->Head(); !it.IsNone(); it = it.Next()) {
      if (it.IsRemoved() || !it.Get()->Within(x, y)) continue;
      // The text is built in a file-wide buffer so that it outlives this call. The next tool tip
      // overwrites it, so the pointer is not one to keep.
      return iw::Format(gPeaceText, sizeof gPeaceText,
                        iw::Text(_Demanding ? "POROLLDEMPROV" : "POROLLOFFPROV"),
                        static_cast<CVXSpoil*>(it.Get())->GetProvinceName());
    }
  // The band below the terms names the first province on the table and what is done with it.
  const int bx = x - GetX(), by = y - GetY();
  if (bx >= 24 && bx <= 144 && by >= 262 && by <= 311)
    for (auto it = _pChosen->Head(); !it.IsNone(); it = it.Next()) {
      if (it.IsRemoved()) continue;
      // The province sentence is formatted here first and then joined with the sentence for demand
      // or offer in the shared buffer.
      char name[256];
      iw::Format(name, sizeof name, iw::Text("POROLLPROV"),
                 static_cast<CVXSpoil*>(it.Get())->GetProvinceName());
      return iw::Format(gPeaceText, sizeof gPeaceText, "%s%s", name,
                        iw::Text(_Demanding ? "POROLLDEMAND" : "POROLLOFFER"));
    }
  // Entries follow the order of _pTerms, and the number is inserted in the term's text: demanding
  // the first term shows 50. In an offer one common text is returned for all three.
  static const struct {
    const char* key;
    int value;
  } kTerms[3] = {{"PO_DISAR", 50}, {"PO_ACCES", 20}, {"PO_MAKSA", 70}};
  for (int i = 0; i < 3; ++i)
    if (_pTerms[i]->Within(x, y)) {
      if (!_Demanding) return iw::Text("DIPROL_SUEING");
      return iw::Format(gPeaceText, sizeof gPeaceText, iw::Text(kTerms[i].key), kTerms[i].value);
    }
  return nullptr;
}
