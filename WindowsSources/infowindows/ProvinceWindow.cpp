// The province window: its figures and buildings, the controller's block, the player's units and
// building queue, the five province projects, the neighbour rows, paging through the player's
// provinces and the tool tips.
#include "infowindows/ProvinceWindow.h"

#include <cstdio>
#include <cstring>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Palette.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "infowindows/DeploySlot.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "session/Cheats.h"
#include "session/Game.h"
#include "session/Rules.h"

namespace {

// The neighbour rows' tool tips share it.
char gAdjacencyText[512];

uint16_t Orange() { return iw::Colour(255, 189, 0); }

// Parks a sprite or button where the mouse does not reach it. The tool tips go by Within alone, so
// a mark that is merely left undrawn would keep answering at its last place.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-1000, -1000); }

CSprite* Whole(const char* file) {
  auto* sprite = new CSprite(file);
  sprite->SetWholeBox(true);
  return sprite;
}

// The emblem's frame of the player's country: the seven great powers have their own.
int PointsFrame(int country) {
  // The frames must stay within the ten that the constructor sets on the points sprite; every
  // country not named here shares frame 9.
  switch (country) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 3;
    case 6: return 2;
    case 7: return 7;
    case 11: return 5;
    case 49: return 0;
    default: return 9;
  }
}

const char* IllustrationFor(int terrain) {
  switch (terrain) {
    case 0: return "gfx\\interface\\ill_prov_plains.bmp";
    case 1: return "gfx\\interface\\ill_prov_forest.bmp";
    case 2: return "gfx\\interface\\ill_prov_mountains.bmp";
    case 3: return "gfx\\interface\\ill_prov_desert.bmp";
    case 4: return "gfx\\interface\\ill_prov_swamp.bmp";
    case 5: return "gfx\\interface\\ill_prov_hills.bmp";
    case 6: return "gfx\\interface\\ill_prov_jungle.bmp";
    // No picture for other terrains. InitState handles the urban one itself and otherwise keeps
    // the illustration it already has.
    default: return nullptr;
  }
}

// Turns a missing province or a missing name into an empty string, so the result can go straight
// into a "%s".
const char* Name(const CProvince* p) { return p && p->GetName() ? p->GetName() : ""; }
const char* Name(const CVXCountry* c) { return c && c->GetName() ? c->GetName() : ""; }

void Figure(const char* font, float value, int x, int y) {
  char text[32];
  // The cast drops the fraction instead of rounding: 4.9 is shown as 4. The tool tips give two
  // decimals.
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  iw::PrintCenter(font, text, x, y, iw::kWhite);
}

// The minister's picture button of a government position of the country.
void MinisterButton(CVXBtn** slot, CVXCountry* country, int position) {
  // Without a country or a minister the path stays empty, but InitLeaderButton is still called,
  // and it must leave a button in the slot because the palette is set through it right after.
  CMinister* minister = country ? country->GetMinister(position) : nullptr;
  char path[160] = "";
  if (minister != nullptr)
    std::snprintf(path, sizeof path, "gfx\\interface\\pics\\%s.bmp", minister->GetPicName());
  CInformationWindow::InitLeaderButton(slot, path, 0);
  (*slot)->SetLocalPalette(CPalette::FindPalette("ministers_palette.bmp"));
}

// The caller owns the returned button. InitState deletes the previous one before storing a new
// one, and the destructor deletes the last.
CVXBtn* ShieldButton(int country, int scale) {
  auto* button = new CVXBtn(CVXCountry::GetShieldName(country), 0, 0);
  button->SetScale(scale);
  return button;
}

// "  current/full" after a label: the pair a province figure's tool tip shows.
const char* Pair(char* out, size_t size, const char* key, float current, float full) {
  // With 3.5 and 5 the text is the label, two spaces and "3.50/5.00".
  std::snprintf(out, size, "%s  %.2f/%.2f", iw::Text(key), current, full);
  return out;
}

const char* BuildingInfo(char* out, size_t size, const char* key, CBuilding* building) {
  // A building smaller than 1 is treated like none at all: a size of 0.6 gives "0.0/0.0" behind
  // the label, and its own description is not asked for.
  if (building == nullptr || building->GetSize() < 1.0f) {
    std::snprintf(out, size, "%s  0.0/0.0", iw::Text(key));
    return out;
  }
  // The description is copied as an argument, not used as the format, so a percent sign in it does
  // no harm.
  std::snprintf(out, size, "%s", building->GetInfo());
  return out;
}

bool DiplomacyShown() { return CVXRules::_DiplomacyOn && !CVXGame::IsTutorial(); }

}  // namespace

// ---- The neighbour row ----

CIWAdjacencySlot::CIWAdjacencySlot(int province, int kind)
    : _Province(province),
      _Kind(kind),
      _pAdjacency(new CSprite("gfx\\interface\\icon_adjacency.bmp")),
      _pCombat(new CSprite("gfx\\interface\\icon_combat.bmp")) {
  _pAdjacency->SetTotalFrames(5);
  // The crossing kind doubles as the frame number. A kind outside 0 to 4 shows frame 0, while its
  // tool tip stays empty.
  _pAdjacency->SetFrame(kind >= 0 && kind < 5 ? kind : 0);
  OffScreen(_pAdjacency);
  OffScreen(_pCombat);
}

CIWAdjacencySlot::~CIWAdjacencySlot() {
  delete _pAdjacency;
  delete _pCombat;
}

// The row is 120 wider while the player is in the sea state, the same 120 by which Draw moves the
// icons to the right.
int CIWAdjacencySlot::GetWidth() { return gpPlayer && gpPlayer->GetState() == PS_SEA ? 196 : 76; }

