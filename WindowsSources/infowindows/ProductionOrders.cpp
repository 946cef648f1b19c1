// The production window's ordering side: which plates may be used, the unit and project forms
// with their model list, counts, figures and advice light, and the requests START sends.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Slider.h"
#include "graphics/Sprite.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/ProductionSlots.h"
#include "infowindows/ProductionWindow.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/UnitServer.h"
#include "politics/Development.h"
#include "session/Global.h"
#include "session/Rules.h"

namespace {

// Shows the naval types 22 to 29 in this order in the model list: type 27 comes first, then 22, 25
// and so on. ResetBuild copies the eight entries into slots 22 to 29 of its own order array, so
// this must stay a permutation of those numbers. A missing type would vanish from the list and a
// repeated one would be listed twice.
constexpr int kNavalOrder[8] = {27, 22, 25, 24, 23, 26, 28, 29};
// The province development type that CountReactors looks for. It is the number ProjectOf returns
// for BUILD_NUCLEAR, and the two have to stay equal or the reactor limit would count the wrong
// lines.
constexpr int kReactor = 9;
// Holds the text ModelPictureText returns, so the pointer stays usable after the call, until the
// next call overwrites it.
char gModelText[512];

CVXCountry* Country() { return gpPlayer; }

// Gives the last valid index of a type's template list: four templates give 3. An empty list or a
// type out of range gives -1, so the callers' loops, which count down while model >= 0, simply
// don't run.
int HighestModel(int type, bool brigade) {
  if (brigade)
    return type >= 0 && type < BRIGADE_TYPE_COUNT ? gGlobal.m_BrigadeTemplates[type].GetSize() - 1
                                                  : -1;
  return type >= 0 && type < DIVISION_TYPE_COUNT ? gGlobal.m_DivisionTemplates[type].GetSize() - 1
                                                 : -1;
}

// Sorts a division type under the unit form's categories: 0 land, 1 air, 2 naval. Brigades are
// category 3 and must not reach this test, since a number above 1 falls into the naval case;
// ResetBuild branches on _UnitCategory <= 2 first.
bool InCategory(int type, int category) {
  const auto t = static_cast<VLTDivisionType>(type);
  switch (category) {
    case 0: return CDivision::IsLand(t);
    case 1: return CDivision::IsAir(t);
    default: return CDivision::IsNaval(t);
  }
}

// Ties a project's plate to its build mode and form picture. EnablePlates, UpdatePlates and
// OpenProjectForm walk the same table, so a new project needs a row here as well as a case in
// ProjectOf.
struct SProjectPlate {
  int plate;
  int mode;
  const char* picture;
};
const SProjectPlate kProjects[8] = {
    {CProductionWindow::PLATE_NAVAL_BASE, CProductionWindow::BUILD_NAVAL_BASE,
     "gfx\\interface\\ill_inst_navalbase.bmp"},
    {CProductionWindow::PLATE_AIR_BASE, CProductionWindow::BUILD_AIR_BASE,
     "gfx\\interface\\ill_inst_airbase.bmp"},
    {CProductionWindow::PLATE_ANTI_AIR, CProductionWindow::BUILD_ANTI_AIR,
     "gfx\\interface\\ill_inst_aa.bmp"},
    {CProductionWindow::PLATE_RADAR, CProductionWindow::BUILD_RADAR,
     "gfx\\interface\\ill_inst_radar.bmp"},
    {CProductionWindow::PLATE_NUCLEAR, CProductionWindow::BUILD_NUCLEAR,
     "gfx\\interface\\ill_inst_nuclear.bmp"},
    {CProductionWindow::PLATE_ROCKET, CProductionWindow::BUILD_ROCKET,
     "gfx\\interface\\ill_inst_rocket.bmp"},
    {CProductionWindow::PLATE_ESCORTS, CProductionWindow::BUILD_ESCORTS,
     "gfx\\interface\\ill_inst_escort.bmp"},
    {CProductionWindow::PLATE_TRANSPORTS, CProductionWindow::BUILD_TRANSPORTS,
     "gfx\\interface\\ill_inst_convoy.bmp"},
};

}  // namespace

// Turns a build mode into the number the country's calls expect. Two numberings share the return
// value: building types for province projects, CONVOY_DEV_ constants for escorts and transports.
// The result therefore means something only together with IsShipMode, which callers ask before
// choosing the convoy or province call. An unlisted mode counts as transports.
int CProductionWindow::ProjectOf(int mode) {
  switch (mode) {
    case BUILD_NAVAL_BASE: return 7;
    case BUILD_AIR_BASE: return 6;
    case BUILD_ANTI_AIR: return 4;
    case BUILD_RADAR: return 8;
    case BUILD_NUCLEAR: return 9;
    case BUILD_ROCKET: return 10;
    case BUILD_ESCORTS: return CONVOY_DEV_ESCORTS;
    default: return CONVOY_DEV_TRANSPORTS;
  }
}

