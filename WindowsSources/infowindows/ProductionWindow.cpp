// The production window: entering and leaving it, the five linked sliders and the commit of the
// split, the lists and when they are refilled, the order of event handling, the drawing of the
// panel and its tool tips.
#include "infowindows/ProductionWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Slider.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "infowindows/ConvoyWindow.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/ProductionSlots.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "messages/RightClickMenu.h"
#include "military/Division.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/Treaty.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Rules.h"

namespace {

// Left edge shared by the slider bars, their names and their need lines in DrawSliders, so a
// change moves the three together. The large allotted figure has its own fixed position and does
// not follow.
constexpr int kSliderX = 808;
// The index is the slider's number throughout: 0 consumer goods, 1 production, 2 supplies, 3
// reinforcement, 4 upgrades. Share, GetSliderInfo, CommitSplit and DrawSliders rely on these
// numbers, so a new order here has to be repeated there and in the two tables below.
const char* const kSliderNames[PRODUCTION_CATEGORY_COUNT] = {
    "PRODUCTION_CONSUMER", "PRODUCTION_PRODUCTION", "PRODUCTION_SUPPLY", "PRODUCTION_REINFORCEMENT",
    "PRODUCTION_UPGRADE"};
const char* const kSliderDelayed[PRODUCTION_CATEGORY_COUNT] = {
    "SLIDER_CONSUMER", "SLIDER_PRODUCTION", "SLIDER_SUPPLIES", "SLIDER_REINFORCEMENT",
    "SLIDER_UPGRADE"};
// GetSliderInfo uses these texts as printf formats, so the values it passes for a category must
// fit the text in number, order and type. The DEL_ keys serve the instant tip and the plain ones
// above the delayed tip.
const char* const kSliderInstant[PRODUCTION_CATEGORY_COUNT] = {
    "DEL_SLIDER_CONSUMER", "DEL_SLIDER_PRODUCTION", "DEL_SLIDER_SUPPLIES2",
    "DEL_SLIDER_REINFORCEMENT", "DEL_SLIDER_UPGRADE"};
// The resource panel: icon file, label key, resource (VLTResource; -1 manpower, -2 IC), the
// detailed tool tip's index.
struct SResourceRow {
  const char* icon;
  const char* label;
  // DrawResources tests the sign: zero or more is looked up as a resource, while a negative value
  // inside its loop prints the manpower figures instead.
  int resource;
  int tip;
  int y;
};
// Row i belongs to _pResourceIcons[i]: the constructor loads the icon, DrawResources places it and
// GetInstantRollover takes the tip index from the same row. The IC row must stay last, because the
// drawing loop covers rows 0 to 6 and row 7 is drawn by hand after it.
const SResourceRow kResources[8] = {
    {"gfx\\interface\\icon_large_energy.bmp", "RESOURCE_ENERGY", 1, 5, 112},
    {"gfx\\interface\\icon_large_metal.bmp", "RESOURCE_METAL", 2, 1, 144},
    {"gfx\\interface\\icon_large_rubber.bmp", "RESOURCE_RARE_MATERIALS", 3, 2, 176},
    {"gfx\\interface\\icon_large_oil.bmp", "RESOURCE_OIL", 0, 0, 208},
    {"gfx\\interface\\icon_large_supplies.bmp", "RESOURCE_SUPPLY", 5, 7, 240},
    {"gfx\\interface\\icon_large_money.bmp", "RESOURCE_MONEY", 4, 3, 272},
    {"gfx\\interface\\icon_large_manpower.bmp", "RESOURCE_MANPOWER", -1, 4, 304},
    {"gfx\\interface\\icon_large_ic.bmp", "RESOURCE_IC", -2, 6, 108},
};

// The tool tip methods return pointers into these buffers, so they have to outlive the call; a
// local array would be gone by the time the caller reads it. The next tip of the same kind
// overwrites the text. Slider, button and delayed tips have one each, so an instant and a delayed
// text can exist side by side.
char gSliderText[1024];
char gButtonText[1024];
char gDelayedText[1024];

// Can be null, so the methods below test the result before they use it. They fetch it anew on each
// call instead of storing it in the window.
CVXCountry* Country() { return gpPlayer; }

// The committed share as a fraction of 1, while the sliders count in thousandths: 0.25 here is 250
// on the slider. The default case answers for index 4.
float Share(const CVXCountry& c, int category) {
  switch (category) {
    case 0: return c.m_ConsumerShare;
    case 1: return c.m_ProductionShare;
    case 2: return c.m_SupplyShare;
    case 3: return c.m_ReinforcementShare;
    default: return c.m_UpgradeShare;
  }
}

// Net money from trade per the accounts: incoming 5 and outgoing 2 give +3, and a country that
// pays more than it receives gets a negative figure.
float TradeMoney(const CVXCountry& c) {
  return c.Account(ACC_TRADE_IN, RESOURCE_MONEY) - c.Account(ACC_TRADE_OUT, RESOURCE_MONEY);
}

// One pool above zero is enough; a province with five empty pools stays out of the stockpile list.
bool HoldsStock(const CProvince& p) {
  for (int pool = 0; pool < 5; ++pool)
    if (p.GetPool(pool) > 0.0f) return true;
  return false;
}

// The provinces of the stockpile list after the acting capital: own ones holding stocks, then
// those of the puppets in id order.
template <class Visit>
void ForStockpiles(CVXCountry& c, Visit visit) {
  // RefreshResourcesList fills the list through this walk and Update counts with it. Sharing one
  // walk keeps the count and the list size comparable; if they differed by rule, the list would be
  // refilled on every event.
  for (auto it = c.GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next())
    if (const CProvince* p = CProvince::GetProvince(it.Get()); p && HoldsStock(*p)) visit(it.Get());
  // Puppets are found by scanning the country ids for those whose master is this country. Ids
  // without a country or without diplomacy data are skipped before the master is read.
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* puppet = CVXCountry::Get(id);
    if (puppet == nullptr || puppet->m_pDiplomacy == nullptr ||
        puppet->m_pDiplomacy->m_Master != c.GetCountryID())
      continue;
    for (auto it = puppet->GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next())
      if (const CProvince* p = CProvince::GetProvince(it.Get()); p && HoldsStock(*p))
        visit(it.Get());
  }
}

