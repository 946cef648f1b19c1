// The technology detail panels and the research-type icon: which technology is on display, the
// components with their effort and progress, the picture, the year and the blueprints.
#include "infowindows/TechDetail.h"

#include <cstdio>

#include "core/File.h"
#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "infowindows/TechnologyWindow.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "mapview/StatusBar.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"

namespace {

// Finds the technology the technology window is showing, for the highlighting of icons. A running
// project's technology comes before the plain technology panel; with no player, window or panel
// the result is null.
CTechnologyApp* OnDisplay() {
  auto* window =
      gpPlayer ? dynamic_cast<CTechnologyWindow*>(gpPlayer->GetWindow(PS_TECHNOLOGY)) : nullptr;
  if (window == nullptr) return nullptr;
  if (CIWProjectDetail* detail = window->GetProjectDetail())
    if (CTechnologyProject* project = detail->GetProject()) return project->GetTechnology();
  if (CIWTechDetail* detail = window->GetTechDetail()) return detail->GetApp();
  return nullptr;
}

bool HasBlueprint(const CVXID& technology) {
  return gpPlayer != nullptr && gpPlayer->m_Blueprints.Contains(technology);
}

const char* Name(const CTechnologyApp& technology) {
  return technology.GetName() ? technology.GetName() : "";
}

// Indexed by a technology's m_Group, 0 to 8, so the order of the entries matters.
const char* kGroupBackgrounds[9] = {"gfx\\interface\\bg_techdetail_infantry.bmp",
                                    "gfx\\interface\\bg_techdetail_tanks.bmp",
                                    "gfx\\interface\\bg_techdetail_naval.bmp",
                                    "gfx\\interface\\bg_techdetail_air.bmp",
                                    "gfx\\interface\\bg_techdetail_industry.bmp",
                                    "gfx\\interface\\bg_techdetail_land_doctrine.bmp",
                                    "gfx\\interface\\bg_techdetail_secret.bmp",
                                    "gfx\\interface\\bg_techdetail_naval_doctrine.bmp",
                                    "gfx\\interface\\bg_techdetail_air_doctrine.bmp"};

}  // namespace

// The effort shown for a component: its difficulty, doubled for a double-time one, so 6 becomes
// 12. A missing component counts as 0.
int ComponentEffort(const CTechnologyApp& technology, int n) {
  const CTechnologyComponent* c = technology.GetComponent(n);
  if (c == nullptr) return 0;
  return c->m_bDoubleTime ? 2 * c->m_Difficulty : c->m_Difficulty;
}

// ---- The research-type icon ----

CTechIcon::CTechIcon(int type, bool highlight)
    : CSprite("gfx\\interface\\tc_icons.bmp"),
      _pOverlay(new CSprite("gfx\\interface\\tc_icon_overlay.bmp")),
      _Highlight(highlight) {
  SetTotalFrames(34);
  // The frame number is the research type itself. Matches and the tool tip read it back with
  // GetFrame, so no separate field holds the type.
  SetFrame(type);
}

CTechIcon::~CTechIcon() { delete _pOverlay; }

// True when a highlighting icon's type is needed by at least one component of the technology on
// display. Icons made without highlighting stop at once and never search the windows.
bool CTechIcon::Matches() const {
  if (!_Highlight) return false;
  const CTechnologyApp* technology = OnDisplay();
  if (technology == nullptr) return false;
  for (int i = 0; i < technology->GetComponentCount(); ++i)
    if (const CTechnologyComponent* c = technology->GetComponent(i))
      if (c->m_ResearchType == GetFrame()) return true;
  return false;
}

int CTechIcon::Draw(CVXDrawType type) {
  const bool match = Matches();
  CSprite::Draw(type);
  if (match) _pOverlay->DrawAt(GetX(), GetY());
  return 0;
}

const char* CTechIcon::GetInstantRollover(int, int) {
  return CTechnologyTeam::GetResearchTypeName(GetFrame());
}

// ---- The technology's picture ----

CTechPicture::CTechPicture(CTechnologyApp* technology)
    : CSprite("gfx\\interface\\tech\\noimage.bmp") {
  // The picture is found by the technology's ID number: number 1200 would look for 1200.bmp. The
  // file is opened as a test first, so the placeholder from the constructor stays when there is
  // none.
  if (technology != nullptr) {
    char name[128];
    std::snprintf(name, sizeof name, "gfx\\interface\\tech\\%u.bmp", technology->GetID().number);
    if (FILE* file = fopen_fixed(name, "rb")) {
      std::fclose(file);
      SetBitmap(name);
    }
  }
  SetLocalPalette(CPalette::FindPalette("leader_minister_palette.bmp"));
}

