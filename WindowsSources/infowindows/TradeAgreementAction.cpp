// The trade agreement dialogs: the sliders' limits from the surpluses, the deal read back, the
// agreement chosen for cancelling, their drawing and tool tips.
#include "infowindows/TradeAgreementAction.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "country/Country.h"
#include "graphics/Palette.h"
#include "graphics/Slider.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/NegotiationsAction.h"
#include "infowindows/ProductionSlots.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/Treaty.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

// Static because the tool tip returns a pointer to it; the text holds until the next slider tip is
// written.
char gLimitText[512];

// Slider order is the resources' own: oil, energy, metal, rare materials, money, supplies.
const char* const kIcons[6] = {
    "gfx\\interface\\icon_large_oil.bmp",   "gfx\\interface\\icon_large_energy.bmp",
    "gfx\\interface\\icon_large_metal.bmp", "gfx\\interface\\icon_large_rubber.bmp",
    "gfx\\interface\\icon_large_money.bmp", "gfx\\interface\\icon_large_supplies.bmp"};
// The detailed top-bar tool tips of the icons.
constexpr int kTips[6] = {0, 5, 1, 2, 3, 7};

// Makes a new sprite at each call, which the caller has to delete.
CSprite* Shield(int country) {
  auto* shield = new CSprite(CVXCountry::GetShieldName(country));
  shield->SetTotalFrames(4);
  shield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
  return shield;
}

// The most the player can give of a resource, and the most he can ask.
float MostGiven(int resource) {
  const CVXCountry* player = gpPlayer;
  float p = player ? player->GetSurplus(resource) : 0.0f;
  // Money and supplies can be offered up to the full 100 whatever the surplus. For the others the
  // surplus counts, held between 0 and 100: 130 gives 100 and -5 gives 0.
  if (resource == 4 || resource == 5) p = 100.0f;
  return std::min(std::max(p, 0.0f), 100.0f);
}

// Here the target's surplus counts for all six resources, with no exception for money and
// supplies. An unknown country has nothing to ask for.
float MostAsked(int resource, int target) {
  const CVXCountry* t = CVXCountry::Get(target);
  const float s = t ? t->GetSurplus(resource) : 0.0f;
  return std::min(std::max(s, 0.0f), 100.0f);
}

}  // namespace

// ---- Offering ----

CIWOfferTradeAgreementAction::CIWOfferTradeAgreementAction(VLTDiplomacyAction action, int country,
                                                           const char* bitmap)
    : CIWAction(action, country, bitmap) {
  // Each slider runs from -100 to 100 and starts at 0. The positive side is what the player gives,
  // the negative side what he asks.
  for (int r = 0; r < 6; ++r) {
    _pSliders[r] = new CSlider(
        -100.0f, 100.0f, 0.0f, 0.1f, "gfx\\interface\\button area\\btn_minus_small.bmp",
        "gfx\\interface\\button area\\btn_plus_small.bmp",
        "gfx\\interface\\button area\\btn_slider.bmp", "gfx\\interface\\sprite_slider.bmp");
    _pSliders[r]->SetAccelerated(true);
  }
  // Must come after the loop, as it uses all six sliders.
  SetSliders();
  _pPlayerShield = Shield(LocalPlayerCountry());
  _pTargetShield = Shield(country);
  for (int r = 0; r < 6; ++r) _pIcons[r] = new CSprite(kIcons[r]);
}

CIWOfferTradeAgreementAction::~CIWOfferTradeAgreementAction() {
  for (CSlider* s : _pSliders) delete s;
  for (CSprite* i : _pIcons) delete i;
  delete _pPlayerShield;
  delete _pTargetShield;
}

// The limits are fractions of the slider's travel, where a value v lies at (v + 100) / 200. If the
// player can give 40 and ask 60, the limits are 0.7 and 0.2. If neither side has a surplus, both
// are 0.5 and the slider is held at zero.
void CIWOfferTradeAgreementAction::SetSliders() {
  for (int r = 0; r < 6; ++r) {
    // The ends are kept just inside the travel: a full 100 would give 1.0 and becomes 0.9999,
    // which is a value of about 99.98.
    const float upper = std::min(0.9999f, (MostGiven(r) + 100.0f) / 200.0f);
    const float lower = std::max(0.0001f, (100.0f - MostAsked(r, target)) / 200.0f);
    _pSliders[r]->SetLimits(lower, upper);
  }
}

int CIWOfferTradeAgreementAction::Update(CVXEvent* event) {
  int r = CSprite::Update(event);
  // Surpluses can change while the dialog is open, so the limits are renewed at every call, even
  // one without an event.
  SetSliders();
  if (event == nullptr) return 0;
  for (CSlider* slider : _pSliders) {
    // Releasing the right button over a slider sets it back to zero and ends the handling, so the
    // sliders after it don't see the event.
    if (event->GetType() == _CVXEVT_MOUSERBUP_) {
      const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
      if (slider->Within(block->x, block->y)) {
        slider->SetValue(0.0f);
        // Applies the limits again to the value that was just set directly.
        slider->Limit();
        return 3;
      }
    }
    if (r == 0) r = slider->Update(event);
  }
  // A slider's 1 is not passed on; the caller sees 0 instead, while other results go through.
  return r == 1 ? 0 : r;
}

// One resource given or asked is enough; with all six at exactly zero there is no deal to offer.
bool CIWOfferTradeAgreementAction::IsValid() {
  for (CSlider* slider : _pSliders)
    if (slider->GetValue() != 0.0f) return true;
  return false;
}