int CIWAdjacencySlot::Draw(CVXDrawType) {
  CProvince* p = CProvince::GetProvince(_Province);
  if (p == nullptr) return 0;
  const bool sea = gpPlayer && gpPlayer->GetState() == PS_SEA;
  // The shift d makes room for longer names: in the sea state 26 characters and 158 units of
  // width, otherwise 6 characters and 38.
  const int x = GetX(), y = GetY(), d = sea ? 120 : 0;
  char name[32];
  // The precision cuts the name first; the loop below then drops characters from the end until the
  // drawn width fits, but keeps at least one. The icon starts at d + 40, two units beyond the
  // limit.
  std::snprintf(name, sizeof name, "%.*s", sea ? 26 : 6, Name(p));
  // The name ends before the crossing's icon, however wide the font draws it.
  for (size_t n = std::strlen(name); n > 1 && iw::TextLength(iw::kFont14, name) > d + 38; --n)
    name[n - 1] = '\0';
  iw::Print(iw::kFont14, name, x, y, IsHighlighted() ? iw::Colour(208, 232, 248) : iw::kWhite);
  _pAdjacency->DrawAt(x + d + 40, y);
  if (p->HasCombat())
    _pCombat->DrawAt(x + d + 48, y + 2);
  else
    OffScreen(_pCombat);
  return 0;
}

int CIWAdjacencySlot::Update(CVXEvent* event) {
  // Acts on the release of the left button, and only inside the row. Every other event returns 0,
  // which leaves it free for the window's later controls.
  if (event->GetType() != _CVXEVT_MOUSELBUP_) return 0;
  const CPoint at = iw::MousePoint(event);
  if (!Within(at.x, at.y)) return 0;
  CProvince* p = CProvince::GetProvince(_Province);
  if (p == nullptr) return 0;
  // The selection changes before the state does, because the province window reads
  // CGameMap::nSelected when it fills itself.
  if (gpMap) gpMap->Select(_Province);
  const CPoint centre = CGameMapBase::GetCenterPoint(_Province);
  CGameMapBase::SetFocus(centre.x, centre.y);
  CGameMap::InvalidateMap();
  // A water province has no province window of its own, so it leads to the sea state.
  if (gpPlayer) gpPlayer->SwitchState(p->IsWater() ? PS_SEA : PS_PROVINCE);
  // The nonzero result tells the window's Update that the event is used up.
  return 3;
}

const char* CIWAdjacencySlot::GetInstantRollover(int x, int y) {
  if (!Within(x, y)) return nullptr;
  CProvince* s = CProvince::GetProvince(CGameMap::nSelected);
  CProvince* n = CProvince::GetProvince(_Province);
  // Looks in the selected province's neighbour records for the one leading here and takes its
  // guard, the province named as the third party in the sea and canal texts. With no such record
  // it stays 0.
  int through = 0;
  if (s != nullptr)
    for (int i = 0; i < s->GetNeighborCount(); ++i)
      if (s->GetNeighborRecord(i).neighbor == _Province) through = s->GetNeighborRecord(i).guard;
  CProvince* c = CProvince::GetProvince(through);
  // All rows write into one buffer, so a returned text holds only until the next row builds its
  // own.
  char* out = gAdjacencyText;
  const size_t size = sizeof gAdjacencyText;
  // The argument order belongs to the text keys: the impassable text takes the neighbour first and
  // the selected province second, the river, sea and canal texts the other way round. Changing the
  // order here would swap the names on screen.
  switch (_Kind) {
    case 0: return iw::Format(out, size, iw::Text("ADJ_NORMAL"), Name(n));
    case 1: return iw::Format(out, size, iw::Text("ADJ_RIVER"), Name(s), Name(n));
    case 2: return iw::Format(out, size, iw::Text("ADJ_SEA"), Name(s), Name(n), Name(c));
    case 3: return iw::Format(out, size, iw::Text("ADJ_CANAL"), Name(s), Name(n), Name(c));
    case 4: return iw::Format(out, size, iw::Text("ADJ_IMPASS"), Name(n), Name(s));
    default: return nullptr;
  }
}

// ---- The window ----

