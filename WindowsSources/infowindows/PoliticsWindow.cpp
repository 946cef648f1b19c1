// The politics window: choosing a country, the filtered and sorted country list with its rows,
// the shields, the domestic-policy rows and their requests, the order of event handling, the
// drawing of the panel and its tool tips.
#include "infowindows/PoliticsWindow.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/Palette.h"
#include "graphics/Slider.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "infowindows/AllianceMenu.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/IWAction.h"
#include "infowindows/MinisterPanel.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/LocaleTime.h"

namespace {

// Indexed by filter value: the constructor labels tab i with entry i, and a click on tab i is cast
// straight to the filter i. The order must therefore stay that of the enum.
const char* const kFilterKeys[FILTER_COUNT] = {"CIF_ALL",     "CIF_AXIS",   "CIF_ALLIES",
                                               "CIF_COMMIES", "CIF_AFRICA", "CIF_AMERICA",
                                               "CIF_ASIA",    "CIF_EUROPE"};
// Tool tips return pointers into these static buffers, so a text holds only until the next call
// that writes the same buffer. The delayed tip has its own buffer and so does not overwrite an
// instant one.
char gPolicyText[2048];
char gRowText[1024];
char gDelayed[256];

// Can be null, and the callers below test for it before use.
CVXCountry* Local() { return gpPlayer; }

int Policy(const CVXCountry& c, int slider) { return c.GetPolicy(slider); }

const char* IdeologyName(const CVXCountry& c) {
  const int ideology = c.m_pDomesticPolicy ? c.m_pDomesticPolicy->GetCurrentIdeology() : 0;
  const char* name = CMinister::GetCategoryName(ideology);
  return name ? name : "";
}

// A missing local country, diplomacy object or relation counts as 0, so the caller can print the
// result without a test.
float RelationTo(int country) {
  const CVXCountry* local = Local();
  if (local == nullptr || local->m_pDiplomacy == nullptr) return 0.0f;
  const CVXDipRelation* r = local->m_pDiplomacy->GetRelation(country);
  return r ? r->GetValue() : 0.0f;
}

// Decides whether a country belongs in the list under a filter. A true result also guarantees that
// CVXCountry::Get(id) is not null, which RebuildCountries relies on.
bool Passes(int filter, int id) {
  CVXCountry* c = CVXCountry::Get(id);
  if (c == nullptr) return false;
  CVXAlliance* permanent = filter == FILTER_AXIS      ? gGlobal.m_pAxis
                           : filter == FILTER_ALLIES  ? gGlobal.m_pAllies
                           : filter == FILTER_COMMIES ? gGlobal.m_pComintern
                                                      : nullptr;
  // The range test needs the three alliance filters to be consecutive in the enum. The null test
  // matters: without it, an alliance that does not exist would match every country that has no
  // alliance.
  if (filter >= FILTER_AXIS && filter <= FILTER_COMMIES &&
      (permanent == nullptr || c->m_pAlliance != permanent))
    return false;
  if (!CVXCountry::IsRealCountry(id)) return false;
  if (filter >= FILTER_AFRICA) {
    const CProvince* capital = c->GetCapitalProvince();
    // A country without a capital province gets continent 0, which matches no case, so it appears
    // under none of the continent filters. A capital on continent 2 passes only FILTER_AMERICA
    // among them.
    const int continent = capital ? capital->GetContinent() : 0;
    switch (filter) {
      case FILTER_AFRICA: return continent == 6;
      case FILTER_AMERICA: return continent == 1 || continent == 2;
      case FILTER_ASIA: return continent == 4 || continent == 5;
      default: return continent == 3;
    }
  }
  return true;
}

}  // namespace

// ---- A country of the list ----

CIWCountryInfoSlot::CIWCountryInfoSlot(int country)
    : _Country(country),
      _pFlag(new CSprite(CVXCountry::GetFlagName(country))),
      _pHighlight(new CSprite("gfx\\interface\\hl_country.bmp")) {
  _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  _pFlag->SetTotalFrames(25);
  _pFlag->SetFrameDelay(5);
  SetSelectable(true);
}

CIWCountryInfoSlot::~CIWCountryInfoSlot() {
  delete _pFlag;
  delete _pHighlight;
}