// ---- Plates ----

void CProductionWindow::EnablePlates() {
  // Plates are first enabled and then switched off one by one, so the result depends on the
  // present state alone and a plate comes back once its condition is met again. UpdatePlates runs
  // this before it passes on an event, so that the click meets current states.
  CVXCountry* c = Country();
  for (CVXBtn* plate : _pPlates) plate->Enable();
  bool land = false, air = false, naval = false, brigade = false;
  if (c != nullptr) {
    for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
      // A division type opens its branch's plate when it is allowed and the country has at least
      // one of its models; being allowed is not enough. For a brigade the allowed flag alone
      // decides, so the brigade form can open with an empty list, and StartUnits then sends
      // nothing.
      if (!c->m_AllowedDivisions[type]) continue;
      for (int model = HighestModel(type, false); model >= 0; --model) {
        if (!c->HasModel(static_cast<VLTDivisionType>(type), static_cast<short>(model))) continue;
        const auto t = static_cast<VLTDivisionType>(type);
        land = land || CDivision::IsLand(t);
        naval = naval || CDivision::IsNaval(t);
        air = air || CDivision::IsAir(t);
      }
    }
    for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
      brigade = brigade || c->m_AllowedBrigades[kind];
  }
  if (!land) iw::DisableButton(_pPlates[PLATE_LAND]);
  if (!air) iw::DisableButton(_pPlates[PLATE_AIR]);
  if (!naval) iw::DisableButton(_pPlates[PLATE_NAVAL]);
  if (!brigade) iw::DisableButton(_pPlates[PLATE_BRIGADE]);
  for (const SProjectPlate& p : kProjects) {
    // Ship modes have no province development to ask about. Of the two, escorts depend on their
    // own country flag further down, while transports are left enabled unless production as a
    // whole is off.
    if (IsShipMode(p.mode)) continue;
    if (c == nullptr || !c->CanStartProvinceDevelopment(ProjectOf(p.mode), 0))
      iw::DisableButton(_pPlates[p.plate]);
  }
  if (c == nullptr || !c->m_bAllowConvoyEscorts) iw::DisableButton(_pPlates[PLATE_ESCORTS]);
  // Comes last because it overrides the tests above: with production off in the rules, no plate
  // stays usable.
  if (!CVXRules::_ProductionOn)
    for (CVXBtn* plate : _pPlates) iw::DisableButton(plate);
}

int CProductionWindow::UpdatePlates(CVXEvent* event) {
  EnablePlates();
  int result = 0;
  static const int kUnitPlates[4] = {PLATE_LAND, PLATE_NAVAL, PLATE_AIR, PLATE_BRIGADE};
  // Runs parallel to kUnitPlates: the naval plate is second in line but opens category 2, and the
  // air plate is third but opens category 1. Reordering one array requires the same change in the
  // other.
  static const int kCategories[4] = {0, 2, 1, 3};
  for (int i = 0; i < 4 && result == 0; ++i) {
    result = _pPlates[kUnitPlates[i]]->Update(event);
    if (_pPlates[kUnitPlates[i]]->IsClicked()) OpenUnitForm(kCategories[i]);
  }
  // A nonzero result means the event has been taken, so the remaining buttons are passed over. The
  // convoys button comes between unit and project plates and opens the convoy view with no convoy
  // chosen.
  if (result == 0) {
    result = _pConvoysButton->Update(event);
    if (_pConvoysButton->IsClicked()) ViewConvoy(nullptr);
  }
  static const int kProjectOrder[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int i : kProjectOrder) {
    if (result != 0) break;
    const SProjectPlate& p = kProjects[i];
    result = _pPlates[p.plate]->Update(event);
    if (_pPlates[p.plate]->IsClicked()) OpenProjectForm(p.mode);
  }
  return result;
}

void CProductionWindow::OpenUnitForm(int category) {
  // The three view flags exclude one another: UpdateForms and the closing buttons rely on one
  // being set and the others cleared. The category must be stored before ResetBuild, which fills
  // the list from it.
  _UnitForm = true;
  _ListsView = false;
  _ProjectForm = false;
  _UnitCategory = category;
  ResetBuild();
}