// Must filter exactly as RefreshProductionList does, since Update compares this count with the
// number of rows and refills the list on a difference.
int UnfinishedLines(const CVXCountry& c) {
  int count = 0;
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next())
    if (!it.Get()->IsFullyFinished()) ++count;
  return count;
}

// True when the test holds for at least one live row. Entries already marked as removed are passed
// over, and so are entries of another type, for which the dynamic_cast gives null.
template <class Row>
bool AnyGone(CNewListBox* list, bool (*gone)(Row*)) {
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved())
      if (auto* row = dynamic_cast<Row*>(it.Get()); row && gone(row)) return true;
  return false;
}

bool OverList(CNewListBox* list, int x, int y) { return list->Within(x, y); }

}  // namespace

// ---- Construction ----

CProductionWindow::CProductionWindow(CVXPlayer* player) : CInformationWindow(player) {
  _pBackground = new CSprite("gfx\\interface\\bg_production.bmp");
  _pBackground->SetLocalPalette(CPalette::FindPalette("bg_production.bmp"));
  _pOverlay = new CSprite("gfx\\interface\\bg_production_overlay.bmp");
  // The range 0 to 1000 stands for the whole industrial capacity, so one unit is a tenth of a
  // percent. The start value of 500 and the step of 0.1 are placeholders until InitState sets both
  // from the country.
  for (CSlider*& slider : _pSliders) {
    slider = new CSlider(
        0.0f, 1000.0f, 500.0f, 0.1f, "gfx\\interface\\button area\\btn_minus_Small.bmp",
        "gfx\\interface\\button area\\btn_plus_small.bmp",
        "gfx\\interface\\button area\\btn_slider.bmp", "gfx\\interface\\sprite_slider.bmp");
    slider->SetAccelerated(true);
  }
  _pProductionList = new CNewListBox(480, 384, LISTBOX_DEFAULT, 0);
  _pStockpileList = new CNewListBox(152, 144, LISTBOX_DEFAULT, 0);
  _pConvoyList = new CNewListBox(152, 144, LISTBOX_DEFAULT, 0);
  _pTradeList = new CNewListBox(324, 96, LISTBOX_DEFAULT, 0);
  _pConvoysButton = new CVXBtn("gfx\\interface\\button_convoys.bmp", 0, 0);
  for (int i = 0; i < 8; ++i) _pResourceIcons[i] = new CSprite(kResources[i].icon);

  _pModelList = new CNewListBox(232, 200, LISTBOX_DEFAULT, 0);
  // The unit form reads the selected model after the click, for instance for its tool tip, so the
  // selection has to survive the release of the mouse button.
  _pModelList->_DeselectOnRelease = false;
  for (int i = 0; i < PLATE_COUNT; ++i) {
    // The plate size follows from the position in the plate enumeration: up to PLATE_NAVAL large,
    // then up to PLATE_AIR_BASE medium, the rest small. A plate inserted into the enumeration
    // takes the size of the range it lands in.
    const char* file = i <= PLATE_NAVAL      ? "gfx\\interface\\plate_create_large.bmp"
                       : i <= PLATE_AIR_BASE ? "gfx\\interface\\plate_create_medium.bmp"
                                             : "gfx\\interface\\plate_create_small.bmp";
    _pPlates[i] = new CVXBtn(file, 0, 0);
  }
  const char* const units[3] = {"gfx\\interface\\button area\\army_btn.bmp",
                                "gfx\\interface\\button area\\airwing_btn.bmp",
                                "gfx\\interface\\button area\\navy_btn.bmp"};
  for (int i = 0; i < 3; ++i) {
    _pUnitIcons[i] = new CSprite(units[i]);
    _pUnitIcons[i]->SetTotalFrames(4);
  }
  _pSmallIcons[0] = new CSprite("gfx\\interface\\icon_b_brigade.bmp");
  _pSmallIcons[1] = new CSprite("gfx\\interface\\icon_b_airbase.bmp");
  _pSmallIcons[2] = new CSprite("gfx\\interface\\icon_b_naval.bmp");
  CFont* bold = iw::Font(iw::kFont14Bold);
  _pStart = new CVXGenericButton(iw::Text("PRODIW_START"), bold, 120);
  _pClose = new CVXGenericButton(iw::Text("PRODIW_CLOSE"), bold, 120);
  // Even indices are plus buttons and odd ones minus buttons, which makes two plus and minus
  // pairs: 0 with 1 and 2 with 3.
  for (int i = 0; i < 4; ++i)
    _pCountButtons[i] = new CVXBtn(i % 2 == 0 ? "gfx\\interface\\button area\\btn_plus.bmp"
                                              : "gfx\\interface\\button area\\btn_minus.bmp",
                                   0, 0);
  _pUnitFormBackground = new CSprite("gfx\\interface\\bg_unitproduction.bmp");
  _pPreviewBackground = new CSprite("gfx\\interface\\bg_unitpreview.bmp");
  _pProjectFormBackground = new CSprite("gfx\\interface\\bg_unitproduction2.bmp");
  _pIllustration = new CSprite("gfx\\interface\\ill_div_noimage.bmp");
  _pProjectPicture = new CSprite;
  _pBrigadePictures = new CSprite("gfx\\interface\\auxiliary.bmp");
  _pBrigadePictures->SetLocalPalette(CPalette::FindPalette("auxiliary_palette.bmp"));
  _pBrigadePictures->SetTotalFrames(15);
  const char* const lights[3] = {"gfx\\interface\\prodstatus_small_green.bmp",
                                 "gfx\\interface\\prodstatus_small_yellow.bmp",
                                 "gfx\\interface\\prodstatus_small_red.bmp"};
  for (int i = 0; i < 3; ++i) _pLights[i] = new CSprite(lights[i]);
  // Out of reach until drawn.
  for (CVXBtn* b : _pPlates) b->MoveTo(-1000, -1000);
  for (CVXBtn* b : _pCountButtons) b->MoveTo(-1000, -1000);
  _pStart->MoveTo(-1000, -1000);
  _pClose->MoveTo(-1000, -1000);
}