// The event only drives the flag animation. Returning 0 leaves it unconsumed.
int CIWCountryInfoSlot::Update(CVXEvent* event) {
  _pFlag->Update(event);
  return 0;
}

int CIWCountryInfoSlot::Draw(CVXDrawType) {
  const int x = _X, y = _Y;
  // Drawn first so that the flag and the name lie on top of the highlight.
  if (IsSelected()) _pHighlight->DrawAt(x, y);
  _pFlag->DrawAt(x, y);
  iw::Print(iw::kFont14, gov::CountryName(_Country), x + 32, y + 4,
            IsHighlighted() ? gov::Orange() : iw::kWhite);
  const CVXCountry* c = CVXCountry::Get(_Country);
  // A master other than 0 marks a puppet; its row ends after the name, with no resource icons.
  if (c == nullptr || (c->m_pDiplomacy && c->m_pDiplomacy->m_Master != 0)) return 0;
  // Oil, energy, metal, rare materials, money, supplies.
  static const int kResources[6] = {0, 1, 2, 3, 4, 5};
  // Translates the resource order into icon numbers, so the two arrays must be changed together.
  // For example, resource 1 (energy) uses icon 5 and resource 2 (metal) uses icon 1.
  static const int kIcons[6] = {0, 5, 1, 2, 3, 7};
  int at = x + 140;
  for (int i = 0; i < 6; ++i) {
    // The limit lies just under 1, so a surplus of 0.99995 still counts as a whole unit while 0.5
    // shows nothing. Skipped resources do not advance the position, which packs the icons to the
    // left.
    if (c->GetSurplus(kResources[i]) <= 0.9999f) continue;
    CSprite* icon = gov::ResourceIcon(kIcons[i]);
    if (icon) icon->DrawAt(at, y);
    // Icons wider than their column would cover each other.
    at += icon && icon->GetWidth() > 14 ? icon->GetWidth() : 14;
  }
  return 0;
}

// Builds the tip line by line in a string, then copies it to gRowText because the caller gets a
// plain pointer that must outlive this call. Text beyond 1023 characters is cut off.
const char* CIWCountryInfoSlot::GetInstantRollover(int, int) {
  const CVXCountry* c = CVXCountry::Get(_Country);
  const CVXCountry* local = Local();
  if (c == nullptr) return nullptr;
  std::string text = IdeologyName(*c);
  text += "\n";
  char line[512];
  text += iw::Format(line, sizeof line, iw::Text("OURLEATION"),
                     static_cast<double>(RelationTo(_Country)));
  text += "\n";
  text += iw::Format(line, sizeof line, iw::Text("BELILIGINFO"),
                     static_cast<double>(c->m_Belligerence));
  text += "\n";
  // War is tested before alliance, so at most one of the two lines appears. The null test on the
  // alliance keeps two countries without one from being shown as allies.
  if (local != nullptr && local->AmIAtWarWith(_Country)) {
    text += iw::Text("HP_ATWARWITHUS");
    text += "\n";
  } else if (local != nullptr && local->m_pAlliance != nullptr &&
             local->m_pAlliance == c->m_pAlliance) {
    text += iw::Text("HP_ALLYTWITHUS");
    text += "\n";
  }
  if (c->m_pDiplomacy && c->m_pDiplomacy->m_Master != 0) {
    text += iw::Format(line, sizeof line, iw::Text("DIP_PUPPET_SHORT"),
                       gov::CountryName(c->m_pDiplomacy->m_Master));
    text += "\n";
  }
  // Adding 0.5 before the cast rounds the second figure to the nearest whole number: 41.6 is shown
  // as 42 instead of 41.
  text += iw::Format(line, sizeof line, "%s: %d/%d", iw::Text("EYR_T_IC"), c->GetTotalIC(),
                     static_cast<int>(c->m_RawIC + 0.5f));
  text += "\n";
  std::snprintf(gRowText, sizeof gRowText, "%s", text.c_str());
  return gRowText;
}

// ---- A shield ----

CIWCountryDetailedInformation::CIWCountryDetailedInformation(int country)
    : CVXBtn(CVXCountry::GetShieldName(country), 0, 0), _Country(country) {
  SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
}