void CProductionWindow::OpenProjectForm(int mode) {
  _BuildMode = mode;
  _ListsView = false;
  _UnitForm = false;
  _ProjectForm = true;
  _UnitsPerLine = 1;
  _Lines = 1;
  // A form starts with one unit on one line and no reactors counted. CountReactors supplies the
  // real number, which UpdateCountButtons then adds to the country's nuclear capacity.
  _ReactorsInProduction = 0;
  for (const SProjectPlate& p : kProjects)
    if (p.mode == mode) _pProjectPicture->SetBitmap(p.picture);
}

// ---- The unit form ----

void CProductionWindow::ResetBuild() {
  iw::ClearList(_pModelList);
  _UnitsPerLine = 1;
  _Lines = 1;
  CVXCountry* c = Country();
  if (c != nullptr && _UnitCategory <= 2) {
    int order[DIVISION_TYPE_COUNT];
    // Types 0 to 21 keep their numeric order and the naval block follows in the order of
    // kNavalOrder. Together they fill 30 entries, which has to match DIVISION_TYPE_COUNT because
    // the loop below reads the whole array.
    for (int i = 0; i < 22; ++i) order[i] = i;
    for (int i = 0; i < 8; ++i) order[22 + i] = kNavalOrder[i];
    for (int type : order) {
      if (!c->m_AllowedDivisions[type] || !InCategory(type, _UnitCategory)) continue;
      // Counts down so that the highest model of a type is listed first. As the first row is
      // selected below, the form opens on the highest held model of the first allowed type in the
      // category.
      for (int model = HighestModel(type, false); model >= 0; --model)
        if (c->HasModel(static_cast<VLTDivisionType>(type), static_cast<short>(model)))
          _pModelList->AddEntry(new CIWModelSlot(type, model, false));
    }
  } else if (c != nullptr) {
    for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind) {
      if (!c->m_AllowedBrigades[kind]) continue;
      for (int model = HighestModel(kind, true); model >= 0; --model)
        if (c->HasModel(static_cast<VLTDivisionExtra>(kind), static_cast<short>(model)))
          _pModelList->AddEntry(new CIWModelSlot(kind, model, true));
    }
  }
  _pModelList->ResetPos();
  _pModelList->ClearSelection();
  // The selection must be in place before the figures are worked out, since
  // GenerateStatsFromSelection reads the selected row. With an empty list it leaves the earlier
  // figures as they were.
  if (!_pModelList->IsEmpty()) _pModelList->SetSelection(_pModelList->Head().Get());
  GenerateStatsFromSelection();
}

void CProductionWindow::GenerateStatsFromSelection() {
  // The selected row is the source of type and model; the counts are held to 1 to 99 even when
  // there is no row. Duration depends on the units per line, but the cost is kept for one line and
  // the manpower for one unit. Whoever uses them multiplies: 3 lines of 4 units at cost 5 and
  // manpower 10 need 15 IC and 120 manpower.
  auto* row = dynamic_cast<CIWModelSlot*>(_pModelList->GetSelection());
  _UnitsPerLine = std::clamp(_UnitsPerLine, 1, 99);
  _Lines = std::clamp(_Lines, 1, 99);
  CVXCountry* c = Country();
  if (row == nullptr || c == nullptr) return;
  const bool brigade = row->IsBrigade();
  _Model = row->GetModel();
  int days = 0;
  if (brigade) {
    _BrigadeKind = row->GetType();
    days = c->CalcBrigadeDevTime(_BrigadeKind, _Model, _UnitsPerLine);
    _ICCost = c->CalcBrigadeDevCost(_BrigadeKind, _Model);
    _Manpower = c->CalcBrigadeDevManpower(_BrigadeKind, _Model);
  } else {
    _DivisionType = row->GetType();
    days = c->CalcDivisionDevTime(_DivisionType, EXTRA_NONE, _Model, 0, _UnitsPerLine);
    _ICCost = c->CalcDivisionDevCost(_DivisionType, EXTRA_NONE, _Model, 0);
    _Manpower = c->CalcDivisionDevManpower(_DivisionType, EXTRA_NONE, _Model, 0);
  }
  const int type = brigade ? _BrigadeKind : _DivisionType;
  // This method runs at each drawing of the unit form, so the illustration is loaded again only
  // when type, model or kind has changed. The kind belongs in the comparison because a brigade and
  // a division can share the same type number. An empty sprite name keeps the previous picture.
  if (type != _ShownType || _Model != _ShownModel || brigade != _ShownBrigade) {
    char name[256] = {};
    c->BuildSpriteName(name, sizeof name, brigade ? "bri" : "div", type, _Model);
    if (name[0] != 0) _pIllustration->SetBitmap(name);
    _ShownType = type;
    _ShownModel = _Model;
    _ShownBrigade = brigade;
  }
  // Resets the date before adding, as AddDays would otherwise build on the last result and the
  // duration would grow with each call.
  _Duration = CDate{};
  _Duration.AddDays(days);
}

