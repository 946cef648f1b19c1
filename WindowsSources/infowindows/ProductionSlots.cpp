// The production window's rows: what each draws, the buttons a production line row sends as the
// country's commands, and their tool tips.
#include "infowindows/ProductionSlots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Palette.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/ProductionWindow.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "politics/Building.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/TradeDeal.h"
#include "politics/Treaty.h"
#include "session/EventClasses.h"
#include "session/LocaleTime.h"

namespace {

// Tool tips are returned as plain pointers, so their text lives in these buffers. Line rows,
// treaties and convoys have one each; the next tool tip of the same sort overwrites the last.
char gRowText[2048];
char gTreatyText[1024];
char gConvoyText[1024];

// Rows keep the ID of their object, not a pointer, and look it up at each use, so a row needn't be
// told when its line, treaty or convoy goes away. NOID and an object of another class both give
// null, which callers must test.
template <class T>
T* Find(const DynamicID& id) {
  return id == NOID ? nullptr : dynamic_cast<T*>(CVXDynamicObject::GetObjectFromID(id));
}

bool IsClick(CVXEvent* event, int* x, int* y) {
  // Accepts the release of the left button and nothing else. The type has to be checked before the
  // cast to CVXInputEvent, and x and y keep their old values when the answer is false.
  if (event == nullptr || event->GetType() != _CVXEVT_MOUSELBUP_) return false;
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  *x = block->x;
  *y = block->y;
  return true;
}

// The division type or brigade kind a line builds, and its model; false for other lines.
bool UnitOf(const CDevelopment& line, int* type, int* model, bool* brigade) {
  if (line.IsDivisionDev()) {
    const auto& d = static_cast<const CDivisionDevelopment&>(line);
    *type = d.m_Type;
    *model = d.m_Model;
    *brigade = false;
    return true;
  }
  if (line.IsBrigadeDev()) {
    const auto& b = static_cast<const CBrigadeDevelopment&>(line);
    *type = b.m_Type;
    *model = b.m_Model;
    *brigade = true;
    return true;
  }
  // The three outputs are left untouched here, so callers set them to 0, 0 and false beforehand.
  return false;
}

bool IsAirLine(CDevelopment* line) {
  // Takes null, since the row's constructor calls it with a line that may be missing.
  return line && line->IsDivisionDev() && static_cast<CDivisionDevelopment*>(line)->IsAir();
}

const char* ModelName(int type, int model, bool brigade) {
  // Model names are asked of the local country. The result is an empty string rather than null, so
  // it can go straight into a %s.
  const CVXCountry* local = gov::Local();
  if (local == nullptr) return "";
  const char* name = brigade ? local->GetModelName(static_cast<VLTDivisionExtra>(type), model)
                             : local->GetModelName(static_cast<VLTDivisionType>(type), model);
  return name ? name : "";
}

const char* TypeName(int type, bool brigade) {
  const char* name = brigade ? CDivision::GetName(static_cast<VLTDivisionExtra>(type))
                             : CDivision::GetName(static_cast<VLTDivisionType>(type));
  return name ? name : "";
}

CDivisionTemplate* TemplateOf(int type, int model, bool brigade) {
  // Brigades and divisions have separate template lookups with the same type numbers, so the flag
  // must come from the same UnitOf call as the type. Null means there are no figures to show.
  const CVXCountry* local = gov::Local();
  if (local == nullptr) return nullptr;
  return brigade ? local->FindExtra(type, model) : local->FindTemplate(type, model);
}

void Figure(float value, int x, int y) {
  char text[32];
  // Rounds to a whole number, so 12.4 is printed as 12.
  std::snprintf(text, sizeof text, "%.f", static_cast<double>(value));
  iw::PrintCenter(iw::kFont14, text, x, y, iw::kWhite);
}

const char* LineName(const CDevelopment& line) {
  const char* name = line.GetName();
  return name ? name : "";
}

}  // namespace

// ---- A production line ----