// The window owns the sprites, buttons, sliders and lists made in the constructor. The convoy
// window may still be open here or may be null, and deleting null does nothing.
CProductionWindow::~CProductionWindow() {
  delete _pConvoyWindow;
  delete _pBackground;
  delete _pOverlay;
  for (CSlider* slider : _pSliders) delete slider;
  delete _pProductionList;
  delete _pStockpileList;
  delete _pConvoyList;
  delete _pTradeList;
  delete _pConvoysButton;
  for (CSprite* icon : _pResourceIcons) delete icon;
  delete _pModelList;
  for (CVXBtn* plate : _pPlates) delete plate;
  for (CSprite* icon : _pUnitIcons) delete icon;
  for (CSprite* icon : _pSmallIcons) delete icon;
  delete _pStart;
  delete _pClose;
  for (CVXBtn* button : _pCountButtons) delete button;
  delete _pUnitFormBackground;
  delete _pPreviewBackground;
  delete _pProjectFormBackground;
  delete _pIllustration;
  delete _pProjectPicture;
  delete _pBrigadePictures;
  for (CSprite* light : _pLights) delete light;
}

// ---- Entering and leaving ----

void CProductionWindow::InitState() {
  // Runs on entering the window: the sliders take over the country's committed split, the four
  // lists are filled and the view returns to the lists with both forms closed. Without a country
  // the sliders keep their former values.
  CVXCountry* c = Country();
  if (c != nullptr) {
    const int ic = c->GetTotalIC();
    // One step is worth a hundredth of an IC, the precision of the figure DrawSliders prints. With
    // 50 IC the step is 10 / 50 = 0.2 of 1000, and 0.2 / 1000 * 50 = 0.01 IC. Below 1 IC the step
    // is a flat 10, which also avoids a division by zero.
    const float step = ic >= 1 ? 10.0f / static_cast<float>(ic) : 10.0f;
    for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i) {
      CSlider* slider = _pSliders[i];
      slider->SetValue(
          std::clamp(Share(*c, i) * 1000.0f, slider->GetMinimum(), slider->GetMaximum()));
      slider->SetStep(step);
    }
  }
  RefreshProductionList();
  RefreshResourcesList();
  RefreshConvoyList();
  RefreshTradeAgreements();
  _ListsView = true;
  _UnitForm = false;
  _ProjectForm = false;
  _UnitCategory = 0;
  CGameMap::nSelected = 0;
}

// Turns the slider values back into fractions and hands them to the country. The supply slider
// goes before the production slider in the argument list, so the order differs from the slider
// indices and a plain loop over them would not match.
void CProductionWindow::CommitSplit() {
  if (CVXCountry* c = Country())
    c->ChangeProduction(_pSliders[0]->GetValue() / 1000.0f, _pSliders[2]->GetValue() / 1000.0f,
                        _pSliders[1]->GetValue() / 1000.0f, _pSliders[3]->GetValue() / 1000.0f,
                        _pSliders[4]->GetValue() / 1000.0f);
}