CHProvinceWindow::CHProvinceWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pUnits(new CNewListBox(230, 268, LISTBOX_DEFAULT, 0)),
      _pQueue(new CNewListBox(230, 80, LISTBOX_DEFAULT, 0)),
      _pAdjacent(new CNewListBox(224, 504, LISTBOX_DEFAULT, 0)),
      _pPoints(new CSprite("gfx\\interface\\points.bmp")),
      _pIllustration(new CSprite("gfx\\interface\\ill_prov_plains.bmp")),
      _pOverlay(new CSprite("gfx\\interface\\ill_prov_overlay.bmp")),
      _pIndustry(Whole("gfx\\interface\\icon_w_ic.bmp")),
      _pAntiAir(Whole("gfx\\interface\\icon_w_aa.bmp")),
      _pLandFort(Whole("gfx\\interface\\icon_w_lf.bmp")),
      _pCoastalFort(Whole("gfx\\interface\\icon_w_cf.bmp")),
      _pManpower(Whole("gfx\\interface\\res_4.bmp")),
      _pMetal(Whole("gfx\\interface\\icon_steel.bmp")),
      _pOil(Whole("gfx\\interface\\icon_oil.bmp")),
      _pRare(Whole("gfx\\interface\\icon_rubber.bmp")),
      _pEnergy(Whole("gfx\\interface\\icon_coal.bmp")),
      _pStockpile(new CSprite("gfx\\interface\\icon_resource_depot.bmp")),
      _pBeach(new CSprite("gfx\\interface\\icon_beach.bmp")),
      _pPartisans(Whole("gfx\\interface\\icon_w_partisans.bmp")),
      _pInfrastructure(Whole("gfx\\interface\\icon_w_infrastructure.bmp")) {
  _pPoints->SetTotalFrames(10);
  _pPoints->SetLocalPalette(CPalette::FindPalette("points.bmp"));
  // The order is that of the project kinds: entry 0 is kind 1 and entry 4 is kind 5, as Update
  // relies on when it uses kind - 1. Draw's table of places follows the same order.
  static const struct {
    const char* file;
    char key;
  } projects[5] = {{"gfx\\interface\\button_prov_upgrade_small.bmp", 'i'},
                   {"gfx\\interface\\button_prov_upgrade_small.bmp", 'c'},
                   {"gfx\\interface\\button_prov_upgrade_small.bmp", 'l'},
                   {"gfx\\interface\\button_prov_upgrade_small.bmp", 'a'},
                   {"gfx\\interface\\button_prov_upgrade_large.bmp", 'n'}};
  for (int i = 0; i < 5; ++i) {
    _pProjects[i] = new CVXBtn(projects[i].file, 0, projects[i].key);
    _pProjects[i]->SetWholeBox(true);
  }
  // Kinds 0 to 5 never show a marker: they hold empty sprites.
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) _pBuildings[kind] = new CSprite;
  // These kinds have a marker of their own picture, which Draw sets out in a row under the
  // illustration.
  _pBuildings[PROJECT_AIR_BASE]->SetBitmap("gfx\\map\\airfield.bmp");
  _pBuildings[PROJECT_AIR_BASE]->SetTotalFrames(2);
  _pBuildings[PROJECT_NAVAL_BASE]->SetBitmap("gfx\\map\\harbour.bmp");
  _pBuildings[PROJECT_NAVAL_BASE]->SetTotalFrames(4);
  _pBuildings[PROJECT_NAVAL_BASE]->SetFrame(2);
  _pBuildings[PROJECT_RADAR]->SetBitmap("gfx\\map\\radar.bmp");
  _pBuildings[PROJECT_NUCLEAR_REACTOR]->SetBitmap("gfx\\map\\nuke.bmp");
  _pBuildings[PROJECT_ROCKET_TEST_SITE]->SetBitmap("gfx\\map\\rocket.bmp");
  // Every marker starts outside the window, the empty ones too, since the tool tips walk through
  // all kinds and test each marker's box.
  for (CSprite* marker : _pBuildings) {
    marker->SetWholeBox(true);
    marker->MoveTo(-100, -100);
  }
  // The illustration and the overlay are left out: Draw places them each time and no tool tip
  // tests them.
  for (CSprite* sprite : {_pPoints, _pStockpile, _pBeach}) OffScreen(sprite);
  for (CSprite* sprite : {_pIndustry, _pAntiAir, _pLandFort, _pCoastalFort, _pManpower, _pMetal,
                          _pOil, _pRare, _pEnergy, _pPartisans, _pInfrastructure})
    OffScreen(sprite);
  for (CVXBtn* button : _pProjects) OffScreen(button);
}

CHProvinceWindow::~CHProvinceWindow() {
  // The rows are cleared while their lists still exist; only then are the lists themselves
  // deleted.
  iw::ClearList(_pUnits);
  iw::ClearList(_pQueue);
  iw::ClearList(_pAdjacent);
  delete _pUnits;
  delete _pQueue;
  delete _pAdjacent;
  for (CSprite* sprite : {_pPoints, _pIllustration, _pOverlay, _pIndustry, _pAntiAir, _pLandFort,
                          _pCoastalFort, _pManpower, _pMetal, _pOil, _pRare, _pEnergy, _pStockpile,
                          _pBeach, _pPartisans, _pInfrastructure})
    delete sprite;
  for (CVXBtn* button : _pProjects) delete button;
  for (CSprite* marker : _pBuildings) delete marker;
  // These buttons are made in InitState, not in the constructor. A window that never got that far
  // must hold null pointers here, for which delete does nothing.
  for (CVXBtn* button :
       {_pHeadOfState, _pHeadOfGovernment, _pShield, _pOwnerShield, _pControllerShield})
    delete button;
  delete _pCapital;
}

// The window keeps no province of its own. Each call looks up the map's current selection, so the
// result can change in the middle of an Update when a control selects another province.
CProvince* CHProvinceWindow::Selected() const {
  return CProvince::GetProvince(CGameMap::nSelected);
}