CIWProdDevelopmentSlot::CIWProdDevelopmentSlot(CDevelopment* line, CProductionWindow* window)
    : _Line(line ? line->GetID() : NOID), _pWindow(window) {
  // The index order is bottom, down, up, top, cancel. The priorities and columns in Update, the
  // columns in Draw and the tool tip keys all count on it.
  static const char* const kButtons[5] = {
      "gfx\\interface\\btn_prio_bottom.bmp", "gfx\\interface\\btn_prio_down.bmp",
      "gfx\\interface\\btn_prio_up.bmp", "gfx\\interface\\btn_prio_top.bmp",
      "gfx\\interface\\btn_prio_cancel.bmp"};
  for (int i = 0; i < 5; ++i) {
    _pButtons[i] = new CVXBtn(kButtons[i], 0, 0);
    // A button that hasn't been placed yet waits far off the screen, where the mouse can't hit it,
    // until Draw or Update puts it in the row.
    _pButtons[i]->MoveTo(-1000, -1000);
  }
  static const char* const kLights[3] = {"gfx\\interface\\prodstatus_large_green.bmp",
                                         "gfx\\interface\\prodstatus_large_yellow.bmp",
                                         "gfx\\interface\\prodstatus_large_red.bmp"};
  for (int i = 0; i < 3; ++i) _pLights[i] = new CSprite(kLights[i]);
  _pOrg = new CSprite("gfx\\interface\\org_meter.bmp");
  _pStrength = new CSprite("gfx\\interface\\strength_meter.bmp");
  _pMorale = new CSprite("gfx\\interface\\mor_meter.bmp");
  // Frames run from 0 to 25, which is the range Draw keeps the organisation meter within.
  for (CSprite* meter : {_pOrg, _pStrength, _pMorale}) meter->SetTotalFrames(26);
  // The plate is chosen once, from the line given at construction; Draw doesn't choose again.
  _pUnitPlate = new CSprite(IsAirLine(line) ? "gfx\\interface\\plate_division_air.bmp"
                                            : "gfx\\interface\\plate_division.bmp");
  _pUnitPlate->SetTotalFrames(4);
  _pBuildingPlate = new CSprite("gfx\\interface\\plate_prov.bmp");
  _pBuildingPlate->SetTotalFrames(4);
  _pPicture = new CSprite;
  int type = 0, model = 0;
  bool brigade = false;
  if (line && UnitOf(*line, &type, &model, &brigade)) {
    if (brigade) {
      _pPicture->SetBitmap("gfx\\interface\\auxiliary.bmp");
      _pPicture->SetLocalPalette(CPalette::FindPalette("auxiliary_palette.bmp"));
      _pPicture->SetTotalFrames(15);
      // The brigade sheet has 15 pictures, so the kind is limited to 0 to 14.
      _pPicture->SetFrame(std::clamp(type, 0, 14));
    } else if (gpPlayer != nullptr && type >= 0 && type < DIVISION_TYPE_COUNT && model >= 0 &&
               model < MODEL_SPRITE_COLUMNS) {
      // Takes the file name of the player's small model picture and loads it into the row's own
      // sprite. The row can then move and delete its sprite without touching the shared one. Type
      // and model are checked first because the array is flat and a model too large would reach
      // the next type's pictures.
      if (CSprite* small = gpPlayer->m_ModelSprites[type * MODEL_SPRITE_COLUMNS + model])
        if (const char* file = small->GetFileName()) _pPicture->SetBitmap(file);
    }
  }
  // Building and convoy lines don't draw this picture, so it stays off the screen for them and the
  // hit test in the tool tips can't find it.
  _pPicture->MoveTo(-1000, -1000);
}

CIWProdDevelopmentSlot::~CIWProdDevelopmentSlot() {
  // Frees the buttons and sprites the constructor made. The line and the window aren't the row's
  // to delete; it holds just the line's ID and a pointer to the window.
  for (CVXBtn* button : _pButtons) delete button;
  for (CSprite* light : _pLights) delete light;
  delete _pOrg;
  delete _pStrength;
  delete _pMorale;
  delete _pUnitPlate;
  delete _pBuildingPlate;
  delete _pPicture;
}

CDevelopment* CIWProdDevelopmentSlot::GetDevelopment() const { return Find<CDevelopment>(_Line); }