// The base class draws the shield and the text goes 56 pixels to its right. If the country can't
// be found, the shield stands alone.
int CIWCountryDetailedInformation::Draw(CVXDrawType type) {
  CVXBtn::Draw(type);
  const CVXCountry* c = CVXCountry::Get(_Country);
  if (c == nullptr) return 0;
  const int x = GetX() + 56, y = GetY();
  char text[256];
  iw::Print(iw::kFont14Bold, c->GetName() ? c->GetName() : "", x, y, iw::kWhite);
  iw::Print(iw::kFont14, IdeologyName(*c), x, y + 24, gov::Orange());
  // Relations with oneself mean nothing, so the player's own shield leaves this line out.
  if (_Country != LocalPlayerCountry())
    iw::Print(iw::kFont14,
              iw::Format(text, sizeof text, iw::Text("OURLEATION"),
                         static_cast<double>(RelationTo(_Country))),
              x, y + 36, gov::Orange());
  iw::Print(iw::kFont14,
            iw::Format(text, sizeof text, iw::Text("BELILIGINFO"),
                       static_cast<double>(c->m_Belligerence)),
            x, y + 48, gov::Orange());
  return 0;
}

// ---- The window ----

CPoliticsWindow::CPoliticsWindow(CVXPlayer* player) : CInformationWindow(player) {
  _pBackground = new CSprite("gfx\\interface\\bg_diplomacy.bmp");
  _pBackground->SetLocalPalette(CPalette::FindPalette("bg_diplomacy.bmp"));
  _pDiplomacyFrame = new CSprite("gfx\\interface\\frame_diplomacy.bmp");
  _pPoliticsFrame = new CSprite("gfx\\interface\\frame_politics.bmp");
  _pCountryList = new CNewListBox(224, 408, LISTBOX_DEFAULT, 0);
  // The selection has to outlast the mouse release, because Update reads it on each event to learn
  // which country to show.
  _pCountryList->_DeselectOnRelease = false;
  CFont* font = iw::Font(iw::kFont14);
  for (int i = 0; i < FILTER_COUNT; ++i)
    _pTabs[i] = new CVXBtn("gfx\\interface\\tab_diplomacy.bmp", iw::Text(kFilterKeys[i]), font, 0,
                           0, gov::Orange());
  _pActionList = new CNewListBox(152, 264, LISTBOX_DEFAULT, 0);
  _pActionList->_DeselectOnRelease = false;
  CFont* bold = iw::Font(iw::kFont14Bold);
  _pOK = new CVXGenericButton(iw::Text("OK"), bold, 64);
  _pOK->SetHotKey(13);
  _pCancel = new CVXGenericButton(iw::Text("CANCEL"), bold, 64);
  _pCancel->SetHotKey(14);
  // Seven policies, each with a slider from 0 to 9. The knobs are locked because a policy is
  // changed through the minus and plus buttons, not by dragging.
  for (int i = 0; i < 7; ++i) {
    _pSliders[i] = new CSlider(0.0f, 9.0f, 5.0f, 1.0f, "gfx\\empty.bmp", "gfx\\empty.bmp",
                               "gfx\\interface\\button area\\btn_slider.bmp",
                               "gfx\\interface\\sprite_slider.bmp");
    _pSliders[i]->SetShowArrows(false);
    _pSliders[i]->GetKnob()->Lock();
    _pMinus[i] = new CVXBtn("gfx\\interface\\button area\\btn_minus_small.bmp", 0, 0);
    _pPlus[i] = new CVXBtn("gfx\\interface\\button area\\btn_plus_small.bmp", 0, 0);
    // Parked off the screen until Draw places them, which it does only for the player's own
    // country.
    _pMinus[i]->MoveTo(-100, -100);
    _pPlus[i]->MoveTo(-100, -100);
  }
  // The loop variable is a reference to the array slot; with a plain copy the new buttons would be
  // lost and the slots left unset.
  for (CVXBtn*& button : _pMinisters) button = new CVXBtn;
  _pOK->MoveTo(-1000, -1000);
  _pCancel->MoveTo(-1000, -1000);
}