// Commits at once on leaving, so a split still waiting for the next day event in Update is not
// lost. With production switched off by the rules the country's split is left as it was.
void CProductionWindow::EndState() {
  if (CVXRules::_ProductionOn) CommitSplit();
  delete _pConvoyWindow;
  _pConvoyWindow = nullptr;
}

// One convoy window can be open at a time, so an earlier one is deleted before the new one
// replaces it. Update deletes it when it reports 1, and EndState when the production window is
// left.
void CProductionWindow::ViewConvoy(CConvoy* convoy) {
  delete _pConvoyWindow;
  _pConvoyWindow = new CConvoyWindow(_pPlayer);
  _pConvoyWindow->SetInfo(convoy);
}

// ---- The sliders ----

float CProductionWindow::ModifySlider(CSlider* slider, float amount) {
  // Moves a slider by the amount as far as its range allows and returns the part that was used,
  // which Balance subtracts from what is left to hand out. A slider at 990 asked for +20 stops at
  // 1000 and returns 10.
  const float before = slider->GetValue();
  float value = before + amount;
  bool fitted = true;
  if (amount > 0.0f && value > slider->GetMaximum()) {
    value = slider->GetMaximum();
    fitted = false;
  }
  if (amount < 0.0f && value < slider->GetMinimum()) {
    value = slider->GetMinimum();
    fitted = false;
  }
  value = std::clamp(value, slider->GetMinimum(), slider->GetMaximum());
  slider->SetValue(value);
  return fitted ? amount : value - before;
}

// Brings the sum of the five sliders back towards 1000. With all at 200 and one dragged to 300 the
// remainder is -100 and the share -20: the other four drop to 180 and -20 is left. While the knob
// is held that rest waits for the next call, which divides it again; after the release the second
// pass takes it from the dragged slider, giving 280 + 4 * 180 = 1000.
void CProductionWindow::Balance(const bool dragged[PRODUCTION_CATEGORY_COUNT]) {
  float sum = 0.0f;
  for (CSlider* slider : _pSliders) sum += slider->GetValue();
  const float remaining = 1000.0f - sum;
  const float share = remaining / 5.0f;
  // Counts down what is still to be handed out. A slider stopped by its limit uses less than its
  // share, and the difference stays here for the second pass or for the next event.
  float running = remaining;
  for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i)
    if (running != 0.0f && !dragged[i]) running -= ModifySlider(_pSliders[i], share);
  // The dragged slider takes the whole rest, but not while its knob is held down, or it would move
  // away from under the pointer.
  for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i)
    if (running != 0.0f && dragged[i] && !_pSliders[i]->GetKnob()->isDown())
      running -= ModifySlider(_pSliders[i], running);
}

const char* CProductionWindow::GetSliderInfo(int category) {
  CVXCountry* c = Country();
  if (c == nullptr || category < 0 || category >= PRODUCTION_CATEGORY_COUNT) return nullptr;
  // Taken from the slider and not from the country's committed share, so the tip already shows the
  // effect of a split that has yet to be committed.
  const float s = _pSliders[category]->GetValue() / 1000.0f;
  const float ic = static_cast<float>(c->GetTotalIC());
  const char* format = iw::Text(kSliderInstant[category]);
  switch (category) {
    case 0: {
      // The first figure is the sum of the next three: an income of 10 at this share, a research
      // cost of 4 and a trade balance of 1.5 give 7.5. The research cost is passed negated so that
      // it reads as an expense.
      const float income = c->GetMoneyIncome(s);
      const float trade = TradeMoney(*c);
      return iw::Format(gSliderText, sizeof gSliderText, format,
                        static_cast<double>(income - c->m_ResearchCost + trade),
                        static_cast<double>(income), static_cast<double>(-c->m_ResearchCost),
                        static_cast<double>(trade), static_cast<double>(c->GetDissentProgress(s)));
    }
    case 1: {
      const float need = ProductionNeed();
      const float p = ic * s;
      // The allotted IC as a percentage of the cost of the open lines: 60 IC at a share of 0.5 is
      // 30, and against a need of 40 that gives 75. With nothing to build it reads 100 instead of
      // dividing by zero.
      return iw::Format(gSliderText, sizeof gSliderText, format,
                        need > 0.0f ? static_cast<double>(p / need * 100.0f) : 100.0);
    }
    case 2: {
      const float given = c->Account(ACC_TRADE_OUT, RESOURCE_SUPPLIES);
      return iw::Format(gSliderText, sizeof gSliderText, format,
                        static_cast<double>(c->GetSupplyProduction(s, false)),
                        static_cast<double>(c->GetTotalSuppliesNeeded() - given),
                        static_cast<double>(c->Account(ACC_TRADE_IN, RESOURCE_SUPPLIES)),
                        static_cast<double>(given));
    }
    case 3: {
      const float need = c->m_ReinforceICNeed;
      return iw::Format(gSliderText, sizeof gSliderText, format,
                        need > 0.0f ? static_cast<double>(ic * s / need * 100.0f) : 100.0,
                        static_cast<double>(c->m_ReinforceManPowerNeed));
    }
    default: {
      const float need = c->m_UpgradeICNeed;
      return iw::Format(gSliderText, sizeof gSliderText, format,
                        need > 0.0f ? static_cast<double>(ic * s / need * 100.0f) : 100.0,
                        c->m_UpgradableDivisions, c->m_UpgradableBrigades);
    }
  }
}