int CIWProdDevelopmentSlot::Draw(CVXDrawType) {
  CDevelopment* line = GetDevelopment();
  // The line can be gone, or its ID cleared by a click in Update; the row then stays empty.
  if (line == nullptr) return 0;
  const int x = _X, y = _Y;
  const float speed = line->m_LastProgress;
  // Green at full progress or more, yellow for anything between, red for none: 0.5 gives yellow
  // and is printed below as 50 percent.
  _pLights[speed >= 1.0f ? 0 : speed > 0.0f ? 1 : 2]->DrawAt(x, y);
  char date[kDateTextSize] = {};
  ConvertToLocaleTimeShort(date, line->m_EndDate);
  char text[512];
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, iw::Text("DEV_READY"), date), x + 8, y + 6,
            iw::kBlack);
  iw::Print(
      iw::kFont14,
      iw::Format(text, sizeof text, iw::Text("DEV_PROD_PERC"), static_cast<double>(100.0f * speed)),
      x + 8, y + 20, iw::kBlack);
  // A line of several units shows its progress, for instance 2/5; a single unit needs no count.
  if (line->m_Size >= 2)
    iw::Print(iw::kFont14, iw::Format(text, sizeof text, "%d/%d", line->m_Done, line->m_Size),
              x + 132, y + 6, iw::kWhite);
  iw::Print(iw::kFont14,
            iw::Format(text, sizeof text, iw::Text("DEV_COST"), static_cast<double>(line->m_Cost)),
            x + 172, y + 6, iw::kBlack);
  int type = 0, model = 0;
  bool brigade = false;
  if (!UnitOf(*line, &type, &model, &brigade)) {
    _pBuildingPlate->DrawAt(x + 232, y + 12);
    std::string name;
    if (line->IsConvoyDev()) {
      const char* ship =
          CConvoyDevelopment::GetName(static_cast<CConvoyDevelopment*>(line)->m_Type);
      name = ship ? ship : "";
    } else if (line->IsProvinceDev()) {
      const char* building = CBuilding::GetName(static_cast<CProvinceDevelopment*>(line)->m_Type);
      // Location 0 stands for no province, so the name then appears without a site in brackets.
      const CProvince* site =
          line->m_Location != 0 ? CProvince::GetProvince(line->m_Location) : nullptr;
      if (site != nullptr)
        name = iw::Format(text, sizeof text, "%s (%s)", building ? building : "",
                          site->GetName() ? site->GetName() : "");
      else
        name = building ? building : "";
    }
    iw::PrintCenter(iw::kFont14, name.c_str(), x + 344, y + 16, iw::kBlack);
  } else {
    const int px = x + 232, py = y;
    _pUnitPlate->DrawAt(px, py);
    // The brigade picture is set 18 pixels into the plate and the division picture 2. Drawing also
    // gives the picture the position the tool tips test.
    _pPicture->DrawAt(brigade ? px + 18 : px + 2, brigade ? py + 18 : py + 2);
    // Morale is drawn at the last frame, a full meter, whatever the template says, while the
    // organisation meter follows the template.
    _pMorale->SetFrame(25);
    _pMorale->DrawAt(px + 56, py + 4);
    CDivisionTemplate* model_ = TemplateOf(type, model, brigade);
    const float org = model_ ? model_->defaultorganisation : 0.0f;
    // Scales organisation to the 26 frames: 60 gives 15.6 and so frame 15. The limits matter for
    // values above 100, as 120 would give 31, past the end of the sheet, and for negative ones.
    _pOrg->SetFrame(std::min(25, std::max(0, static_cast<int>(0.26f * org))));
    _pOrg->DrawAt(px + 64, py + 4);
    const char* own = LineName(*line);
    // A single unit shows its own name if it has one. Otherwise, and for lines of two or more, the
    // row prints the size and model, such as "3" and the model's name; this is why StartUnits
    // sends no name for larger lines.
    if (line->m_Size < 2 && own[0] != 0)
      iw::Print(iw::kFont14, own, px + 70, py + 16, iw::kBlack);
    else
      iw::Print(
          iw::kFont14,
          iw::Format(text, sizeof text, "%d %s", line->m_Size, ModelName(type, model, brigade)),
          px + 70, py + 16, iw::kBlack);
    // The figures use the class of the template. Land and ships share the columns 128 to 200, with
    // 104 left empty for ships; air units have seven values and use narrower columns of 20 pixels
    // from 92. Without a template no figures are printed.
    if (auto* land = dynamic_cast<CLandDivisionTemplate*>(model_)) {
      Figure(land->hardattack, px + 104, py + 32);
      Figure(land->softattack, px + 128, py + 32);
      Figure(land->airattack, px + 152, py + 32);
      Figure(land->defensiveness, px + 176, py + 32);
      Figure(land->airdefence, px + 200, py + 32);
    } else if (auto* naval = dynamic_cast<CNavalDivisionTemplate*>(model_)) {
      Figure(naval->seaattack, px + 128, py + 32);
      Figure(naval->airattack, px + 152, py + 32);
      Figure(naval->seadefence, px + 176, py + 32);
      Figure(naval->airdefence, px + 200, py + 32);
    } else if (auto* air = dynamic_cast<CAirDivisionTemplate*>(model_)) {
      Figure(air->airattack, px + 92, py + 32);
      Figure(air->navalattack, px + 112, py + 32);
      Figure(air->softattack, px + 132, py + 32);
      Figure(air->hardattack, px + 152, py + 32);
      Figure(air->strategicattack, px + 172, py + 32);
      Figure(air->airdefence, px + 192, py + 32);
      Figure(air->surfacedefence, px + 212, py + 32);
    }
  }
  // A finished line has nothing left to move or cancel. Update and the tool tips make the same
  // test, which keeps buttons that aren't drawn from reacting.
  if (!line->IsFullyFinished()) {
    static const int kColumns[5] = {128, 152, 176, 200, 456};
    for (int i = 0; i < 5; ++i) _pButtons[i]->DrawAt(x + kColumns[i], i == 4 ? y + 12 : y + 20);
  }
  return 0;
}