// The window owns all of these objects. Several may be null here, such as the dialog or the
// replacement list, and deleting null does nothing.
CPoliticsWindow::~CPoliticsWindow() {
  delete _pDialog;
  delete _pReplacement;
  delete _pInfoBox;
  delete _pBackground;
  delete _pDiplomacyFrame;
  delete _pPoliticsFrame;
  delete _pChosenShield;
  delete _pOwnShield;
  delete _pCountryList;
  for (CVXBtn* tab : _pTabs) delete tab;
  delete _pActionList;
  delete _pOK;
  delete _pCancel;
  for (int i = 0; i < 7; ++i) {
    delete _pSliders[i];
    delete _pMinus[i];
    delete _pPlus[i];
  }
  for (CVXBtn* button : _pMinisters) delete button;
}

// Looks the id up afresh on each call instead of keeping a pointer. The result can be null, so
// callers test it.
CVXCountry* CPoliticsWindow::GetCurrent() const { return CVXCountry::Get(_Chosen); }

// Picks the country to show from the province selected on the map, then refills the whole window.
// It also runs after a policy change, to bring the sliders and buttons up to date.
void CPoliticsWindow::InitState() {
  const int selected = CGameMap::nSelected;
  CVXCountry* show = nullptr;
  if (const CProvince* p = CProvince::GetProvince(selected)) {
    show = p->GetController();
    // The controller is shown by default, but a selected acting capital shows its owner. So
    // clicking an occupied capital opens the country it belongs to, not the occupier.
    if (selected != 0 && p->GetOwner() != nullptr && p->GetOwner()->GetActingCapital() == selected)
      show = p->GetOwner();
  }
  delete _pOwnShield;
  _pOwnShield = new CIWCountryDetailedInformation(LocalPlayerCountry());
  InitCountry(show);
  // Must follow InitCountry, because it selects the row of _Chosen. In the reverse order the old
  // country's row would be selected, and the next Update would switch the window back to it.
  RebuildCountries(FILTER_ALL);
  CGameMap::nSelected = 0;
}

// Makes a country the shown one and refreshes everything that depends on it. Null stands for the
// player's own country, and any open replacement list is closed.
void CPoliticsWindow::InitCountry(CVXCountry* country) {
  if (country == nullptr) country = Local();
  _Chosen = country ? country->GetCountryID() : 0;
  delete _pReplacement;
  _pReplacement = nullptr;
  delete _pChosenShield;
  _pChosenShield = new CIWCountryDetailedInformation(_Chosen);
  for (int i = 0; i < 7; ++i) {
    CSlider* slider = _pSliders[i];
    slider->GetKnob()->Enable();
    // The scale is mirrored: policy value 9 puts the knob at the left end (0), and value 2 puts it
    // at 7. The next line clamps the result to the slider's range.
    const float value = country ? 9.0f - static_cast<float>(Policy(*country, i)) : 4.0f;
    slider->SetValue(value < 0.0f ? 0.0f : value > 9.0f ? 9.0f : value);
    slider->GetKnob()->Lock();
  }
  LoadMinisterPictures();
  RefreshInfoBox();
  RebuildActions();
}

// Refills the list for one filter, leaving just that filter's tab pressed, and selects the row of
// the shown country again if it passed the filter.
void CPoliticsWindow::RebuildCountries(VLTCountryFilter filter) {
  for (CVXBtn* tab : _pTabs) tab->Up();
  if (filter >= 0 && filter < FILTER_COUNT) _pTabs[filter]->Down();
  // The selection is dropped before the rows go, so that it can't refer to a row that has been
  // cleared.
  _pCountryList->ClearSelection();
  iw::ClearList(_pCountryList);
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    if (!Passes(filter, id)) continue;
    const CVXCountry* c = CVXCountry::Get(id);
    const char* name = c->GetName() ? c->GetName() : "";
    auto* row = new CIWCountryInfoSlot(id);
    // Insertion sort by name, ignoring case: the search stops at the first row whose name comes
    // later. With Brazil and China listed, Chile stops at China and goes in before it. Equal names
    // stay in id order because the comparison is strict.
    auto at = _pCountryList->Head();
    for (; !at.IsNone(); at = at.Next()) {
      const int other = static_cast<CIWCountryInfoSlot*>(at.Get())->GetCountry();
      if (strcasecmp(gov::CountryName(other), name) > 0) break;
    }
    if (at.IsNone())
      _pCountryList->AddEntry(row);
    else
      _pCountryList->InsertBefore(row, at);
  }
  _pCountryList->ResetPos();
  _pCountryList->ClearSelection();
  // If the filter excludes the shown country, no row is selected. The window keeps showing it,
  // since Update changes country only when there is a selected row.
  for (auto it = _pCountryList->Head(); !it.IsNone(); it = it.Next())
    if (static_cast<CIWCountryInfoSlot*>(it.Get())->GetCountry() == _Chosen)
      _pCountryList->SetSelection(it.Get());
}