// Adds up the cost of the lines that are not fully finished, and gives 0 without a country. Draw
// stores the result in _Need once per frame for DrawSliders, while the tool tip calls this
// directly.
float CProductionWindow::ProductionNeed() const {
  const CVXCountry* c = Country();
  float need = 0.0f;
  if (c != nullptr)
    for (auto it = c->m_Developments.Head(); !it.IsNone(); it = it.Next())
      if (!it.Get()->IsFullyFinished()) need += it.Get()->m_Cost;
  return need;
}

// ---- The lists ----

void CProductionWindow::RefreshProductionList() {
  auto* selected = dynamic_cast<CIWProdDevelopmentSlot*>(_pProductionList->GetSelection());
  // The id is copied by value before the list is cleared, because GetID returns a reference into
  // the row. Rows are built anew on a refill, so the id is what lets the selection find its line
  // again.
  const DynamicID keep = selected ? selected->GetID() : NOID;
  _pProductionList->ClearSelection();
  iw::ClearList(_pProductionList);
  _pProductionList->ResetPos();
  CVXCountry* c = Country();
  if (c == nullptr) return;
  CIWProdDevelopmentSlot* again = nullptr;
  for (auto it = c->m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    CDevelopment* line = it.Get();
    if (line->IsFullyFinished()) continue;
    auto* row = new CIWProdDevelopmentSlot(line, this);
    row->SetSelectable(true);
    _pProductionList->AddEntry(row);
    if (keep != NOID && line->GetID() == keep) again = row;
  }
  _pProductionList->ResetPos();  // the rows are placed from the first one at the next draw
  // The selected line is selected again and scrolled into view. If it has finished or gone, no row
  // matches, nothing is selected and the list stays at its top.
  if (again != nullptr) {
    _pProductionList->SetSelection(again);
    _pProductionList->SetFirstShown(_pProductionList->Find(again));
    _pProductionList->ForceAlign();
  }
}

void CProductionWindow::RefreshConvoyList() {
  iw::ClearList(_pConvoyList);
  _pConvoyList->ResetPos();
  if (CVXCountry* c = Country())
    for (auto it = c->m_Convoys.Head(); !it.IsNone(); it = it.Next())
      _pConvoyList->AddEntry(new CIWConvoyInfoSlot(it.Get()));
  _pConvoyList->ResetPos();
}

void CProductionWindow::RefreshTradeAgreements() {
  iw::ClearList(_pTradeList);
  _pTradeList->ResetPos();
  for (CVXTreaty* treaty : gov::PlayerAgreements())
    _pTradeList->AddEntry(new CIWTreatyInfoSlot(treaty));
  _pTradeList->ResetPos();
}

void CProductionWindow::RefreshResourcesList() {
  iw::ClearList(_pStockpileList);
  _pStockpileList->ResetPos();
  CVXCountry* c = Country();
  if (c == nullptr) return;
  // The acting capital comes first whether or not it holds stocks. Update starts its count at 1 to
  // allow for this row.
  _pStockpileList->AddEntry(new CIWProvinceSlot(c->GetActingCapital()));
  ForStockpiles(*c, [&](int id) { _pStockpileList->AddEntry(new CIWProvinceSlot(id)); });
  _pStockpileList->ResetPos();
}

// ---- Events ----