// ---- A technology ----

CIWTechDetail::CIWTechDetail(CTechnologyApp* technology)
    : _Technology(technology ? technology->GetID() : NOID),
      _pEffects(new CNewListBox(232, 80, LISTBOX_DEFAULT, 0)),
      _pBlueprint(new CSprite("gfx\\interface\\blueprints.bmp")) {
  _pEffects->_TextColour = 0xFFFF;
  // The effect text is entered once here, so a panel stays tied to one technology and showing
  // another takes a new panel.
  if (technology && technology->GetEffect()) _pEffects->AddText(technology->GetEffect(), 0xFFFF);
  // The types given here are only starting values; Draw sets each icon's frame from its component.
  for (int i = 0; i < 5; ++i) _pIcons[i] = new CTechIcon(i, false);
}

CIWTechDetail::~CIWTechDetail() {
  delete _pEffects;
  for (CTechIcon* icon : _pIcons) delete icon;
  delete _pBlueprint;
}

// Looked up by ID on each call; Draw and the tool tip show nothing when it finds no technology.
CTechnologyApp* CIWTechDetail::GetApp() const { return CTechnology::FindApp(_Technology); }

int CIWTechDetail::Update(CVXEvent* event) { return _pEffects->Update(event); }

// Also places the effects list and the icons, whose positions the tool tip tests. The panel must
// therefore have been drawn before its icons can be hit.
int CIWTechDetail::Draw(CVXDrawType type) {
  const CTechnologyApp* technology = GetApp();
  if (technology == nullptr) return 0;
  _pEffects->MoveTo(680, 560);
  _pEffects->Draw(type);
  iw::Print(iw::kFont14Bold, Name(*technology), 376, 560, iw::Colour(208, 232, 248));
  char text[128];
  // There are only five icons, so components past the fifth are not shown.
  for (int i = 0; i < technology->GetComponentCount() && i < 5; ++i) {
    const CTechnologyComponent* c = technology->GetComponent(i);
    if (c == nullptr) continue;
    // Columns are 56 apart, with the icon 32 left of the effort's centre: the third component, i =
    // 2, has its number at 520 and its icon at 488.
    const int x = 408 + 56 * i;
    _pIcons[i]->SetFrame(c->m_ResearchType);
    _pIcons[i]->DrawAt(x - 32, 584);
    iw::PrintCenter(iw::kFont14,
                    iw::Format(text, sizeof text, "%d", ComponentEffort(*technology, i)), x, 590,
                    iw::kWhite);
  }
  // Icons without a component leave the screen, so they cannot catch the mouse: with three
  // components these are icons 3 and 4. With five or more the loop does not run.
  for (int i = technology->GetComponentCount(); i < 5; ++i) _pIcons[i]->MoveTo(-1000, -1000);
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, iw::Text("PRIMARYYEAR"), technology->m_Year),
            376, 610, iw::kWhite);
  const bool blueprint = HasBlueprint(technology->GetID());
  iw::Print(
      iw::kFont14,
      iw::Format(text, sizeof text, iw::Text("BLUEPRINTS"), iw::Text(blueprint ? "YES" : "NO")),
      376, 624, iw::kWhite);
  if (blueprint) _pBlueprint->DrawAt(880, 616);
  return 0;
}

const char* CIWTechDetail::GetInstantRollover(int x, int y) {
  const CTechnologyApp* technology = GetApp();
  if (technology == nullptr) return nullptr;
  for (int i = 0; i < technology->GetComponentCount() && i < 5; ++i)
    if (_pIcons[i]->Within(x, y))
      if (const CTechnologyComponent* c = technology->GetComponent(i))
        return CTechnologyTeam::GetResearchTypeName(c->m_ResearchType);
  return nullptr;
}

// ---- A project ----

CIWProjectDetail::CIWProjectDetail(CTechnologyProject* project)
    : _Project(project ? project->GetID() : NOID),
      _pEffects(new CNewListBox(200, 223, LISTBOX_DEFAULT, 0)),
      _pTotal(new CVXStatusBar(256, 14, 2)),
      _pBlueprint(new CSprite("gfx\\interface\\blueprints.bmp")) {
  CTechnologyApp* technology = project ? project->GetTechnology() : nullptr;
  // A missing technology becomes group -1, which fails the range check below, so the table is read
  // only at 0 to 8.
  const int group = technology ? technology->m_Group : -1;
  _pBackground =
      new CSprite(group >= 0 && group < 9 ? kGroupBackgrounds[group] : "gfx\\interface\\.bmp");
  _pPicture = new CTechPicture(technology);
  _pEffects->_TextColour = 0xFFFF;
  _pEffects->_DropShadow = false;
  if (technology && technology->GetEffect()) _pEffects->AddText(technology->GetEffect(), 0xFFFF);
  for (int i = 0; i < 5; ++i) {
    _pBars[i] = new CVXStatusBar(52, 12, 2);
    _pIcons[i] = new CTechIcon(i, false);
  }
}