// Works on the player's own country, so Update calls it only while that country is shown. Both
// buttons are enabled or disabled anew on each event, even when the event has already been
// consumed.
void CPoliticsWindow::UpdatePolicies(CVXEvent* event, int* code) {
  CVXCountry* local = Local();
  if (local == nullptr) return;
  for (int i = 0; i < 7; ++i) {
    const int value = Policy(*local, i);
    _pMinus[i]->Enable();
    // Minus raises the stored value and plus lowers it, because the slider runs the other way.
    // From value 3, minus asks for 4 and the knob moves left from 6 to 5.
    if (!local->CanChangePolicy(i, value + 1)) iw::DisableButton(_pMinus[i]);
    _pPlus[i]->Enable();
    if (!local->CanChangePolicy(i, value - 1)) iw::DisableButton(_pPlus[i]);
    // Sliders receive timer ticks only, so mouse events never reach them from here.
    if (event->GetType() == _CVXEVT_TIMER_TICK_LOOP_) _pSliders[i]->Update(event);
    if (*code == 0) {
      *code = _pMinus[i]->Update(event);
      if (_pMinus[i]->IsClicked()) {
        local->ChangePolicy(i, value + 1);
        // Reloads the sliders from the new policy. The return is needed because the value read
        // above is now out of date.
        InitState();
        return;
      }
    }
    if (*code == 0) {
      *code = _pPlus[i]->Update(event);
      if (_pPlus[i]->IsClicked()) {
        local->ChangePolicy(i, value - 1);
        InitState();
        return;
      }
    }
  }
}

// Offers the event to the parts in a fixed order. A code of 0 means nobody has taken it yet; once
// it is nonzero, the tabs and the own shield are skipped, and the later steps receive the code to
// do the same.
int CPoliticsWindow::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  if (GetCurrent() == nullptr) InitCountry(nullptr);
  int code = 0;
  if (_pReplacement != nullptr) {
    code = _pReplacement->Update(event);
    // Code 1 closes the replacement list, and the country is loaded again so that the minister
    // pictures are up to date. With any other nonzero code the country list does not see the
    // event.
    if (code == 1) {
      delete _pReplacement;
      _pReplacement = nullptr;
      InitCountry(GetCurrent());
    } else if (code == 0) {
      code = _pCountryList->Update(event);
    }
  } else {
    code = _pCountryList->Update(event);
  }
  // Compares ids first, so the country is loaded once when the selection changes and not again on
  // each event. With no selection the cast gives null and nothing happens.
  if (auto* row = dynamic_cast<CIWCountryInfoSlot*>(_pCountryList->GetSelection()))
    if (row->GetCountry() != _Chosen) InitCountry(CVXCountry::Get(row->GetCountry()));
  for (int i = 0; i < FILTER_COUNT; ++i) {
    if (code != 0) break;
    code = _pTabs[i]->Update(event);
    if (_pTabs[i]->IsClicked()) RebuildCountries(static_cast<VLTCountryFilter>(i));
  }
  if (code == 0 && _pOwnShield != nullptr) {
    code = _pOwnShield->Update(event);
    if (_pOwnShield->IsClicked()) {
      // Without clearing the selection, the next Update would find the old row still selected and
      // switch straight back to that country.
      _pCountryList->SetNoSelection();
      InitCountry(nullptr);
    }
  }
  if (UpdateActions(event, &code)) return 0;
  // Ministers and policies can be changed only for the player's own country.
  if (_Chosen == LocalPlayerCountry()) {
    UpdateMinisters(event, &code);
    UpdatePolicies(event, &code);
  }
  // The base class gets the event whatever the code is, unless UpdateActions has already ended the
  // call.
  return CInformationWindow::Update(event);
}