int CIWProdDevelopmentSlot::Update(CVXEvent* event) {
  CDevelopment* line = GetDevelopment();
  // Without a player there is nobody to send the command, so the row ignores the event.
  if (line == nullptr || line->IsFullyFinished() || gpPlayer == nullptr) return 0;
  // Buttons are placed by the last draw; the list moves the row before it hands it events.
  static const int kColumns[5] = {128, 152, 176, 200, 456};
  for (int i = 0; i < 5; ++i) _pButtons[i]->MoveTo(_X + kColumns[i], i == 4 ? _Y + 12 : _Y + 20);
  // Sets the order in which the buttons see the event, while the number n still picks the button
  // and its priority. Button 3, top, sends 999 and button 0, bottom, sends -999; up and down shift
  // by one.
  static const int kOrder[5] = {0, 1, 3, 2, 4};
  static const int kPriority[4] = {-999, -1, 1, 999};
  int result = 0;
  for (int n : kOrder) {
    result = _pButtons[n]->Update(event);
    if (_pButtons[n]->IsClicked()) {
      // The ID is taken before the row forgets it. Once _Line is NOID, a further click on the same
      // row finds no line, so the command isn't sent twice.
      const DynamicID id = _Line;
      if (n == 4)
        gpPlayer->CancelDevelopment(id);
      else
        gpPlayer->PrioDevelopment(id, kPriority[n]);
      // The row goes blank; the window refills its list at the next event.
      _Line = NOID;
      return result;
    }
    // The first button to take the event ends the search, so a later one doesn't react to it as
    // well.
    if (result != 0) return result;
  }
  return result;
}

const char* CIWProdDevelopmentSlot::GetInstantRollover(int x, int y) {
  CDevelopment* line = GetDevelopment();
  if (line == nullptr) return nullptr;
  // The numbers run against the button index: button 3, top, has DEV_PRIO1 and button 0, bottom,
  // DEV_PRIO4.
  static const char* const kKeys[5] = {"DEV_PRIO4", "DEV_PRIO3", "DEV_PRIO2", "DEV_PRIO1",
                                       "DEV_CANCEL"};
  if (!line->IsFullyFinished())
    for (int i = 3; i >= 0; --i)
      if (_pButtons[i]->Within(x, y)) return iw::Text(kKeys[i]);
  if (!line->IsFullyFinished() && _pButtons[4]->Within(x, y)) return iw::Text(kKeys[4]);
  int type = 0, model = 0;
  bool brigade = false;
  const bool unit = UnitOf(*line, &type, &model, &brigade);
  // The building plate counts only for lines that aren't units, because those are the ones that
  // draw it. Buttons are tested earlier and win; a point on none of these areas gets the text on
  // speed and completion below.
  if (_pPicture->WithinBox(x, y) || (!unit && _pBuildingPlate->WithinBox(x, y))) {
    if (unit)
      return iw::Format(gRowText, sizeof gRowText, "%s (%s)", TypeName(type, brigade),
                        ModelName(type, model, brigade));
    const char* name =
        line->IsConvoyDev()
            ? CConvoyDevelopment::GetName(static_cast<CConvoyDevelopment*>(line)->m_Type)
            : CProvinceDevelopment::GetName(static_cast<CProvinceDevelopment*>(line)->m_Type);
    // Here the number is the size of the whole line, not what is left of it.
    return iw::Format(gRowText, sizeof gRowText, "%s (%d)", name ? name : "", line->m_Size);
  }
  std::string text;
  if (line->m_bHalted) text += iw::Text("DEV_MANPOWER_LACK");
  const float speed = line->m_LastProgress;
  char part[512];
  // Speeds within 0.01 of the ends count as full or none, so 0.995 reads as full speed although
  // the light, which asks for 1.0, is yellow. A halted line first names the lack of manpower and
  // then still gives its speed.
  if (speed > 0.99f)
    text += iw::Text("DEV_FULL_SPEED");
  else if (speed > 0.01f)
    text +=
        iw::Format(part, sizeof part, iw::Text("DEV_SPEED"), static_cast<double>(100.0f * speed));
  else
    text += iw::Text("DEV_NO_SPEED");
  text += "\n";
  if (const char* finished = line->GetFinishedInformation()) text += finished;
  // The text is assembled in a local string and copied to the shared buffer, since the pointer
  // must outlast this call. Going through %s keeps percent signs in the texts from being read as
  // formats, and the size cuts off what is too long.
  std::snprintf(gRowText, sizeof gRowText, "%s", text.c_str());
  return gRowText;
}