void CHProvinceWindow::InitState() {
  if (_pPlayer == nullptr) return;
  _pPlayer->SetRememberedProvince(CGameMap::nSelected);
  // With nothing selected the window falls back on the player's capital. This has to come before
  // Selected(), which would otherwise look up province 0.
  if (CGameMap::nSelected == 0 && gpMap) gpMap->Select(_pPlayer->GetCapital());
  CProvince* p = Selected();
  // A province without an owner has nothing to show here, so the player goes to the sea state
  // before any button is rebuilt. The code below may therefore use the owner without a check.
  if (p == nullptr || p->GetOwner() == nullptr) {
    _pPlayer->SwitchState(PS_SEA);
    return;
  }
  CVXCountry* owner = p->GetOwner();
  // Without a controller the owner stands in, so the shields, the capital and the ministers have a
  // country to draw on.
  CVXCountry* controller = p->GetController() ? p->GetController() : owner;
  // InitState can run many times in the life of the window, so each old button is deleted before
  // its pointer is overwritten.
  delete _pShield;
  _pShield = ShieldButton(controller->GetCountryID(), 0);
  delete _pOwnerShield;
  _pOwnerShield = ShieldButton(owner->GetCountryID(), 1);
  delete _pControllerShield;
  _pControllerShield = ShieldButton(controller->GetCountryID(), 1);
  delete _pCapital;
  _pCapital = new CVXGenericButton(Name(CProvince::GetProvince(controller->GetActingCapital())),
                                   iw::Font(iw::kFont14), 0);
  if (p->GetTerrain() == TERRAIN_URBAN) {
    char file[96];
    // A city may have a picture under its own number: province 300 looks for ill_prov_300.bmp and,
    // if that does not open, takes the common urban picture.
    std::snprintf(file, sizeof file, "gfx\\interface\\ill_prov_%d.bmp", p->GetNumber());
    _pIllustration->SetBitmap(iw::Opens(file) ? file : "gfx\\interface\\ill_prov_urban.bmp");
  } else if (const char* file = IllustrationFor(p->GetTerrain())) {
    _pIllustration->SetBitmap(file);
  }
  // The ministers are the controller's, not the owner's, to match the block that Draw shows for a
  // foreign controller.
  MinisterButton(&_pHeadOfState, controller, HeadOfState);
  MinisterButton(&_pHeadOfGovernment, controller, HeadOfGovernment);
  iw::ClearList(_pAdjacent);
  _pAdjacent->ClearSelection();
  // The limit counts rows added, not records read, so skipped neighbours do not use up places.
  for (int i = 0; i < p->GetUsableNeighborCount() && _pAdjacent->GetSize() < kMostNeighbours; ++i) {
    const Adjacent& record = p->GetNeighborRecord(i);
    CProvince* next = CProvince::GetProvince(record.neighbor);
    // Neighbours that are missing, at sea or off the map get no row.
    if (next == nullptr || next->IsWater() || next->IsOffMap()) continue;
    _pAdjacent->AddTail(new CIWAdjacencySlot(record.neighbor, record.crossing));
  }
  _pAdjacent->ResetPos();
  Rebuild();
  RebuildBuildQueue();
  _pRememberedController = p->GetController();
}

void CHProvinceWindow::Rebuild() {
  // Collects the player's own units, first those in the province and then those in its port; units
  // of other countries are passed over. Without a province or a player the list is just emptied.
  iw::ClearList(_pUnits);
  CProvince* p = Selected();
  if (p != nullptr && _pPlayer != nullptr) {
    for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetCountry() == _pPlayer)
        _pUnits->AddTail(new CIWUnitInfoSlot(it.Get(), _pUnits));
    if (CVXPort* port = p->GetPort())
      for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->GetCountry() == _pPlayer)
          _pUnits->AddTail(new CIWUnitInfoSlot(it.Get(), _pUnits));
  }
  _pUnits->ResetPos();
}

void CHProvinceWindow::RebuildBuildQueue() {
  // One row for each production line of the province. Update compares the two counts to tell when
  // this has to run again, so the one-to-one match must hold.
  iw::ClearList(_pQueue);
  if (CProvince* p = Selected())
    for (auto it = p->GetProductionLines().Head(); !it.IsNone(); it = it.Next())
      _pQueue->AddTail(new CIWDevelopmentSlot(it.Get(), nullptr));
  _pQueue->ResetPos();
}

int CHProvinceWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  CProvince* p = Selected();
  if (p == nullptr || p->GetOwner() == nullptr || _pPlayer == nullptr) return 0;
  const char* B = iw::kFont14Bold;
  const char* R = iw::kFont14;
  _pIllustration->DrawAt(0, 104);
  iw::Print(B, Name(p), 8, 112, iw::kBlack);
  char text[256];
  // Without victory points the emblem is moved away, so that its tool tip does not answer at the
  // old place.
  if (p->GetVictoryPoints() < 1) {
    _pPoints->MoveTo(-1000, -1000);
  } else {
    _pPoints->SetFrame(PointsFrame(_pPlayer->GetCountryID()));
    _pPoints->DrawAt(136, 112);
    std::snprintf(text, sizeof text, "%d", p->GetVictoryPoints());
    iw::PrintCenter(B, text, 156, 126, iw::kBlack);
  }
  bool stocked = false;
  // One pool above zero is enough for the depot icon.
  for (int pool = 0; pool < 5; ++pool) stocked = stocked || p->GetPool(pool) > 0.0f;
  // The depot icon needs a viewable province as well as stock; otherwise it is parked, which also
  // keeps the stock figures in its tool tip out of reach.
  if (p->IsViewable() && stocked)
    _pStockpile->DrawAt(16, 168);
  else
    OffScreen(_pStockpile);
  _pOverlay->DrawAt(0, 104);
  _pAdjacent->MoveTo(196, 110);
  _pAdjacent->Draw(type);
  if (CVXRules::_ProductionOn) {
    // Each button lies beneath the icon of what it builds: the second, at 144, is under the
    // coastal fort icon drawn at 152, and the fifth under infrastructure at 0, 248. The buttons
    // are drawn first so that icons and figures stay on top.
    static const CPoint places[5] = {{0, 200}, {144, 200}, {96, 200}, {48, 200}, {0, 248}};
    for (int i = 0; i < 5; ++i) _pProjects[i]->DrawAt(places[i].x, places[i].y);
  }
  _pManpower->DrawAt(168, 184);
  std::snprintf(text, sizeof text, "%d", p->GetManpower());
  iw::PrintRight(R, text, 162, 188, iw::kWhite);
  _pIndustry->DrawAt(8, 208);
  Figure(R, p->GetCurrentIC(), 36, 212);
  _pAntiAir->DrawAt(56, 208);
  Figure(R, p->GetAAGuns(), 84, 212);
  _pLandFort->DrawAt(104, 208);
  Figure(R, p->GetLandFortressLevel(), 132, 212);
  _pCoastalFort->DrawAt(152, 208);
  Figure(R, p->GetCoastalFortressLevel(), 180, 212);
  if (p->HasBeach())
    _pBeach->DrawAt(194, 228);
  else
    OffScreen(_pBeach);
  _pMetal->DrawAt(8, 228);
  Figure(R, p->GetProducedMetal(), 36, 232);
  _pEnergy->DrawAt(56, 228);
  Figure(R, p->GetProducedEnergy(), 84, 232);
  _pOil->DrawAt(104, 228);
  Figure(R, p->GetProducedOil(), 132, 232);
  _pRare->DrawAt(152, 228);
  Figure(R, p->GetProducedRareMaterials(), 180, 232);
  _pInfrastructure->DrawAt(0, 248);
  // Infrastructure is a share and is multiplied here, so 0.85 becomes 85.0; the revolt risk below
  // is printed as it comes. The text handed on keeps a backslash before its percent sign.
  std::snprintf(text, sizeof text, "%.1f\\%%", p->GetInfrastructure() * 100.0f);
  iw::Print(B, text, 24, 256, iw::kWhite);
  _pPartisans->DrawAt(72, 248);
  std::snprintf(text, sizeof text, "%.1f\\%%", static_cast<float>(p->GetRevoltRisk()));
  iw::Print(B, text, 96, 256, iw::kWhite);
  // The markers fill up from the right, and x moves only for a marker that is shown, which leaves
  // no gaps. An air base and a radar without a naval base stand at 224 and 200.
  int x = 224;
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) {
    CBuilding* building = p->GetBuilding(kind);
    // Kinds below the air base have no marker. From the radar on, a marker also needs a viewable
    // province, while air and naval bases show regardless.
    const bool shown = kind >= PROJECT_AIR_BASE && building != nullptr &&
                       building->GetKind() != PROJECT_NONE &&
                       (kind < PROJECT_RADAR || p->IsViewable());
    if (!shown) {
      // A building may be gone, or another province selected, since the last Draw, so the old
      // marker is moved out of the way of the tool tips.
      _pBuildings[kind]->MoveTo(-100, -100);
      continue;
    }
    _pBuildings[kind]->DrawAt(x, 244);
    std::snprintf(text, sizeof text, "%.f", building->GetSize());
    // The number is the full size, and red says that the current size is below it: size 3 with 2.4
    // working shows a red 3.
    const bool damaged = building->GetSize() > building->GetCurrentSize();
    iw::PrintDropCenter(B, text, x + 16, 262, damaged ? iw::Colour(200, 0, 0) : iw::kWhite);
    x -= 24;
  }
  CVXCountry* controller = p->GetController();
  // The lower half has two forms: the queue and units for the player's own control, or the foreign
  // controller's block. With no real controller it stays empty.
  if (controller == _pPlayer) {
    _pQueue->MoveTo(8, 558);
    _pQueue->Draw(type);
    _pUnits->MoveTo(8, 278);
    _pUnits->Draw(type);
  } else if (controller != nullptr && CVXCountry::IsRealCountry(controller->GetCountryID())) {
    const int cid = controller->GetCountryID();
    if (_pHeadOfState) _pHeadOfState->DrawAt(24, 304);
    if (_pHeadOfGovernment) _pHeadOfGovernment->DrawAt(184, 304);
    if (_pShield) _pShield->DrawAt(96, 288);
    iw::PrintCenter(B, Name(controller), 120, 402, iw::kWhite);
    const uint16_t orange = Orange();
    if (controller->m_pDomesticPolicy)
      iw::PrintCenter(
          R, CMinister::GetCategoryName(controller->m_pDomesticPolicy->GetCurrentIdeology()), 120,
          420, orange);
    // A missing diplomacy object or relation counts as a value of 0.
    const CVXDipRelation* ours =
        _pPlayer->m_pDiplomacy ? _pPlayer->m_pDiplomacy->GetRelation(cid) : nullptr;
    iw::Format(text, sizeof text, iw::Text("OURLEATION"),
               static_cast<double>(ours ? ours->GetValue() : 0.0f));
    iw::PrintCenter(R, text, 120, 432, orange);
    iw::Format(text, sizeof text, iw::Text("BELILIGINFO"),
               static_cast<double>(controller->m_Belligerence));
    iw::PrintCenter(R, text, 120, 444, orange);
    const CVXDipRelation* theirs =
        controller->m_pDiplomacy ? controller->m_pDiplomacy->GetRelation(_pPlayer->GetCountryID())
                                 : nullptr;
    // War, then alliance: both use the same line of the window, so only one may be printed. The
    // alliance must be non-null before the comparison, or two countries without one would pass as
    // allies.
    if (theirs && theirs->m_bAtWar)
      iw::PrintCenter(R, iw::Text("HP_ATWARWITHUS"), 120, 456, orange);
    else if (controller->m_pAlliance && controller->m_pAlliance == _pPlayer->m_pAlliance)
      iw::PrintCenter(R, iw::Text("HP_ALLYTWITHUS"), 120, 456, orange);
    // A master of 0 means the country is nobody's puppet. The value is used again below to decide
    // whether its research may be seen.
    const int master = controller->m_pDiplomacy ? controller->m_pDiplomacy->m_Master : 0;
    if (master != 0) {
      iw::Format(text, sizeof text, iw::Text("DIP_PUPPET_SHORT"), Name(CVXCountry::Get(master)));
      iw::PrintCenter(R, text, 120, 468, orange);
    }
    if (_pCapital) {
      const int length = iw::TextLength(R, iw::Text("CAPITAL"));
      // Centres label and button together on 120. With a label 50 wide and a button 70 wide, h is
      // 60: the label starts at 60, the button at 110, and the pair ends at 180.
      const int h = (_pCapital->GetWidth() + length) / 2;
      iw::Print(R, iw::Text("CAPITAL"), 120 - h, 503, iw::kWhite);
      _pCapital->DrawAt(120 + length - h, 500);
    }
    std::snprintf(text, sizeof text, "%s: %d/%d", iw::Text("EYR_T_IC"), controller->GetTotalIC(),
                  controller->m_BaseIC);
    iw::PrintCenter(R, text, 120, 524, iw::kWhite);
    // Research is listed for the player's allies, for the player's puppets and under the cheat.
    if (_pPlayer->IsAllied(cid) || master == _pPlayer->GetCountryID() || CVXCheats::_isViewTech) {
      int y = 560;
      // The clip ends the names at 200, which leaves room for the percentages set right-aligned at
      // 240.
      CRect clip(0, 0, 200, 700);
      for (auto it = controller->m_Projects.Head(); !it.IsNone(); it = it.Next()) {
        CTechnologyProject* project = it.Get();
        // Skipped before y moves on, so projects that are not running leave no empty lines.
        if (!project->m_bOngoing) continue;
        CTechnologyApp* tech = project->GetTechnology();
        iw::Print(R, tech && tech->GetName() ? tech->GetName() : "", 16, y, orange, &clip);
        std::snprintf(text, sizeof text, "%.2f\\%%", project->GetProgressPercent() * 100.0f);
        iw::PrintRight(R, text, 240, y, iw::kWhite);
        y += 16;
      }
    }
  }
  if (_pOwnerShield) _pOwnerShield->DrawAt(8, 128);
  if (_pControllerShield) {
    // The second shield appears only where owner and controller differ; otherwise it is parked so
    // that it cannot be hit.
    if (p->GetOwner() != p->GetController())
      _pControllerShield->DrawAt(16, 144);
    else
      OffScreen(_pControllerShield);
  }
  return 0;
}