int CProductionWindow::GetDurationDays() const {
  // Reads the stored duration back as days, with months of 30 days and years of 360: year 0, month
  // 3, day 5 gives 95. Both forms show this number and the start requests send it, so it follows
  // the last call of GenerateStatsFromSelection or ProjectStats.
  return _Duration.month * 30 + _Duration.year * 360 + _Duration.day;
}

// Picks the index into _pLights: 2 when the order needs more manpower than the country has or
// there is no country, 1 when it exceeds the industry set aside, 0 when it fits. Manpower is
// tested first, so a lack of it hides a lack of industry.
int CProductionWindow::GetStatusLight() const {
  const CVXCountry* c = Country();
  if (c == nullptr) return 2;
  const float manpower = static_cast<float>(_UnitsPerLine) * _Manpower * static_cast<float>(_Lines);
  if (manpower > c->GetManPower()) return 2;
  // The slider counts in thousandths: 200 total IC at slider value 350 allow 70. With 50 IC in
  // use, 4 lines at cost 5 reach exactly 70 and still give light 0; a fifth line gives 1.
  const float allowed = static_cast<float>(c->GetTotalIC()) * _pSliders[1]->GetValue() / 1000.0f;
  return static_cast<float>(_Lines) * _ICCost + c->GetUsedIC() <= allowed ? 0 : 1;
}

int CProductionWindow::UnitsUnderWay() const {
  const CVXCountry* c = Country();
  int sum = 0;
  if (c == nullptr) return 0;
  for (auto it = c->m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    // Adds what is still to be built of the chosen type and model, so a line of 5 with 2 done
    // counts as 3. The kind of line is checked before the static_cast, because brigade and
    // division lines are different classes and their type numbers overlap.
    const CDevelopment* line = it.Get();
    if (_UnitCategory == 3 && line->IsBrigadeDev()) {
      const auto* b = static_cast<const CBrigadeDevelopment*>(line);
      if (b->m_Type == _BrigadeKind && b->m_Model == _Model) sum += line->m_Size - line->m_Done;
    } else if (_UnitCategory != 3 && line->IsDivisionDev()) {
      const auto* d = static_cast<const CDivisionDevelopment*>(line);
      if (d->m_Type == _DivisionType && d->m_Model == _Model) sum += line->m_Size - line->m_Done;
    }
  }
  return sum;
}

void CProductionWindow::CountReactors() {
  // Starts from zero and adds the full size of each reactor line in the country's list, so
  // repeated calls don't pile up.
  _ReactorsInProduction = 0;
  if (const CVXCountry* c = Country())
    for (auto it = c->m_Developments.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->IsProvinceDev() &&
          static_cast<const CProvinceDevelopment*>(it.Get())->m_Type == kReactor)
        _ReactorsInProduction += it.Get()->m_Size;
}

void CProductionWindow::StartUnits() {
  CVXCountry* c = Country();
  // The view goes back to the lists before anything is checked, so START closes the form even when
  // no model is selected. The figures are then refreshed once more, so that the order carries the
  // counts as they stand now.
  _ListsView = true;
  _UnitForm = false;
  GenerateStatsFromSelection();
  if (c == nullptr || _pModelList->GetSelection() == nullptr) return;
  const int days = GetDurationDays();
  const int capital = c->GetCapital();
  for (int i = 0; i < _Lines; ++i) {
    // Each line is a separate development and needs an ID of its own; _Lines of 3 sends three
    // requests with the same size, time and cost. The industrial cost goes out per line, not
    // multiplied.
    const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    if (_UnitCategory == 3) {
      const auto kind = static_cast<VLTDivisionExtra>(_BrigadeKind);
      c->StartBrigadeDevelopment(id, kind, capital, c->GetModelName(kind, _Model), _Model,
                                 _UnitsPerLine, days, _ICCost, _Manpower);
    } else {
      const auto type = static_cast<VLTDivisionType>(_DivisionType);
      // A single division gets its own name, fetched anew for each line. Lines of two or more send
      // an empty name, and the row in the production list then shows the count and model name
      // instead. A null name becomes empty as well.
      const char* name = _UnitsPerLine < 2 ? CVXUnitServer::GetDivisionName(c, _DivisionType) : "";
      c->StartDivisionDevelopment(id, type, EXTRA_NONE, capital, name ? name : "", _Model, 0,
                                  _UnitsPerLine, days, _ICCost, _Manpower);
    }
  }
}