int CProductionWindow::Update(CVXEvent* event) {
  // Control passes through the parts in a fixed order, and a result other than 0 means that a part
  // has used the event, so later parts do not get it. The checks that refill the lists run
  // regardless, so that rows follow the game's state even on an event already used up.
  if (event == nullptr) return 0;
  CVXCountry* c = Country();
  int result = 0;
  // 1. The convoy window first, then the stockpiles.
  if (_pConvoyWindow != nullptr && _pConvoyWindow->Update(event) == 1) {
    // A 1 from the convoy window asks to be closed. The result 3 then marks the event as used, so
    // the same click does not also reach what lies beneath the window.
    delete _pConvoyWindow;
    _pConvoyWindow = nullptr;
    result = 3;
  }
  if (result == 0) result = _pStockpileList->Update(event);
  // 2 to 4. The plates, the convoys button and the open form.
  if (result == 0) result = UpdatePlates(event);
  if (result == 0) result = UpdateForms(event);
  // 5. The production list, refilled when its lines changed.
  if (_ListsView && c != nullptr) {
    // Comparing the counts alone would miss a line deleted and another added between two events.
    // The search for a row whose line can no longer be found catches that case, and it runs before
    // the rows get the event.
    const bool gone = AnyGone<CIWProdDevelopmentSlot>(
        _pProductionList,
        [](CIWProdDevelopmentSlot* row) { return row->GetDevelopment() == nullptr; });
    if (gone || UnfinishedLines(*c) != _pProductionList->GetSize()) RefreshProductionList();
    if (result == 0) result = _pProductionList->Update(event);
  }
  // 6. The trade list.
  const int agreements = static_cast<int>(gov::PlayerAgreements().size());
  const bool treatyGone = AnyGone<CIWTreatyInfoSlot>(
      _pTradeList, [](CIWTreatyInfoSlot* row) { return row->GetTreaty() == nullptr; });
  if (treatyGone || agreements != _pTradeList->GetSize()) RefreshTradeAgreements();
  // 7. The stockpiles.
  if (c != nullptr) {
    int stockpiles = 1;
    ForStockpiles(*c, [&](int) { ++stockpiles; });
    if (stockpiles != _pStockpileList->GetSize()) RefreshResourcesList();
  }
  // 8. The trade and convoy lists.
  if (result == 0) result = _pTradeList->Update(event);
  if (result == 0) result = _pConvoyList->Update(event);
  if (c != nullptr && c->m_Convoys.GetSize() != _pConvoyList->GetSize()) RefreshConvoyList();
  // 9. Nothing more while production is off.
  if (!CVXRules::_ProductionOn) return result != 0 ? result : CInformationWindow::Update(event);
  // 10. The sliders balance, and the split goes to the country on the day after a release.
  bool dragged[PRODUCTION_CATEGORY_COUNT] = {};
  for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i) {
    CSlider* slider = _pSliders[i];
    // A slider gets the event while it is still unused, but the drag state is read for all five in
    // any case, since Balance needs the complete picture.
    if (result == 0) result = slider->Update(event);
    dragged[i] = slider->IsDragging();
    // A slider that still counts as dragged while its knob is up has just been released. The
    // commit is noted here and carried out later, on a day event.
    if (dragged[i] && !slider->GetKnob()->isDown()) _CommitPending = true;
  }
  Balance(dragged);
  _KnobHeld = false;
  for (CSlider* slider : _pSliders) _KnobHeld = _KnobHeld || slider->GetKnob()->isDown();
  // The split waits for the day event and for the knobs to be up, so the country does not receive
  // values from the middle of a drag. Balance has already run for this event, so the adjusted
  // values are what gets committed.
  if (_CommitPending && event->GetType() == _CVXEVT_TIMER_DAY_ && !_KnobHeld) {
    _CommitPending = false;
    CommitSplit();
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

// Looks for the agreement row under the pointer and opens a menu to cancel it. True means a menu
// was opened; a point outside the list, a row whose treaty is gone or a missing player gives
// false. The menu is given the treaty's id, in keeping with the rows, which hold ids too.
bool CProductionWindow::BuildRCDM(CPoint point) {
  if (!_pTradeList->Within(point.x, point.y)) return false;
  for (auto it = _pTradeList->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    auto* row = dynamic_cast<CIWTreatyInfoSlot*>(it.Get());
    if (row == nullptr || !row->Within(point.x, point.y)) continue;
    CVXTreaty* treaty = row->GetTreaty();
    if (treaty == nullptr || _pPlayer == nullptr) return false;
    auto* menu = new CRightClickMenu;
    menu->AddEntry(new CRightClickAction(RCDM_CANCEL_TRADE_AGREEMENT,
                                         iw::Text("RCDM_CANCEL_TRADE_AGREEMENT"), true, 0));
    _pPlayer->InitRCDM(menu, 0, treaty->GetID());
    return true;
  }
  return false;
}

// ---- Drawing ----

void CProductionWindow::DrawSliders() {
  CVXCountry* c = Country();
  if (c == nullptr) return;
  const float ic = static_cast<float>(c->GetTotalIC());
  // Supplies arriving by trade lower the need, and the floor of 0 keeps a surplus from turning it
  // negative.
  const float supplyNeed =
      std::max(0.0f, c->GetTotalSuppliesNeeded() - c->Account(ACC_TRADE_IN, RESOURCE_SUPPLIES));
  // Production if the whole capacity went to supplies. The floor of 1 keeps the divisions below
  // from dividing by zero.
  const float supplyMade = std::max(1.0f, c->GetSupplyProduction(1.0f, false));
  for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i) {
    CSlider* slider = _pSliders[i];
    const int y = 164 + 42 * i;
    slider->MoveTo(kSliderX, y);
    slider->Draw(DRAW_NORMAL);
    const float value = slider->GetValue() / 1000.0f;
    const float allotted = ic * value;
    float need = 0.0f;
    bool red = false;
    switch (i) {
      case 0:
        need = ic * c->GetConsumerGoodsNeeded();
        red = c->GetConsumerGoodsNeeded() > value;
        break;
      case 1:
        // Relies on Draw having set _Need before it calls this method. The red figure follows a
        // different measure, the IC in use, so it need not change at the moment the allotted value
        // passes the need shown.
        need = _Need;
        red = allotted < c->GetUsedIC();
        break;
      case 2:
        // The needed share of the capacity, expressed in IC: a need of 30 against 120 at full
        // production is a share of 0.25, which for 80 IC means 20. The figure turns red while the
        // slider's share lies below 0.25.
        need = ic * (supplyNeed / supplyMade);
        red = value < supplyNeed / supplyMade;
        break;
      case 3:
        need = c->m_ReinforceICNeed;
        red = allotted < need;
        break;
      default:
        need = c->m_UpgradeICNeed;
        red = allotted < need;
        break;
    }
    char text[256];
    iw::Print(iw::kFont14, iw::Text(kSliderNames[i]), kSliderX, y - 25, gov::Orange());
    iw::Print(iw::kFont14,
              iw::Format(text, sizeof text, iw::Text("PROD_NEED"), static_cast<double>(need)),
              kSliderX, y - 14, iw::kWhite);
    // The large digits stand on the need line's foot, clear of the bar below.
    iw::PrintRight("gfx\\fonts\\eurostilecond20bold.bmp",
                   iw::Format(text, sizeof text, "%.2f", static_cast<double>(allotted)), 952,
                   y - 20, red ? gov::Red() : iw::kWhite);
  }
}