const char* CIWProdDevelopmentSlot::GetDelayedRollover(int x, int y) {
  CDevelopment* line = GetDevelopment();
  int type = 0, model = 0;
  bool brigade = false;
  // The long description belongs to the unit's picture alone; buildings, convoys and the rest of
  // the row have none.
  if (line == nullptr || !UnitOf(*line, &type, &model, &brigade) || !_pPicture->WithinBox(x, y))
    return nullptr;
  return brigade ? CDivision::GetExtraLongDescription(static_cast<VLTDivisionExtra>(type))
                 : CDivision::GetLongDescription(static_cast<VLTDivisionType>(type));
}

// ---- A model ----

CIWModelSlot::CIWModelSlot(int type, int model, bool brigade)
    : _Type(type), _Model(model), _Brigade(brigade) {
  _pHighlight = new CSprite("gfx\\interface\\hl_production.bmp");
  // The order form reads its type and model from the list's selection, so the row has to be
  // selectable.
  SetSelectable(true);
}

CIWModelSlot::~CIWModelSlot() { delete _pHighlight; }

int CIWModelSlot::Draw(CVXDrawType) {
  // Selection and highlight are separate: the selected row gets a bitmap behind its text, drawn
  // first so that the text stays readable, while a highlighted row just changes colour.
  if (IsSelected()) _pHighlight->DrawAt(_X, _Y);
  const char* shortName = _Brigade ? CDivision::GetShortName(static_cast<VLTDivisionExtra>(_Type))
                                   : CDivision::GetShortName(static_cast<VLTDivisionType>(_Type));
  char text[256];
  // Models count from 0 inside and from 1 on the screen, so model 0 is shown as 1.
  iw::Format(text, sizeof text, "%s (%s - %d)", ModelName(_Type, _Model, _Brigade),
             shortName ? shortName : "", _Model + 1);
  // A long name is cut off at 224 by 40 pixels from the row's corner and doesn't run into whatever
  // lies beside the list.
  CRect clip(_X, _Y, _X + 224, _Y + 40);
  iw::Print(iw::kFont14, text, _X, _Y, IsHighlighted() ? gov::LightBlue() : iw::kWhite, &clip);
  return 0;
}

// ---- A province with stockpiles ----

void CIWProvinceSlot::GetStockPileInfo(char* text, size_t size, float amount) {
  // Keeps large stocks to a short text: 9999 is printed in full and 12345 becomes 12K. The cut is
  // made before rounding, so 9999.6 already counts as large and becomes 10K.
  if (amount > 9999.0f)
    std::snprintf(text, size, "%.0fK", static_cast<double>(amount / 1000.0f));
  else
    std::snprintf(text, size, "%.0f", static_cast<double>(amount));
}