// ---- The project form ----

void CProductionWindow::ProjectStats() {
  CVXCountry* c = Country();
  if (c == nullptr) return;
  const int kind = ProjectOf(_BuildMode);
  int days = 0;
  // The project form's counterpart of GenerateStatsFromSelection, with the same convention: time
  // for the whole line, cost per line, manpower per unit. The mode must be asked before the number
  // from ProjectOf is used, since convoy and building numbers are separate series.
  if (IsShipMode(_BuildMode)) {
    days = c->CalcConvoyDevTime(kind, _UnitsPerLine);
    _ICCost = c->CalcConvoyDevCost(kind);
    _Manpower = c->CalcConvoyDevManpower(kind);
  } else {
    days = c->CalcProvinceDevTime(kind, _UnitsPerLine);
    _ICCost = c->CalcProvinceDevCost(kind);
    _Manpower = c->CalcProvinceDevManpower(kind);
  }
  _Duration = CDate{};
  _Duration.AddDays(days);
}

void CProductionWindow::StartProduction() {
  _ProjectForm = false;
  _ListsView = true;
  CVXCountry* c = Country();
  // The form has already closed at this point, so an order without a country just returns to the
  // lists.
  if (_Lines < 1 || c == nullptr) return;
  const int kind = ProjectOf(_BuildMode);
  for (int i = 0; i < _Lines; ++i) {
    const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    // Works out duration, cost and manpower again before each request, because the call below
    // reads them from the members; the values sent therefore don't depend on the form having been
    // drawn.
    ProjectStats();
    if (IsShipMode(_BuildMode))
      c->StartConvoyDevelopment(id, kind, _UnitsPerLine, GetDurationDays(), _ICCost, _Manpower);
    else
      c->StartProvinceDevelopment(id, kind, 0, _UnitsPerLine, GetDurationDays(), _ICCost,
                                  _Manpower);
  }
}

// ---- Form events ----

void CProductionWindow::UpdateCountButtons(CVXEvent* event) {
  // Buttons 0 and 1 raise and lower the units per line, 2 and 3 the number of lines. They are
  // enabled first and then limited, so that a button returns as soon as its count leaves the end
  // of the range.
  for (CVXBtn* button : _pCountButtons) button->Enable();
  if (_UnitsPerLine < 2) iw::DisableButton(_pCountButtons[1]);
  if (_UnitsPerLine > 98) iw::DisableButton(_pCountButtons[0]);
  if (_Lines < 2) iw::DisableButton(_pCountButtons[3]);
  if (_Lines > 98) iw::DisableButton(_pCountButtons[2]);
  const CVXCountry* c = Country();
  // Reactors have a ceiling for the country. With a maximum of 10, a capacity of 4 and 2 in
  // production, 4 remain, so 2 units on 2 lines block both plus buttons. The minus buttons stay
  // usable, so the order can still be made smaller.
  if (_ProjectForm && _BuildMode == BUILD_NUCLEAR && c != nullptr &&
      _UnitsPerLine * _Lines >=
          c->m_MaxReactorSize - (c->GetNuclearCapacity() + _ReactorsInProduction)) {
    iw::DisableButton(_pCountButtons[0]);
    iw::DisableButton(_pCountButtons[2]);
  }
  int result = 0;
  for (int i = 0; i < 4 && result == 0; ++i) {
    result = _pCountButtons[i]->Update(event);
    if (!_pCountButtons[i]->IsPressed()) continue;
    // Even buttons add one and odd ones take one away; the first pair works on the units, the
    // second on the lines. The test is IsPressed, unlike the IsClicked of the other buttons here,
    // and the clamp keeps the count within 1 to 99.
    int& count = i < 2 ? _UnitsPerLine : _Lines;
    count = std::clamp(count + (i % 2 == 0 ? 1 : -1), 1, 99);
  }
}

int CProductionWindow::UpdateForms(CVXEvent* event) {
  int result = 0;
  if (_ProjectForm) {
    result = _pStart->Update(event);
    // Starting or closing changes the view flags, so the method leaves at once and the count
    // buttons of a form that has just closed don't see the event.
    if (_pStart->IsClicked()) {
      StartProduction();
      return result;
    }
    if (result == 0) {
      result = _pClose->Update(event);
      if (_pClose->IsClicked()) {
        _ProjectForm = false;
        _ListsView = true;
        return result;
      }
    }
    if (result == 0) UpdateCountButtons(event);
  } else if (_UnitForm) {
    // The list goes first: if it takes the event, START, close and the count buttons are skipped.
    // StartUnits then works from the selection the list holds.
    result = _pModelList->Update(event);
    if (result == 0) {
      result = _pStart->Update(event);
      if (_pStart->IsClicked()) {
        StartUnits();
        return result;
      }
    }
    if (result == 0) {
      result = _pClose->Update(event);
      if (_pClose->IsClicked()) {
        _UnitForm = false;
        _ListsView = true;
        return result;
      }
    }
    if (result == 0) UpdateCountButtons(event);
  }
  return result;
}