void CProductionWindow::DrawResources() {
  CVXCountry* c = Country();
  if (c == nullptr) return;
  char text[256];
  // Covers the seven rows of the left column; the IC row follows after the loop with its own
  // position and three figures. The bracket holds the daily balance with its sign, so an income of
  // 3 and an expense of 5 read (-2.0).
  for (int i = 0; i < 7; ++i) {
    const SResourceRow& row = kResources[i];
    _pResourceIcons[i]->DrawAt(632, row.y);
    iw::Print(iw::kFont14, iw::Text(row.label), 672, row.y, gov::Orange());
    if (row.resource >= 0)
      iw::Format(
          text, sizeof text, "%.0f (%+.1f)", static_cast<double>(c->GetResource(row.resource)),
          static_cast<double>(c->GetDailyIncome(row.resource) - c->GetDailyExpense(row.resource)));
    else
      iw::Format(text, sizeof text, "%.0f (%+.2f)", static_cast<double>(c->GetManPower()),
                 static_cast<double>(c->CalcDailyManpower()));
    iw::Print(iw::kFont14, text, 672, row.y + 12, iw::kWhite);
  }
  _pResourceIcons[7]->DrawAt(808, 108);
  iw::Print(iw::kFont14, iw::Text("RESOURCE_IC"), 848, 108, gov::Orange());
  iw::Print(
      iw::kFont14,
      iw::Format(text, sizeof text, "%d/%d/%d", c->GetAvailableIC(), c->GetTotalIC(), c->m_BaseIC),
      848, 120, iw::kWhite);
}

// Positions are set here as the parts are drawn, and the tool tips and clicks test against them
// afterwards. _Need has to be computed before DrawSliders, and whatever is drawn later covers what
// came before.
int CProductionWindow::Draw(CVXDrawType) {
  _pBackground->DrawAt(56, 96);
  CountReactors();
  _Need = ProductionNeed();
  DrawPlates();
  if (_ListsView) {
    _pProductionList->MoveTo(72, 248);
    _pProductionList->Draw(DRAW_NORMAL);
  }
  if (_UnitForm) DrawUnitForm();
  if (_ProjectForm) DrawProjectForm();
  DrawSliders();
  DrawResources();
  iw::Print(iw::kFont14, iw::Text("RODIW_TA1"), 624, 376, iw::kWhite);
  iw::Print(iw::kFont14, iw::Text("RODIW_TA2"), 772, 376, iw::kWhite);
  iw::Print(iw::kFont14, iw::Text("RODIW_TA3"), 844, 376, iw::kWhite);
  _pTradeList->MoveTo(624, 400);
  _pTradeList->Draw(DRAW_NORMAL);
  _pConvoyList->MoveTo(624, 536);
  _pConvoyList->Draw(DRAW_NORMAL);
  _pConvoysButton->DrawAt(624, 507);
  iw::Print(iw::kFont14, iw::Text("PRODIW_CONVOY"), 628, 509, iw::kBlack);
  if (CVXCountry* c = Country()) {
    char text[32];
    iw::Print(iw::kFont14Bold,
              iw::Format(text, sizeof text, "%d", static_cast<int>(c->m_Transports)), 712, 509,
              iw::kBlack);
    iw::Print(iw::kFont14Bold, iw::Format(text, sizeof text, "%d", static_cast<int>(c->m_Escorts)),
              768, 509, iw::kBlack);
  }
  iw::Print(iw::kFont14, iw::Text("PRODIW_SUDEP"), 800, 512, iw::kWhite);
  _pStockpileList->MoveTo(800, 536);
  _pStockpileList->Draw(DRAW_NORMAL);
  // Laid over the finished panel while production is off. The convoy window is drawn after it and
  // so stays uncovered, matching Update, which serves that window regardless of the rule.
  if (!CVXRules::_ProductionOn) _pOverlay->DrawAt(56, 96);
  if (_pConvoyWindow != nullptr) _pConvoyWindow->DrawAt(616, 96);
  return 0;
}

// ---- Tool tips ----