CIWProjectDetail::~CIWProjectDetail() {
  delete _pBackground;
  delete _pPicture;
  delete _pEffects;
  delete _pTotal;
  for (CVXStatusBar* bar : _pBars) delete bar;
  for (CTechIcon* icon : _pIcons) delete icon;
  delete _pBlueprint;
}

// The project is kept by ID and may end while the panel is open, so every user of this result has
// to allow for null.
CTechnologyProject* CIWProjectDetail::GetProject() const {
  return _Project == NOID
             ? nullptr
             : dynamic_cast<CTechnologyProject*>(CVXDynamicObject::GetObjectFromID(_Project));
}

int CIWProjectDetail::Update(CVXEvent* event) {
  const int r = _pEffects->Update(event);
  // The list is updated in either case, but once the project is gone its result is replaced by 1,
  // so the caller gets a non-zero answer.
  return GetProject() == nullptr ? 1 : r;
}

int CIWProjectDetail::Draw(CVXDrawType type) {
  CTechnologyProject* project = GetProject();
  CTechnologyApp* technology = project ? project->GetTechnology() : nullptr;
  if (project == nullptr || technology == nullptr) return 0;
  _pBackground->DrawAt(704, 176);
  iw::Print(iw::kFont24Bold, Name(*technology), 384, 190, iw::kWhite);
  // The bar takes whole percent, so a progress of 0.25 is passed as 25.
  _pTotal->ReDraw(static_cast<int>(project->GetProgressPercent() * 100.0f), STATUSBAR_GREEN);
  _pTotal->DrawAt(384 + _pTotal->GetWidth() / 2, 220);
  char text[128];
  for (int i = 0; i < technology->GetComponentCount() && i < 5; ++i) {
    const CTechnologyComponent* c = technology->GetComponent(i);
    if (c == nullptr) continue;
    // Rows are 24 apart, from 528 for the first component to 624 for the fifth; icon, effort, bar
    // and name all hang on this value.
    const int row = 528 + 24 * i;
    _pIcons[i]->SetFrame(c->m_ResearchType);
    _pIcons[i]->DrawAt(384, row);
    iw::PrintRight(iw::kFont14,
                   iw::Format(text, sizeof text, "%d", ComponentEffort(*technology, i)), 380,
                   row + 4, iw::kWhite);
    // A double-time component needs twice the points, in line with its doubled effort. With 150
    // points it stands at 150 / 200, or 75 percent; an ordinary one with 50 stands at 50 percent.
    const int targetPoints = c->m_bDoubleTime ? 200 : 100;
    // Divided as floats, since whole-number division would give 0 until the component was
    // complete.
    _Fill[i] = static_cast<int>(static_cast<float>(project->GetProgress(i)) /
                                static_cast<float>(targetPoints) * 100.0f);
    _pBars[i]->ReDraw(_Fill[i], STATUSBAR_GREEN);
    _pBars[i]->DrawAt(438, row + 10);
    iw::Print(iw::kFont14, c->GetName() ? c->GetName() : "", 472, row + 4,
              iw::Colour(190, 190, 190));
  }
  // Unused icons are moved away here too, so the tool tip's hit test cannot find them.
  for (int i = technology->GetComponentCount(); i < 5; ++i) _pIcons[i]->MoveTo(-1000, -1000);
  _pPicture->DrawAt(584, 264);
  _pEffects->MoveTo(384, 288);
  _pEffects->Draw(type);
  if (HasBlueprint(technology->GetID())) _pBlueprint->DrawAt(648, 208);
  iw::Print(iw::kFont14, iw::Format(text, sizeof text, iw::Text("PRIMARYYEAR"), technology->m_Year),
            380, 512, iw::kWhite);
  return 0;
}

// The icon hit gives the index of the component, whose research type is then named. The type is
// read from the component, not from the icon's frame.
const char* CIWProjectDetail::GetInstantRollover(int x, int y) {
  const CTechnologyProject* project = GetProject();
  const CTechnologyApp* technology = project ? project->GetTechnology() : nullptr;
  if (technology == nullptr) return nullptr;
  for (int i = 0; i < technology->GetComponentCount() && i < 5; ++i)
    if (_pIcons[i]->Within(x, y))
      if (const CTechnologyComponent* c = technology->GetComponent(i))
        return CTechnologyTeam::GetResearchTypeName(c->m_ResearchType);
  return nullptr;
}