// ---- Drawing ----

int CPoliticsWindow::Draw(CVXDrawType) {
  if (GetCurrent() == nullptr) InitState();
  _pBackground->DrawAt(96, 96);
  const bool own = _Chosen == LocalPlayerCountry();
  // The two frames have different origins: the politics frame starts at y 400, the diplomacy frame
  // at the top of the panel.
  if (own)
    _pPoliticsFrame->DrawAt(368, 400);
  else
    _pDiplomacyFrame->DrawAt(368, 96);
  if (_pOwnShield) _pOwnShield->DrawAt(112, 112);
  // Drawing also sets the positions that Within tests later, so clicks and tool tips depend on the
  // layout given here.
  _pCountryList->MoveTo(112, 248);
  _pCountryList->Draw(DRAW_NORMAL);
  // Two rows of four tabs: tab 5 lands in the second column of the second row, at x 160, y 216.
  for (int i = 0; i < FILTER_COUNT; ++i) _pTabs[i]->DrawAt(96 + 64 * (i % 4), i < 4 ? 200 : 216);
  // Ten posts in two columns of five: post 5 has column 1 and row 2, which gives x 544, y 512.
  for (int p = 0; p < 10; ++p)
    ShowMinister(static_cast<VLTGovernmentPosition>(p),
                 CPoint{384 + 160 * (p % 2), 416 + 48 * (p / 2)});
  for (int i = 0; i < 7; ++i) {
    const int y = 424 + 32 * i;
    iw::Print(iw::kFont14, CVXDomesticPolicy::GetLeftName(i), 736, y, iw::kWhite);
    iw::PrintRight(iw::kFont14, CVXDomesticPolicy::GetRightName(i), 896, y, iw::kWhite);
    _pSliders[i]->MoveTo(746, y + 18);
    _pSliders[i]->Draw(DRAW_NORMAL);
    if (own) {
      _pMinus[i]->DrawAt(736, y + 16);
      _pPlus[i]->DrawAt(880, y + 16);
    } else {
      // Moved away again so that buttons left from showing the player's own country can neither be
      // clicked nor give a tool tip.
      _pMinus[i]->MoveTo(-100, -100);
      _pPlus[i]->MoveTo(-100, -100);
    }
  }
  _pActionList->MoveTo(760, 112);
  _pActionList->Draw(DRAW_NORMAL);
  // An open dialog takes the place of the shield and the info box.
  if (_pDialog != nullptr) {
    DrawDialog();
  } else {
    if (_pChosenShield) _pChosenShield->DrawAt(384, 112);
    if (_pInfoBox != nullptr) {
      _pInfoBox->MoveTo(384, 212);
      _pInfoBox->Draw(DRAW_NORMAL);
    }
  }
  // Drawn last so that it covers whatever lies beneath it.
  if (_pReplacement != nullptr) _pReplacement->Draw(DRAW_NORMAL);
  return 0;
}

// ---- Tool tips ----