int CIWProvinceSlot::Draw(CVXDrawType) {
  CProvince* p = CProvince::GetProvince(_Province);
  if (p == nullptr) return 0;
  const int x = _X, y = _Y;
  CFont* font = iw::Font(iw::kFont14);
  if (font == nullptr) return 0;
  font->PrintDrop(p->GetName() ? p->GetName() : "", x, y + 3, CVideo::pBackBuffer, iw::kWhite);
  // Starts from the province's own pools; they are replaced as a set for the acting capital, not
  // added to the national stocks.
  float oil = p->GetPool(CProvince::POOL_OIL), rare = p->GetPool(CProvince::POOL_RARE),
        energy = p->GetPool(CProvince::POOL_ENERGY), metal = p->GetPool(CProvince::POOL_METAL),
        supplies = p->GetPool(CProvince::POOL_SUPPLIES);
  // The acting capital holds the country's national stocks.
  if (gpPlayer != nullptr && gpPlayer->GetActingCapital() == _Province) {
    oil = gpPlayer->m_Oil;
    rare = gpPlayer->m_RareMaterials;
    energy = gpPlayer->m_Energy;
    metal = gpPlayer->m_Metal;
    supplies = gpPlayer->m_Supplies;
  }
  // Places three stocks in the first row and two in the second, 48 pixels apart. The icon numbers
  // are those of gov::ResourceIcon and don't follow the order of the pools.
  const struct {
    int icon, dx, dy;
    float amount;
  } stocks[5] = {{0, 0, 16, oil},
                 {2, 48, 16, rare},
                 {5, 96, 16, energy},
                 {1, 0, 32, metal},
                 {7, 48, 32, supplies}};
  for (const auto& s : stocks) {
    // A missing icon leaves its place empty, but the amount is still printed at the same spot.
    if (CSprite* icon = gov::ResourceIcon(s.icon)) icon->DrawAt(x + s.dx, y + s.dy);
    char text[32];
    GetStockPileInfo(text, sizeof text, s.amount);
    font->PrintDrop(text, x + s.dx + 20, y + s.dy + 3, CVideo::pBackBuffer, iw::kWhite);
  }
  return 0;
}

// ---- A trade agreement ----

CIWTreatyInfoSlot::CIWTreatyInfoSlot(CVXTreaty* treaty)
    : _Treaty(treaty ? treaty->GetID() : NOID),
      _pArrow(new CSprite("gfx\\interface\\dbl_arrow.bmp")),
      _pCross(new CSprite("gfx\\interface\\kryss.bmp")),
      _pBar(new CSprite("gfx\\interface\\bar_resource_count.bmp")) {
  // Ten frames, numbered 0 to 9, which DrawSize relies on. The partner's shield isn't made here;
  // Draw loads it when the partner is known.
  _pBar->SetTotalFrames(10);
  SetSelectable(true);
}

CIWTreatyInfoSlot::~CIWTreatyInfoSlot() {
  delete _pArrow;
  delete _pCross;
  delete _pBar;
  // The shield may not exist if the row was never drawn; deleting null does nothing.
  delete _pShield;
}

CVXTreaty* CIWTreatyInfoSlot::GetTreaty() const { return Find<CVXTreaty>(_Treaty); }

int CIWTreatyInfoSlot::GetPartner() const {
  const CVXTreaty* treaty = GetTreaty();
  if (treaty == nullptr) return 0;
  // A treaty lists two countries and the player may be either. The result is the other one, or 0
  // when the treaty is gone.
  return treaty->m_First == LocalPlayerCountry() ? treaty->m_Second : treaty->m_First;
}

float CIWTreatyInfoSlot::GivenByPlayer(int resource) const {
  const CVXTreaty* treaty = GetTreaty();
  if (treaty == nullptr || resource < 0 || resource >= 6) return 0.0f;
  const float amount = treaty->m_Amounts[resource];
  // Turns the amount to the player's point of view: positive is what the player gives, negative
  // what it gets. The stored sign is seen from the second country, so -5 becomes 5 when the player
  // is the first. Resources outside 0 to 5 give 0.
  return treaty->m_First == LocalPlayerCountry() ? -amount : amount;
}

void CIWTreatyInfoSlot::DrawSize(float amount, int x, int y) {
  // One frame for four units, up to the last: 10 gives frame 2, and 36 or more gives frame 9. The
  // amount must not be negative, so Draw reverses the sign of what the player gets.
  _pBar->SetFrame(std::min(9, static_cast<int>(amount * 0.25f)));
  _pBar->DrawAt(x, y);
}