// ---- Drawing ----

void CProductionWindow::DrawPlates() {
  static const struct {
    int plate, x, y;
  } kAt[PLATE_COUNT] = {
      {PLATE_LAND, 72, 112},     {PLATE_AIR, 244, 112},        {PLATE_NAVAL, 420, 112},
      {PLATE_BRIGADE, 72, 160},  {PLATE_NAVAL_BASE, 420, 160}, {PLATE_AIR_BASE, 244, 160},
      {PLATE_ANTI_AIR, 72, 192}, {PLATE_RADAR, 156, 192},      {PLATE_NUCLEAR, 240, 192},
      {PLATE_ROCKET, 324, 192},  {PLATE_TRANSPORTS, 408, 192}, {PLATE_ESCORTS, 492, 192}};
  // Entries name their plate, so their order in the table is free, but there must be PLATE_COUNT
  // of them: a missing one would be filled with zeros and draw plate 0 a second time at the
  // corner. Icons and labels follow because they lie on top of the plates.
  for (const auto& p : kAt) _pPlates[p.plate]->DrawAt(p.x, p.y);
  _pUnitIcons[0]->DrawAt(80, 120);
  _pUnitIcons[1]->DrawAt(252, 120);
  _pUnitIcons[2]->DrawAt(428, 120);
  _pSmallIcons[0]->DrawAt(80, 164);
  _pSmallIcons[1]->DrawAt(252, 164);
  _pSmallIcons[2]->DrawAt(428, 164);
  iw::Print(iw::kFont14, iw::Text("PRODIW_DIV"), 120, 120, iw::kBlack);
  iw::Print(iw::kFont14, iw::Text("PRODIW_AIR"), 292, 120, iw::kBlack);
  iw::Print(iw::kFont14, iw::Text("PRODIW_NAV"), 468, 120, iw::kBlack);
  iw::Print(iw::kFont14, iw::Text("PRODIW_BRI"), 120, 164, iw::kBlack);
  iw::Print(iw::kFont14, iw::Text("PRODIW_AIB"), 292, 164, iw::kBlack);
  iw::Print(iw::kFont14, iw::Text("PRODIW_NAB"), 468, 164, iw::kBlack);
  static const struct {
    const char* key;
    int x;
  } kSmall[6] = {{"PRODIW_AA", 96},  {"PRODIW_RA", 180}, {"PRODIW_NU", 264},
                 {"PRODIW_RO", 348}, {"PRODIW_CO", 432}, {"PRODIW_ES", 516}};
  for (const auto& s : kSmall) iw::PrintCenter(iw::kFont14, iw::Text(s.key), s.x, 196, iw::kBlack);
}

// Draws the two count rows 20 pixels apart for both forms, each with its own columns. The number
// is right-aligned at `right`, between the buttons: the unit form has minus at 216, the number
// ending at 280 and plus at 296.
void CProductionWindow::DrawCounts(int x, int y, int plusX, int minusX, int right) {
  char text[64];
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, iw::Text("PRODIW_COUNT")), x, y, iw::kWhite);
  _pCountButtons[0]->DrawAt(plusX, y);
  _pCountButtons[1]->DrawAt(minusX, y);
  iw::PrintRight("gfx\\fonts\\eurostilecond20bold.bmp",
                 iw::Format(text, sizeof text, "%d", _UnitsPerLine), right, y, iw::kWhite);
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, iw::Text("PRODIW_RUNS")), x, y + 20,
            iw::kWhite);
  _pCountButtons[2]->DrawAt(plusX, y + 20);
  _pCountButtons[3]->DrawAt(minusX, y + 20);
  iw::PrintRight("gfx\\fonts\\eurostilecond20bold.bmp", iw::Format(text, sizeof text, "%d", _Lines),
                 right, y + 20, iw::kWhite);
}