int CHProvinceWindow::Update(CVXEvent* event) {
  CProvince* p = Selected();
  if (p == nullptr || _pPlayer == nullptr) return CInformationWindow::Update(event);
  // A row whose unit has gone reports null, and one such row rebuilds the whole list. The break is
  // needed because Rebuild clears the list that the iterator points into.
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetEntryType() == CIWUnitInfoSlot::kEntryType &&
        static_cast<CIWUnitInfoSlot*>(it.Get())->GetUnit() == nullptr) {
      Rebuild();
      break;
    }
  CVXCountry* controller = p->GetController();
  const bool real = controller != nullptr && CVXCountry::IsRealCountry(controller->GetCountryID());
  int result = 0;
  // The event goes to the part that belongs to the controller: the unit list for the player or
  // when there is no real controller, otherwise the capital and shield buttons.
  if (controller == _pPlayer || !real) {
    result = _pUnits->Update(event);
  } else {
    if (DiplomacyShown() && _pCapital) {
      result = _pCapital->Update(event);
      if (_pCapital->IsClicked()) {
        const int capital = controller->GetActingCapital();
        // Selects, centres and redraws before switching the state, then returns at once, because p
        // and controller still describe the province that was just left.
        if (gpMap) gpMap->Select(capital);
        const CPoint centre = CGameMapBase::GetCenterPoint(capital);
        CGameMapBase::SetFocus(centre.x, centre.y);
        CGameMap::InvalidateMap();
        _pPlayer->SwitchState(PS_PROVINCE);
        return result;
      }
    }
    if (result == 0 && _pShield) {
      result = _pShield->Update(event);
      if (_pShield->IsClicked()) {
        _pPlayer->SwitchState(PS_POLITICS);
        return result;
      }
    }
  }
  if (result == 0) result = _pAdjacent->Update(event);
  if (Selected() != p) return result;  // a neighbour row switched the window
  if (DiplomacyShown() && result == 0) {
    if (p->GetOwner() != controller && _pControllerShield) {
      result = _pControllerShield->Update(event);
      // The shield takes the event in any case, but the politics state opens only for a real
      // country.
      if (_pControllerShield->IsClicked() && real) {
        _pPlayer->SwitchState(PS_POLITICS);
        return result;
      }
    }
    if (result == 0 && _pOwnerShield) {
      result = _pOwnerShield->Update(event);
      if (_pOwnerShield->IsClicked()) {
        // The owner's capital is selected first, so that the selection belongs to the owner, not
        // the controller, when the politics state opens.
        if (gpMap) gpMap->Select(p->GetOwner()->GetActingCapital());
        _pPlayer->SwitchState(PS_POLITICS);
        return result;
      }
    }
  }
  if (CVXRules::_ProductionOn) {
    for (int kind = 1; kind <= 5; ++kind) {
      CVXBtn* button = _pProjects[kind - 1];
      // The buttons are judged anew on every update: each is enabled and then disabled if the
      // project cannot start or the player does not control the province. This pass must come
      // before the clicks are read in the next loop.
      button->Enable();
      if (!_pPlayer->CanStartProvinceDevelopment(kind, p->GetNumber()) || controller != _pPlayer)
        iw::DisableButton(button);
    }
    // The loop stops at the first button that takes the event, so one event starts at most one
    // project unless a button reports a click with a zero result.
    for (int kind = 1; kind <= 5 && result == 0; ++kind) {
      CVXBtn* button = _pProjects[kind - 1];
      result = button->Update(event);
      if (!button->IsClicked()) continue;
      // Manpower, cost and time are worked out at the moment of the click and handed over
      // together; the time is asked for one unit, matching the count of 1 passed on.
      const float manpower = _pPlayer->CalcProvinceDevManpower(kind);
      const float cost = _pPlayer->CalcProvinceDevCost(kind);
      const int days = _pPlayer->CalcProvinceDevTime(kind, 1);
      _pPlayer->StartProvinceDevelopment(CVXDynamicObject::GetUniqueDynamicID(), kind,
                                         p->GetNumber(), 1, days, cost, manpower);
    }
  }
  if (result == 0) result = _pQueue->Update(event);
  // Checked after the buttons, so a project started above shows up in the same update. Lines that
  // finish also change the count.
  if (_pQueue->GetSize() != p->GetProductionLines().GetSize()) RebuildBuildQueue();
  // When the province changes hands the window is opened afresh, since its shields, ministers and
  // capital belong to the former controller. The new controller is stored first, so the same
  // change is not acted on again.
  if (p->GetController() != _pRememberedController) {
    _pRememberedController = p->GetController();
    _pPlayer->SwitchState(PS_PROVINCE);
    return result;
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

bool CHProvinceWindow::IsPrevNext() {
  CProvince* p = Selected();
  // Paging is offered for provinces the player controls, while Step walks the ones the player
  // owns.
  return p != nullptr && _pPlayer != nullptr && p->GetController() == _pPlayer;
}

void CHProvinceWindow::Step(int direction) {
  if (!IsPrevNext()) return;
  CList<int>& provinces = _pPlayer->GetOwnedProvinces();
  auto at = provinces.Find(CGameMap::nSelected);
  // A province that the player controls but does not own is not in the list, so there is nowhere
  // to step from and the selection stays.
  if (at.IsNone()) return;
  auto next = direction > 0 ? at.Next() : at.Previous();
  // The list wraps round. With provinces 4, 9 and 12, next from 12 gives 4 and previous from 4
  // gives 12; a single province leads back to itself.
  if (next.IsNone()) next = direction > 0 ? provinces.Head() : provinces.Tail();
  const int id = next.Get();
  // The selection comes before the state switch, because InitState fills the window from the
  // selected province.
  if (gpMap) gpMap->Select(id);
  _pPlayer->SwitchState(PS_PROVINCE);
  const CPoint centre = CGameMapBase::GetCenterPoint(id);
  CGameMapBase::SetFocus(centre.x, centre.y);
  CGameMap::InvalidateMap();
}

void CHProvinceWindow::OnNext() { Step(1); }
void CHProvinceWindow::OnPrev() { Step(-1); }

const char* CHProvinceWindow::CommonRollover(CProvince& p, int x, int y) {
  // Texts put together here go into the window's own buffer, so a result is good only until the
  // next tool tip. The first region hit decides, which makes the order of the tests matter where
  // regions overlap.
  char* out = _Text;
  const size_t size = sizeof _Text;
  if (_pPoints->Within(x, y)) return iw::Text("KPVALUE");
  if (_pInfrastructure->Within(x, y)) {
    char supply[256];
    const float share = _pPlayer ? _pPlayer->GetSupplyEff(0) : 0.0f;
    // Averages the player's supply efficiency and the province's infrastructure: 0.8 and 0.6 give
    // 70. Without a player the first share is 0.
    iw::Format(supply, sizeof supply, iw::Text("PROV_ESE"),
               static_cast<double>((share + p.GetInfrastructure()) * 0.5f * 100.0f));
    std::snprintf(out, size, "%s\n%s", p.GetBuilding(PROJECT_INFRASTRUCTURE)->GetInfo(), supply);
    return out;
  }
  if (_pBeach->Within(x, y)) return iw::Text("BEACH_IRO");
  if (_pStockpile->Within(x, y)) {
    std::snprintf(out, size, "%s", iw::Text("PROV_DEPOT"));
    static const struct {
      int pool;
      const char* key;
    } stocks[] = {{CProvince::POOL_SUPPLIES, "RESOURCE_SUPPLY"},
                  {CProvince::POOL_METAL, "RESOURCE_METAL"},
                  {CProvince::POOL_OIL, "RESOURCE_OIL"},
                  {CProvince::POOL_RARE, "RESOURCE_RARE_MATERIALS"},
                  {CProvince::POOL_ENERGY, "RESOURCE_ENERGY"}};
    for (const auto& stock : stocks)
      if (p.GetPool(stock.pool) > 0.0f) {
        // Each line is added at the end of the text so far, with the remaining space as its limit.
        // If the buffer fills, snprintf cuts the text and still ends it properly, so used stays
        // below size.
        const size_t used = std::strlen(out);
        std::snprintf(out + used, size - used, "%s: %.2f\n", iw::Text(stock.key),
                      p.GetPool(stock.pool));
      }
    return out;
  }
  if (_pPartisans->Within(x, y)) {
    std::snprintf(out, size, "%s\n%s", iw::Text("HPROV_IRO_PARTISAN"), p.GetRevoltRiskString());
    return out;
  }
  if (_pAntiAir->Within(x, y))
    return BuildingInfo(out, size, "HPROV_IRO_AAR", p.GetBuilding(PROJECT_ANTI_AIR));
  if (_pLandFort->Within(x, y))
    return BuildingInfo(out, size, "HPROV_IRO_FORT", p.GetBuilding(PROJECT_LAND_FORT));
  if (_pCoastalFort->Within(x, y))
    return BuildingInfo(out, size, "HPROV_IRO_CFORT", p.GetBuilding(PROJECT_COASTAL_FORT));
  if (_pIndustry->Within(x, y))
    return Pair(out, size, "HPROV_IRO_IC", p.GetCurrentIC(), p.GetMaximumIC());
  // The second figure runs the province's maximum output through the same calculation as the
  // first, so the pair can be compared directly. The other three resources do likewise.
  if (_pMetal->Within(x, y))
    return Pair(out, size, "HPROV_IRO_METAL", p.GetProducedMetal(),
                p.GetProducedMetal(p.GetOutputMax(CProvince::OUT_METAL)));
  if (_pOil->Within(x, y))
    return Pair(out, size, "HPROV_IRO_OIL", p.GetProducedOil(),
                p.GetProducedOil(p.GetOutputMax(CProvince::OUT_OIL)));
  if (_pRare->Within(x, y))
    return Pair(out, size, "HPROV_IRO_RARE_MATERIALS", p.GetProducedRareMaterials(),
                p.GetProducedRareMaterials(p.GetOutputMax(CProvince::OUT_RARE)));
  if (_pEnergy->Within(x, y))
    return Pair(out, size, "HPROV_IRO_ENERGY", p.GetProducedEnergy(),
                p.GetProducedEnergy(p.GetOutputMax(CProvince::OUT_ENERGY)));
  if (_pManpower->Within(x, y)) return iw::Text("HPROV_IRO_MANPOWER");
  // The rows are asked one by one, not through the list, so a point between them falls through to
  // the tests below.
  for (auto it = _pAdjacent->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(x, y)) return it.Get()->GetInstantRollover(x, y);
  if (_pQueue->Within(x, y)) return _pQueue->GetInstantRollover(x, y);
  // Tested only while the two countries differ, the same condition under which Draw shows this
  // shield.
  if (p.GetOwner() != p.GetController() && _pControllerShield && _pControllerShield->Within(x, y))
    return iw::Format(out, size, iw::Text("HRPOV_CONTROLLER_IRO"), Name(p.GetController()));
  if (_pOwnerShield && _pOwnerShield->Within(x, y))
    return iw::Format(out, size, iw::Text("HRPOV_OWNER_IRO"), Name(p.GetOwner()));
  // Markers of absent buildings are parked outside the window, and the building is checked again
  // because it may have gone since the last Draw.
  for (int kind = 0; kind < PROJECT_COUNT; ++kind)
    if (_pBuildings[kind]->Within(x, y) && p.GetBuilding(kind)) {
      std::snprintf(out, size, "%s", p.GetBuilding(kind)->GetInfo());
      return out;
    }
  return nullptr;
}

const char* CHProvinceWindow::GetInstantRollover(int x, int y) {
  CProvince* p = Selected();
  if (p == nullptr || _pPlayer == nullptr) return nullptr;
  if (p->GetController() == _pPlayer) {
    // The unit rows come first, and a null answer passes the point on to the tests below.
    if (const char* text = _pUnits->GetInstantRollover(x, y)) return text;
    // With the province out of supply, this warning takes the place of the icon tips over the
    // project buttons. It has to run before CommonRollover, whose icons lie on those same buttons.
    if (!_pPlayer->IsProvinceSupplyForUs(*p))
      for (CVXBtn* button : _pProjects)
        if (button->Within(x, y)) return iw::Text("NOT_IN_SUPPLY_NO_BUILD");
  } else if (CVXCountry* controller = p->GetController()) {
    const struct {
      CVXBtn* button;
      int position;
    } ministers[] = {{_pHeadOfGovernment, HeadOfGovernment}, {_pHeadOfState, HeadOfState}};
    // The ministers answer only under a foreign controller, where Draw shows them. A position
    // without a minister falls through to the common tips.
    for (const auto& m : ministers)
      if (m.button && m.button->Within(x, y))
        if (CMinister* minister = controller->GetMinister(m.position)) {
          std::snprintf(_Text, sizeof _Text, "%s", minister->GetName() ? minister->GetName() : "");
          return _Text;
        }
  }
  return CommonRollover(*p, x, y);
}

const char* CHProvinceWindow::GetDelayedRollover(int x, int y) {
  const struct {
    CSprite* sprite;
    const char* key;
  } regions[] = {{_pPartisans, "HPROV_DRO_PARTISAN"},  {_pInfrastructure, "HPROV_DRO_INFRA"},
                 {_pAntiAir, "HPROV_DRO_AAR"},         {_pLandFort, "HPROV_DRO_FORT"},
                 {_pIndustry, "HPROV_DRO_IC"},         {_pCoastalFort, "HPROV_DRO_CFORT"},
                 {_pMetal, "HPROV_DRO_METAL"},         {_pOil, "HPROV_DRO_OIL"},
                 {_pRare, "HPROV_DRO_RARE_MATERIALS"}, {_pEnergy, "HPROV_DRO_ENERGY"},
                 {_pManpower, "HPROV_DRO_MANPOWER"}};
  // Needs neither a player nor a province, only the places the sprites were last drawn at; parked
  // sprites do not answer.
  for (const auto& region : regions)
    if (region.sprite->Within(x, y)) return iw::Text(region.key);
  if (_pUnits->Within(x, y)) return _pUnits->GetDelayedRollover(x, y);
  if (_pQueue->Within(x, y)) return _pQueue->GetDelayedRollover(x, y);
  return nullptr;
}