const char* CPoliticsWindow::PolicyRollover(int x, int y) {
  const CVXCountry* chosen = GetCurrent();
  const CVXCountry* local = Local();
  if (chosen == nullptr || local == nullptr) return nullptr;
  char line[1024];
  for (int i = 0; i < 7; ++i) {
    const int value = Policy(*chosen, i);
    const bool overMinus = _pMinus[i]->Within(x, y), overPlus = _pPlus[i]->Within(x, y);
    const bool minusOff = _pMinus[i]->IsDisabled(), plusOff = _pPlus[i]->IsDisabled();
    if (minusOff && plusOff && (overMinus || overPlus)) {
      char date[kDateTextSize] = {};
      if (chosen->m_pDomesticPolicy)
        ConvertToLocaleTime(date, chosen->m_pDomesticPolicy->GetBoostDate());
      return iw::Format(gPolicyText, sizeof gPolicyText, iw::Text("DOMW_DELAY"), date);
    }
    if (plusOff && !minusOff && overPlus && value > 0 && !local->CanChangePolicy(i, value - 1))
      return iw::Text("DOMW_CAP");
    if (minusOff && !plusOff && overMinus && value <= 8 && !local->CanChangePolicy(i, value + 1))
      return iw::Text("DOMW_CAP");
    const CVXDomesticPolicy* policy = chosen->m_pDomesticPolicy;
    if (!minusOff && overMinus && value < 9) {
      std::string text =
          iw::Format(line, sizeof line, iw::Text("DOMW_MODIFY"), CVXDomesticPolicy::GetLeftName(i));
      if (policy) text += policy->GetPolicyEffectsDesc(i, 1);
      std::snprintf(gPolicyText, sizeof gPolicyText, "%s", text.c_str());
      return gPolicyText;
    }
    if (!plusOff && overPlus && value > 0) {
      std::string text = iw::Format(line, sizeof line, iw::Text("DOMW_MODIFY"),
                                    CVXDomesticPolicy::GetRightName(i));
      if (policy) text += policy->GetPolicyEffectsDesc(i, -1);
      std::snprintf(gPolicyText, sizeof gPolicyText, "%s", text.c_str());
      return gPolicyText;
    }
    CSlider* s = _pSliders[i];
    if (x > s->GetX() && x < s->GetX() + s->GetWidth() && y > s->GetY() - 12 &&
        y < s->GetY() + 12 && policy) {
      std::snprintf(gPolicyText, sizeof gPolicyText, "%s", policy->GetPolicyEffectsDesc(i, 0));
      return gPolicyText;
    }
  }
  return nullptr;
}

const char* CPoliticsWindow::GetInstantRollover(int x, int y) {
  if (GetCurrent() == nullptr) return nullptr;
  if (_pDialog != nullptr && _pDialog->Within(x, y)) return _pDialog->GetInstantRollover(x, y);
  if (_pReplacement != nullptr && _pReplacement->Within(x, y))
    return _pReplacement->GetInstantRollover(x, y);
  if (const char* minister = MinisterRollover(*this, x, y)) return minister;
  if (_pActionList->Within(x, y)) {
    const CVXCountry* local = Local();
    if (local != nullptr && _Chosen >= 0 && _Chosen < COUNTRY_COUNT &&
        local->m_DiplomaticSendDates[_Chosen].GetHours() > CVXGame::GetCurrentDate().GetHours()) {
      char date[kDateTextSize] = {};
      ConvertToLocaleTime(date, local->m_DiplomaticSendDates[_Chosen]);
      return iw::Format(gPolicyText, sizeof gPolicyText, "%s\n%s", iw::Text("DIPROL_NO_INSTANT"),
                        date);
    }
    for (auto it = _pActionList->Head(); !it.IsNone(); it = it.Next())
      if (!it.IsRemoved() && it.Get()->IsHighlighted())
        return GetCurrentRollover(static_cast<CDiplomaticAction*>(it.Get())->GetAction());
  }
  if (const char* policy = PolicyRollover(x, y)) return policy;
  if (_pCountryList->Within(x, y)) return _pCountryList->GetInstantRollover(x, y);
  return nullptr;
}

const char* CPoliticsWindow::GetDelayedRollover(int x, int y) {
  if (_pDialog != nullptr && _pDialog->Within(x, y)) return _pDialog->GetDelayedRollover(x, y);
  if (GetCurrent() == nullptr) return nullptr;
  for (int i = 0; i < 7; ++i) {
    CSlider* s = _pSliders[i];
    if (x > s->GetX() && x < s->GetX() + s->GetWidth() && y > s->GetY() - 12 &&
        y < s->GetY() + 12) {
      char key[32];
      std::snprintf(key, sizeof key, "POLICYDESC_%d", i);
      std::snprintf(gDelayed, sizeof gDelayed, "%s", iw::Text(key));
      return gDelayed;
    }
  }
  if (_pReplacement != nullptr && _pReplacement->Within(x, y))
    return _pReplacement->GetDelayedRollover(x, y);
  if (_pCountryList->Within(x, y)) return _pCountryList->GetDelayedRollover(x, y);
  return nullptr;
}