void CProductionWindow::DrawOrderFigures(int x, int y) {
  char text[256];
  // Shows the duration of one line, but cost and manpower for the whole order. The products match
  // those in GetStatusLight, so the light and the printed figures agree and should be changed
  // together.
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, iw::Text("PRODIW_DATE"), GetDurationDays()),
            x, y, iw::kBlack);
  iw::Print(iw::kFont14,
            iw::Format(text, sizeof text, iw::Text("PRODIW_ICCOST"),
                       static_cast<double>(static_cast<float>(_Lines) * _ICCost)),
            x, y + 14, iw::kBlack);
  iw::Print(iw::kFont14,
            iw::Format(text, sizeof text, iw::Text("PRODIW_MPCOST"),
                       static_cast<double>(static_cast<float>(_Lines) * _Manpower *
                                           static_cast<float>(_UnitsPerLine))),
            x, y + 28, iw::kBlack);
}

void CProductionWindow::DrawTemplate(int, int y) {
  const CVXCountry* c = Country();
  if (c == nullptr) return;
  // _ShownBrigade tells which of the two lookups fits, because _BrigadeKind and _DivisionType both
  // keep their last values. Without a template nothing is listed.
  CDivisionTemplate* t =
      _ShownBrigade ? c->FindExtra(_BrigadeKind, _Model) : c->FindTemplate(_DivisionType, _Model);
  if (t == nullptr) return;
  struct SRow {
    const char* key;
    const char* format;
    float value;
  };
  std::vector<SRow> rows;
  // Land has 13 rows and air 15 at 14 pixels, ending at y + 168 and y + 196. Ships have 17, so
  // they use a step of 13 and end at y + 208, which is 592 for the unit form and clear of the
  // START button at 624.
  int step = 14;
  // These two rows come from the base template and are shown for all kinds; the casts below add
  // the rows of the matching class. A template of none of the three classes keeps just these two.
  rows.push_back({"BINFO_ORG", "%.f\\%%", t->defaultorganisation});
  rows.push_back({"BINFO_MOR", "%.f\\%%", t->morale});
  if (auto* land = dynamic_cast<CLandDivisionTemplate*>(t)) {
    rows.insert(rows.end(), {{"BINFO_SO", "%.f\\%%", land->softness},
                             {"BINFO_HA", "%.f", land->hardattack},
                             {"BINFO_SA", "%.f", land->softattack},
                             {"BINFO_AA", "%.f", land->airattack},
                             {"BINFO_DD", "%.f", land->defensiveness},
                             {"BINFO_TD", "%.f", land->toughness},
                             {"BINFO_AD", "%.f", land->airdefence},
                             {"BINFO_SP", "%.f", land->suppression},
                             {"BINFO_MS", "%.f", land->maxspeed},
                             {"BINFO_SU", "%.1f", land->supplyconsumption},
                             {"BINFO_FU", "%.1f", land->fuelconsumption}});
  } else if (auto* naval = dynamic_cast<CNavalDivisionTemplate*>(t)) {
    step = 13;
    rows.insert(rows.end(), {{"BINFO_SEA", "%.f", naval->seaattack},
                             {"BINFO_AA", "%.f", naval->airattack},
                             {"BINFO_SHOR", "%.f", naval->shorebombardment},
                             {"BINFO_SD", "%.f", naval->seadefence},
                             {"BINFO_AD", "%.f", naval->airdefence},
                             {"BINFO_MS", "%.f", naval->maxspeed},
                             {"BINFO_SU", "%.1f", naval->supplyconsumption},
                             {"BINFO_FU", "%.1f", naval->fuelconsumption},
                             {"BINFO_RANGE", "%.f", naval->range},
                             {"BINFO_SDC", "%.f", naval->surfacedetectioncapability},
                             {"BINFO_ADC", "%.f", naval->airdetectioncapability},
                             {"BINFO_SUC", "%.f", naval->subdetectioncapability},
                             {"BINFO_SUA", "%.f", naval->subattack},
                             {"BINFO_VIS", "%.f", naval->visibility},
                             {"BINFO_FD", "%.f", naval->distance * 100.0f}});
  } else if (auto* air = dynamic_cast<CAirDivisionTemplate*>(t)) {
    rows.insert(rows.end(), {{"BINFO_STR", "%.f", air->strategicattack},
                             {"BINFO_SA", "%.f", air->softattack},
                             {"BINFO_HA", "%.f", air->hardattack},
                             {"BINFO_NAV", "%.f", air->navalattack},
                             {"BINFO_AA", "%.f", air->airattack},
                             {"BINFO_SUD", "%.f", air->surfacedefence},
                             {"BINFO_AD", "%.f", air->airdefence},
                             {"BINFO_MS", "%.f", air->maxspeed},
                             {"BINFO_SU", "%.1f", air->supplyconsumption},
                             {"BINFO_FU", "%.1f", air->fuelconsumption},
                             {"BINFO_RANGE", "%.f", air->range},
                             {"BINFO_SDC", "%.f", air->surfacedetectioncapability},
                             {"BINFO_ADC", "%.f", air->airdetectioncapability}});
  }
  char text[64];
  for (size_t i = 0; i < rows.size(); ++i) {
    const int ry = y + static_cast<int>(i) * step;
    // Labels end at 504 and values begin at 512, so the pairs line up around an 8 pixel gap
    // whatever their length.
    iw::PrintRight(iw::kFont14, iw::Text(rows[i].key), 504, ry, iw::kWhite);
    iw::Print(iw::kFont14,
              iw::Format(text, sizeof text, rows[i].format, static_cast<double>(rows[i].value)),
              512, ry, iw::kWhite);
  }
}