// The deal is built anew from the sliders at each call. The pointer leads to the dialog's own
// member, which the next call, and so the next Draw, overwrites.
CTradeDeal* CIWOfferTradeAgreementAction::GetTradeDeal() {
  _Deal = CTradeDeal();
  _Deal.m_bFlag = true;
  for (int r = 0; r < 6; ++r) _Deal.SetResource(r, _pSliders[r]->GetValue());
  return &_Deal;
}

int CIWOfferTradeAgreementAction::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  // Called for its effect on _Deal, which the description and the chance below read.
  GetTradeDeal();
  _pPlayerShield->DrawAt(382, 110);
  _pTargetShield->DrawAt(682, 110);
  if (GetCountry() == nullptr) return 0;
  const int x = GetX(), y = GetY(), cx = x + GetWidth() / 2;
  char text[512];
  iw::PrintDropCenter("gfx\\fonts\\eurostilecond20bold.bmp",
                      Title("OFFER_TA_TITLE", text, sizeof text), cx, y + 20, iw::kWhite);
  bool any = false;
  for (int r = 0; r < 6; ++r) {
    // Rows are 28 pixels apart, so the last slider lies at y + 54 + 140 = y + 194, just above the
    // effectivity line at y + 211. Each icon starts 12 pixels higher than its slider.
    _pSliders[r]->MoveTo(x + 120, y + 54 + 28 * r);
    _pSliders[r]->Draw(type);
    _pIcons[r]->DrawAt(x + 50, y + 42 + 28 * r);
    any = any || _pSliders[r]->GetValue() != 0.0f;
  }
  if (any)
    gov::DrawTextBox(_Deal.DescribeResources().c_str(), x + 16, y + 224, 320, 140, gov::Orange(),
                     iw::kFont14);
  iw::PrintDropCenter(iw::kFont14,
                      iw::Format(text, sizeof text, iw::Text("TA_EFF_EST"),
                                 static_cast<double>(TradeEffectivity(target))),
                      cx, y + 211, iw::kWhite);
  int chance = 0;
  // The chance is drawn only if DealChance reports that it has one.
  if (DealChance(target, _Deal, &chance)) DrawChance(chance, 360);
  return 0;
}

const char* CIWOfferTradeAgreementAction::GetInstantRollover(int x, int y) {
  for (int r = 0; r < 6; ++r)
    if (_pIcons[r]->WithinBox(x, y) && gpPlayer) return gpPlayer->GetDetailedToolTip(kTips[r]);
  // Only the knob answers, not the whole slider. The text takes the most that can be asked first,
  // then the most that can be given.
  for (int r = 0; r < 6; ++r)
    if (_pSliders[r]->GetKnob()->Within(x, y))
      return iw::Format(gLimitText, sizeof gLimitText, iw::Text("TRADE_SLIDE_LIMIT"),
                        static_cast<double>(MostAsked(r, target)),
                        static_cast<double>(MostGiven(r)));
  return nullptr;
}

// ---- Cancelling ----

void CTAListBox::OnSelected(CNewListBoxEntry* entry) {
  // The old row is unmarked before the selection moves. Clicking the selected row again unmarks
  // and marks it, so it ends up marked.
  if (auto* old = dynamic_cast<CIWTreatyInfoSlot*>(GetSelection())) old->_Marked = false;
  SetSelection(entry);
  if (auto* row = dynamic_cast<CIWTreatyInfoSlot*>(entry)) row->_Marked = true;
}

CIWCancelTradeAgreementAction::CIWCancelTradeAgreementAction(VLTDiplomacyAction action, int country,
                                                             const char* bitmap)
    : CIWAction(action, country, bitmap), _pList(new CTAListBox(224, 170)) {
  // The choice must outlast a click outside the list, since IsValid and GetAgreement read it from
  // the selection.
  _pList->_DeselectOnRelease = false;
  // The target may stand on either side of the treaty. The list is filled only here, so agreements
  // made later don't appear in an open dialog.
  for (CVXTreaty* treaty : gov::PlayerAgreements())
    if (treaty->m_First == country || treaty->m_Second == country)
      _pList->AddEntry(new CIWTreatyInfoSlot(treaty));
  _pList->ResetPos();
}

CIWCancelTradeAgreementAction::~CIWCancelTradeAgreementAction() { delete _pList; }

// Null until a row is selected, which is also what makes the dialog invalid.
CVXTreaty* CIWCancelTradeAgreementAction::GetAgreement() {
  auto* row = dynamic_cast<CIWTreatyInfoSlot*>(_pList->GetSelection());
  return row ? row->GetTreaty() : nullptr;
}

int CIWCancelTradeAgreementAction::Update(CVXEvent* event) {
  // The list is put in place before it sees the event, so that the mouse is tested against the
  // dialog's present position; Draw uses the same offsets.
  _pList->MoveTo(GetX() + 80, GetY() + 54);
  return _pList->Update(event);
}

int CIWCancelTradeAgreementAction::Draw(CVXDrawType type) {
  CIWAction::Draw(type);
  if (GetCountry() == nullptr) return 0;
  char text[512];
  iw::PrintDropCenter(iw::kFont24Bold, Title("CANCEL_TA_TITLE", text, sizeof text),
                      GetX() + GetWidth() / 2, GetY() + 22, iw::kWhite);
  _pList->MoveTo(GetX() + 80, GetY() + 54);
  _pList->Draw(type);
  return 0;
}