int CIWTreatyInfoSlot::Draw(CVXDrawType) {
  const CVXTreaty* treaty = GetTreaty();
  const int partner = GetPartner();
  if (treaty == nullptr || CVXCountry::Get(partner) == nullptr) return 0;
  const int x = _X, y = _Y;
  // Makes the shield at the first drawing and again when the partner differs, so the bitmap isn't
  // loaded at each frame. The old sprite is deleted before its pointer is replaced.
  if (_pShield == nullptr || _ShieldCountry != partner) {
    delete _pShield;
    _pShield = new CSprite(CVXCountry::GetShieldName(partner));
    _pShield->SetTotalFrames(4);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _ShieldCountry = partner;
  }
  _pShield->DrawAt(x, y);
  const bool over = IsHighlighted();
  const uint16_t active = over ? iw::kWhite : gov::LightBlue();
  const uint16_t inactive = over ? iw::Colour(236, 62, 68) : gov::Red();
  iw::Print(iw::kFont14, gov::CountryName(partner), x + 32, y,
            treaty->m_bActive ? active : inactive);
  // The same row serves two windows. In the politics state it can carry a cross when marked,
  // starts its goods at 148 and puts an arrow between the two sides; elsewhere they start at 128
  // and there is no arrow.
  const bool politics = gpPlayer && gpPlayer->GetState() == PS_POLITICS;
  if (politics && _Marked) _pCross->DrawAt(x, y);
  char text[64];
  iw::Format(text, sizeof text, "%.1f\\%%", static_cast<double>(100.0f * treaty->m_Efficiency));
  iw::PrintRight(iw::kFont14, text, x + 326, y, over ? iw::kWhite : gov::LightBlue());
  // The resources in the order oil, rare materials, energy, metal, supplies, money.
  static const int kResources[6] = {0, 3, 1, 2, 5, 4};
  // Pairs with kResources by position: the second entry is resource 3 with icon 2. Changing one
  // array alone would show amounts under the wrong picture.
  static const int kIcons[6] = {0, 2, 5, 1, 7, 3};
  int column = politics ? x + 148 : x + 128;
  for (int i = 0; i < 6; ++i) {
    const float amount = GivenByPlayer(kResources[i]);
    // This pass shows what the player gives and the second what it gets; a resource with amount 0
    // appears in neither. The column moves on just for goods shown, so they stand without gaps.
    if (amount <= 0.0f) continue;
    if (CSprite* icon = gov::ResourceIcon(kIcons[i])) icon->DrawAt(column, y);
    DrawSize(amount, column, y + 20);
    column += 18;
  }
  if (politics) {
    _pArrow->DrawAt(column, y);
    // The arrow follows the last good given: with two of them it stands at 148 + 36 = 184 and the
    // other side begins at 202. In the other layout that side has a fixed start at 215.
    column += 18;
  } else {
    column = x + 215;
  }
  for (int i = 0; i < 6; ++i) {
    const float amount = GivenByPlayer(kResources[i]);
    if (amount >= 0.0f) continue;
    if (CSprite* icon = gov::ResourceIcon(kIcons[i])) icon->DrawAt(column, y);
    DrawSize(-amount, column, y + 20);
    column += 18;
  }
  return 0;
}

const char* CIWTreatyInfoSlot::GetInstantRollover(int, int) {
  const CVXTreaty* treaty = GetTreaty();
  if (treaty == nullptr) return nullptr;
  if (!treaty->m_bActive) return iw::Text("NEG_TA_INACTIVE");
  CTradeDeal deal;
  deal.m_bFlag = true;
  // Fills a temporary deal with the amounts from the player's point of view, so that the
  // description uses the same signs as the row. The text is then copied to the treaty buffer,
  // because the deal and its string end with this call.
  for (int r = 0; r < 6; ++r) deal.SetResource(r, GivenByPlayer(r));
  std::snprintf(gTreatyText, sizeof gTreatyText, "%s", deal.DescribeResources().c_str());
  return gTreatyText;
}

// ---- A convoy ----

const char* ConvoyRoute(char* buffer, size_t size, const CConvoy& convoy) {
  // Either end may lack a province or a name; that side of the arrow is then left blank.
  const CProvince* from = convoy.GetStartProvince();
  const CProvince* to = convoy.GetEndProvince();
  return iw::Format(buffer, size, "%s --> %s", from && from->GetName() ? from->GetName() : "",
                    to && to->GetName() ? to->GetName() : "");
}

uint16_t ConvoyRouteColour(const CConvoy& convoy, bool highlighted) {
  // The tests run in order of precedence: an active convoy has the normal colour even if another
  // test would also hold, one not needed is green, and what remains is red. Highlighting picks a
  // brighter shade of the same meaning.
  if (convoy.IsActive()) return highlighted ? iw::kWhite : gov::LightBlue();
  if (convoy.IsNotNeeded()) return highlighted ? iw::Colour(0, 255, 0) : iw::Colour(0, 200, 0);
  return highlighted ? iw::Colour(236, 62, 68) : gov::Red();
}