void CProductionWindow::DrawUnitForm() {
  _pUnitFormBackground->DrawAt(64, 224);
  _pIllustration->DrawAt(360, 272);
  _pModelList->MoveTo(80, 272);
  _pModelList->Draw(DRAW_NORMAL);
  _pStart->DrawAt(440, 624);
  _pClose->DrawAt(80, 624);
  DrawCounts(90, 488, 296, 216, 280);
  _pLights[GetStatusLight()]->DrawAt(80, 544);
  DrawOrderFigures(90, 548);
  char text[128];
  iw::Print(iw::kFont14,
            iw::Format(text, sizeof text, iw::Text("ALREADY_UNDERDEV"), UnitsUnderWay()), 90, 590,
            iw::kWhite);
  GenerateStatsFromSelection();
  if (_pModelList->GetSelection() == nullptr) {
    // With nothing selected there is no model picture, so OnShownModel has to answer false and no
    // tool tip appears over the empty place.
    _pShownModel = nullptr;
    return;
  }
  if (_ShownBrigade) {
    // The brigade sheet is addressed by frame, so the kind is held to 0 to 14 before it becomes a
    // frame number.
    _pBrigadePictures->SetFrame(std::clamp(_BrigadeKind, 0, 14));
    _pBrigadePictures->DrawAt(364, 384);
    _pShownModel = _pBrigadePictures;
  } else {
    _pPreviewBackground->DrawAt(364, 384);
    // The background serves as the area for the tool tip, so the text appears even when the
    // division has no small picture of its own.
    _pShownModel = _pPreviewBackground;
    // The pictures lie in one flat array, a row of MODEL_SPRITE_COLUMNS per type. A model beyond
    // the last column would land in the row of the next type and show another unit, hence the
    // check. If there were 10 columns, type 3 with model 2 would be entry 32.
    if (gpPlayer && _DivisionType < DIVISION_TYPE_COUNT && _Model >= 0 &&
        _Model < MODEL_SPRITE_COLUMNS)
      if (CSprite* small = gpPlayer->m_ModelSprites[_DivisionType * MODEL_SPRITE_COLUMNS + _Model])
        small->DrawAt(364, 384);
  }
  DrawTemplate(364, 384);
}

void CProductionWindow::DrawProjectForm() {
  // Must precede the light and the figures, which read the duration, cost and manpower it stores
  // for the present counts.
  ProjectStats();
  _pProjectFormBackground->DrawAt(64, 240);
  _pProjectPicture->DrawAt(224, 256);
  _pStart->DrawAt(440, 464);
  _pClose->DrawAt(80, 464);
  DrawCounts(200, 392, 408, 328, 392);
  _pLights[GetStatusLight()]->DrawAt(202, 450);
  DrawOrderFigures(212, 454);
}

bool CProductionWindow::OnShownModel(int x, int y) const {
  // Tests the picture that the last drawing of the unit form placed; before that, or with no
  // selection, there is none to hit.
  return _pShownModel != nullptr && _pShownModel->WithinBox(x, y);
}

const char* CProductionWindow::ModelPictureText() {
  const CVXCountry* c = Country();
  if (c == nullptr) return nullptr;
  // Uses the kind and model last worked out for the form, so the text matches the picture. A
  // missing model name leaves the brackets empty instead of passing null to the format.
  if (_ShownBrigade) {
    const auto kind = static_cast<VLTDivisionExtra>(_BrigadeKind);
    const char* name = c->GetModelName(kind, _Model);
    return iw::Format(gModelText, sizeof gModelText, "%s (%s)", CDivision::GetName(kind),
                      name ? name : "");
  }
  const auto type = static_cast<VLTDivisionType>(_DivisionType);
  const char* name = c->GetModelName(type, _Model);
  return iw::Format(gModelText, sizeof gModelText, "%s (%s)", CDivision::GetName(type),
                    name ? name : "");
}