const char* CProductionWindow::GetInstantRollover(int x, int y) {
  // The first match wins. The convoy window and the convoys button come before the production
  // rule, so their tips also appear while production is off; after that, the convoy list still
  // answers and the rest of the panel gives the text for disabled production.
  CVXCountry* c = Country();
  if (_pConvoyWindow != nullptr && _pConvoyWindow->Within(x, y))
    return _pConvoyWindow->GetInstantRollover(x, y);
  if (_pConvoysButton->Within(x, y)) {
    // Emptied first, so that without a country, or with both amounts at zero, the tip is an empty
    // string and not the text of an earlier call.
    gButtonText[0] = 0;
    if (c != nullptr) {
      std::string text;
      char line[256], amount[128];
      const float transports = c->m_FreeProduction.m_Amounts[CTradeDeal::TRANSPORTS];
      const float escorts = c->m_FreeProduction.m_Amounts[CTradeDeal::ESCORTS];
      if (transports != 0.0f)
        text += iw::Format(line, sizeof line, "%s %s\n", iw::Text("CIW_TRANSPORTS"),
                           iw::Format(amount, sizeof amount, iw::Text("RES_OFFMAP"),
                                      static_cast<double>(transports)));
      if (escorts != 0.0f)
        text += iw::Format(line, sizeof line, "%s %s\n", iw::Text("CIW_ESCORTS"),
                           iw::Format(amount, sizeof amount, iw::Text("RES_OFFMAP"),
                                      static_cast<double>(escorts)));
      std::snprintf(gButtonText, sizeof gButtonText, "%s", text.c_str());
    }
    return gButtonText;
  }
  if (!CVXRules::_ProductionOn) {
    if (OverList(_pConvoyList, x, y)) return _pConvoyList->GetInstantRollover(x, y);
    return iw::Text("RULES_PRO_DISABLED_IRO");
  }
  if (OverList(_pTradeList, x, y)) return _pTradeList->GetInstantRollover(x, y);
  if (OverList(_pConvoyList, x, y)) return _pConvoyList->GetInstantRollover(x, y);
  if (_ListsView && OverList(_pProductionList, x, y))
    return _pProductionList->GetInstantRollover(x, y);
  for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i)
    if (_pSliders[i]->WithinAny(x, y)) return GetSliderInfo(i);
  for (int i = 0; i < 8; ++i)
    if (_pResourceIcons[i]->WithinBox(x, y) && _pPlayer)
      return _pPlayer->GetDetailedToolTip(kResources[i].tip);
  if (_UnitForm && OnShownModel(x, y)) return ModelPictureText();
  return nullptr;
}

const char* CProductionWindow::GetDelayedRollover(int x, int y) {
  // With production off, the convoy parts keep their own answers and the rest of the panel
  // explains that it is disabled. The convoys button returns null so that this explanation does
  // not appear over a button that has an instant tip.
  if (!CVXRules::_ProductionOn) {
    if (_pConvoyWindow != nullptr && _pConvoyWindow->Within(x, y))
      return _pConvoyWindow->GetDelayedRollover(x, y);
    if (OverList(_pConvoyList, x, y)) return _pConvoyList->GetDelayedRollover(x, y);
    if (_pConvoysButton->Within(x, y)) return nullptr;
    return iw::Text("RULES_PRO_DISABLED_DRO");
  }
  if (_UnitForm && OnShownModel(x, y)) {
    if (_pModelList->GetSelection() != nullptr)
      return _ShownBrigade
                 ? CDivision::GetExtraLongDescription(static_cast<VLTDivisionExtra>(_BrigadeKind))
                 : CDivision::GetLongDescription(static_cast<VLTDivisionType>(_DivisionType));
    return nullptr;
  }
  if (_pConvoyWindow != nullptr && _pConvoyWindow->Within(x, y))
    return _pConvoyWindow->GetDelayedRollover(x, y);
  if (_ListsView && OverList(_pProductionList, x, y))
    return _pProductionList->GetDelayedRollover(x, y);
  for (int i = 0; i < PRODUCTION_CATEGORY_COUNT; ++i)
    if (_pSliders[i]->WithinAny(x, y))
      return iw::Format(gDelayedText, sizeof gDelayedText, iw::Text(kSliderDelayed[i]));
  if (OverList(_pConvoyList, x, y)) return _pConvoyList->GetDelayedRollover(x, y);
  // Paired by index with kModes: the plate under the pointer gives the building mode, which
  // ProjectOf turns into the project to ask about. A new project plate needs an entry at the same
  // place in both tables and a higher loop bound.
  static const int kProjectPlates[6] = {PLATE_NAVAL_BASE, PLATE_AIR_BASE, PLATE_ANTI_AIR,
                                        PLATE_RADAR,      PLATE_NUCLEAR,  PLATE_ROCKET};
  static const int kModes[6] = {BUILD_NAVAL_BASE, BUILD_AIR_BASE, BUILD_ANTI_AIR,
                                BUILD_RADAR,      BUILD_NUCLEAR,  BUILD_ROCKET};
  for (int i = 0; i < 6; ++i)
    if (_pPlates[kProjectPlates[i]]->Within(x, y)) {
      const CVXCountry* c = Country();
      // The tip appears just when the country may not start the project; a permitted plate, or no
      // country, gives null and therefore no delayed text.
      if (c && !c->CanStartProvinceDevelopment(ProjectOf(kModes[i]), 0))
        return iw::Format(gDelayedText, sizeof gDelayedText, iw::Text("IWP_NOT_ALLOWED"));
      return nullptr;
    }
  return nullptr;
}