const char* ConvoyRollover(char* buffer, size_t size, const CConvoy& convoy) {
  std::string text;
  char line[256];
  // Asks in the same order as ConvoyRouteColour, so the text explains the colour of the route. A
  // convoy that is needed, has a path and still isn't active is reported as short of transports.
  if (convoy.IsActive()) {
    text = iw::Text("CONVOY_DAILYSHIPPING");
    // m_Moved: oil, rare materials, metal, supplies, energy.
    const struct {
      const char* key;
      float amount;
    } goods[5] = {{"CONVOY_ENERGY", convoy.m_Moved[4]},
                  {"CONVOY_RARE_MATERIALS", convoy.m_Moved[1]},
                  {"CONVOY_OIL", convoy.m_Moved[0]},
                  {"CONVOY_METAL", convoy.m_Moved[2]},
                  {"CONVOY_SUPPLIES", convoy.m_Moved[3]}};
    // Remembers whether a good was moved. An active convoy that shipped nothing gets a text saying
    // so instead of a heading with no lines beneath it.
    bool any = false;
    for (const auto& g : goods)
      if (g.amount > 0.0f) {
        text += iw::Format(line, sizeof line, iw::Text(g.key), static_cast<double>(g.amount));
        any = true;
      }
    if (!any) text += iw::Text("CONVOY_NADA");
  } else if (convoy.IsNotNeeded()) {
    text = iw::Text("CONVOY_NOTNEEDED");
  } else if (convoy.HasNoPath()) {
    text = iw::Text("CONVOY_NOPATH");
  } else {
    text = iw::Format(line, sizeof line, iw::Text("CONVOY_TRANSPORTSNEEDED"),
                      convoy.GetNeededTransports());
  }
  std::snprintf(buffer, size, "%s", text.c_str());
  return buffer;
}

void DrawConvoyGoods(const CConvoy& convoy, int x, int y) {
  const struct {
    bool carried;
    int icon;
  } goods[5] = {{convoy.m_bOil, 0},
                {convoy.m_bRareMaterials, 2},
                {convoy.m_bEnergy, 5},
                {convoy.m_bMetal, 1},
                {convoy.m_bSupplies, 7}};
  for (const auto& g : goods) {
    // Goods not carried take no space, so the icons stand side by side from x. The flags tell what
    // the convoy is set to carry, whereas the tool tip lists the amounts moved.
    if (!g.carried) continue;
    if (CSprite* icon = gov::ResourceIcon(g.icon)) icon->DrawAt(x, y);
    x += 18;
  }
}

CIWConvoyInfoSlot::CIWConvoyInfoSlot(CConvoy* convoy) : _Convoy(convoy ? convoy->GetID() : NOID) {}

CConvoy* CIWConvoyInfoSlot::GetConvoy() const { return Find<CConvoy>(_Convoy); }

int CIWConvoyInfoSlot::Draw(CVXDrawType) {
  const CConvoy* convoy = GetConvoy();
  CFont* font = iw::Font(iw::kFont14);
  if (convoy == nullptr || font == nullptr) return 0;
  const int x = _X, y = _Y, h = font->GetHeight();
  char text[256];
  iw::Print(iw::kFont14, ConvoyRoute(text, sizeof text, *convoy), x, y,
            ConvoyRouteColour(*convoy, IsHighlighted()));
  // Green when the convoy isn't needed, red when it has too few transports, such as 3 where 5 are
  // needed, and white otherwise. Not needed is tested first, so such a convoy doesn't show red for
  // missing ships.
  const uint16_t figures = convoy->IsNotNeeded() ? iw::Colour(0, 200, 0)
                           : convoy->m_Transports < convoy->GetNeededTransports() ? gov::Red()
                                                                                  : iw::kWhite;
  iw::PrintRight(iw::kFont14,
                 iw::Format(text, sizeof text, "%d/%d", convoy->m_Transports, convoy->m_Escorts),
                 x + 140, y + h - 1, figures);
  DrawConvoyGoods(*convoy, x, y + h - 2);
  return 0;
}

int CIWConvoyInfoSlot::Update(CVXEvent* event) {
  CConvoy* convoy = GetConvoy();
  int x = 0, y = 0;
  // Reacts when the left button is released inside the row; other events return 0 and can go on to
  // other controls.
  if (convoy == nullptr || !IsClick(event, &x, &y) || !Within(x, y)) return 0;
  if (auto* window =
          gpPlayer ? dynamic_cast<CProductionWindow*>(gpPlayer->GetWindow(PS_PRODUCTION)) : nullptr)
    window->ViewConvoy(convoy);
  // The click counts as used even when the production window can't be found; ViewConvoy is then
  // simply not called.
  return 3;
}

const char* CIWConvoyInfoSlot::GetInstantRollover(int, int) {
  const CConvoy* convoy = GetConvoy();
  return convoy ? ConvoyRollover(gConvoyText, sizeof gConvoyText, *convoy) : nullptr;
}
