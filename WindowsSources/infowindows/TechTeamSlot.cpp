// The research team rows: what a slot row shows of its team and project, how it opens the
// replacement list, the offered teams and the replacement request, and their tool tips.
#include "infowindows/TechTeamSlot.h"

#include <cstdio>

#include "core/File.h"
#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Palette.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/TechDetail.h"
#include "infowindows/TechTree.h"
#include "infowindows/TechnologyWindow.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/ResearchTypes.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/EventClasses.h"

namespace {

// Draws and handles the team rows of the technology window and loads team pictures. Both kinds of
// row keep a DynamicID instead of a pointer and look the team up again when drawn or clicked; a
// lookup that finds nothing is handled as an empty row. A click on a slot's button makes the
// window build the replacement list for that slot number, and a click on an offered team passes
// the same number to gpPlayer. The salary tip is written into this shared buffer, so its text
// lasts only until the next one.
char tt_info[512];

// Gives null for NOID without a lookup, and also when the id belongs to an object that is not a
// research team.
CTechnologyTeam* FindTeam(const DynamicID& id) {
  return id == NOID ? nullptr
                    : dynamic_cast<CTechnologyTeam*>(CVXDynamicObject::GetObjectFromID(id));
}

// Appends one new icon per speciality in ascending type order, which is also the drawing order.
// The list's holder owns the icons and must release them with DeleteIcons.
void MakeIcons(CList<CTechIcon*>& icons, const CTechnologyTeam& team) {
  for (int type = 0; type < RESEARCH_TYPE_COUNT; ++type)
    if (team.HasSpeciality(type)) icons.AddTail(new CTechIcon(type, true));
}

// Leaves each icon at the place where it was drawn, with a gap of 4 pixels; IconRollover depends
// on those positions. With icons 20 wide, the second starts at x + 24.
void DrawIcons(CList<CTechIcon*>& icons, int x, int y) {
  for (auto it = icons.Head(); !it.IsNone(); it = it.Next()) {
    it.Get()->DrawAt(x, y);
    x += it.Get()->GetWidth() + 4;
  }
}

// Null means that no icon was hit, so the caller can go on to its other tips.
const char* IconRollover(CList<CTechIcon*>& icons, int x, int y) {
  for (auto it = icons.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(x, y)) return it.Get()->GetInstantRollover(x, y);
  return nullptr;
}

// Empties the list as well, so that no pointer to a deleted icon stays in it.
void DeleteIcons(CList<CTechIcon*>& icons) {
  for (auto it = icons.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  icons.RemoveAll();
}

}  // namespace

void LoadTeamPicture(CSprite* picture, const CTechnologyTeam& team) {
  char name[256];
  std::snprintf(name, sizeof name, "gfx\\interface\\pics\\%s.bmp", team.GetPicName());
  // The files are opened only to see whether they exist. SetBitmap later gets the name without the
  // mod folder, even when the mod's copy was the one found.
  bool found = false;
  if (szModDir[0] != 0) {
    char modded[600];
    std::snprintf(modded, sizeof modded, "%s\\%s", szModDir, name);
    if (FILE* file = fopen_fixed(modded, "rb")) {
      std::fclose(file);
      found = true;
    }
  }
  if (!found)
    if (FILE* file = fopen_fixed(name, "rb")) {
      std::fclose(file);
      found = true;
    }
  // The sprite keeps the bitmap it was created with, here the team_noimage placeholder.
  if (!found) return;
  picture->SetBitmap(name);
  picture->SetLocalPalette(CPalette::FindPalette("leader_minister_palette.bmp"));
}

// ---- A research slot ----

CIWTechTeamSlot::CIWTechTeamSlot(CTechnologyTeam* team, CTechnologyWindow* window, int slot)
    : _Team(team ? team->GetID() : NOID),
      _pSelection(new CSprite("gfx\\interface\\team_select.bmp ")),
      _pPicture(new CSprite("gfx\\interface\\tech\\team_noimage.bmp")),
      _pNoTeam(new CVXBtn("gfx\\interface\\tech\\team_noteam.bmp", 0, 0)),
      _pReplace(new CVXGenericButton(iw::Text("REPLACETEAM"), iw::Font(iw::kFont14), 0)),
      _pSalary(new CSprite("gfx\\interface\\dollar.bmp")),
      _Slot(slot),
      _pWindow(window) {
  // Frame 0 is the normal mark, frame 1 the one for an unpaid project.
  _pSalary->SetTotalFrames(2);
  _pSalary->SetWholeBox(true);
  if (team != nullptr) {
    LoadTeamPicture(_pPicture, *team);
    MakeIcons(_Specialities, *team);
  }
  // Both buttons wait far off the screen, where no click can hit them, until Draw or Update puts
  // them in the row.
  _pNoTeam->MoveTo(-1000, -1000);
  _pReplace->MoveTo(-1000, -1000);
  SetSelectable(true);
}

// Deletes the sprites, buttons and icons made in the constructor; the team and _pWindow are only
// referred to.
CIWTechTeamSlot::~CIWTechTeamSlot() {
  delete _pSelection;
  delete _pPicture;
  delete _pNoTeam;
  delete _pReplace;
  DeleteIcons(_Specialities);
  delete _pSalary;
}

CTechnologyTeam* CIWTechTeamSlot::GetTechTeam() const { return FindTeam(_Team); }

// Shows one of three states: no team, a team at work on a project, or an idle team that can be
// replaced.
int CIWTechTeamSlot::Draw(CVXDrawType type) {
  const int x = _X, y = _Y;
  CTechnologyTeam* team = GetTechTeam();
  if (team == nullptr) {
    _pNoTeam->DrawAt(x, y);
    iw::Print(iw::kFont14Bold, iw::Text("NOTEAMSELECTED"), x + 100, y + 44, gov::Orange());
    return 0;
  }
  _pPicture->DrawAt(x, y);
  if (_Marked) _pSelection->DrawAt(x, y);
  CRect nameClip(0, 0, 284, 1000);
  iw::Print(iw::kFont14Bold, team->GetName() ? team->GetName() : "", x + 100, y + 4, gov::Orange(),
            &nameClip);
  char text[128];
  iw::Print(
      iw::kFont14,
      iw::Format(text, sizeof text, iw::Text("TECHSKILL"), static_cast<double>(team->GetSkill())),
      x + 100, y + 20, iw::kWhite);
  DrawIcons(_Specialities, x + 100, y + 38);
  // Reset at every draw, since the frame would otherwise stay at 1 after payment.
  // GetInstantRollover chooses its salary text by this frame.
  _pSalary->SetFrame(0);
  if (CTechnologyProject* project = team->m_pProject) {
    if (!project->m_bPaid) _pSalary->SetFrame(1);
    CRect clip(0, 0, 294, 1000);
    const CTechnologyApp* technology = project->GetTechnology();
    iw::Print(iw::kFont14, technology && technology->GetName() ? technology->GetName() : "",
              x + 100, y + 64, iw::kWhite, &clip);
    // Progress is a fraction: 0.375 prints as 37.50\%.
    iw::Print(iw::kFont14,
              iw::Format(text, sizeof text, "%.2f\\%%",
                         static_cast<double>(project->GetProgressPercent() * 100.0f)),
              x + 100, y + 78, gov::Orange());
    // Takes the button out of reach while a project runs, wherever an earlier draw had put it.
    _pReplace->MoveTo(-1000, -1000);
  } else {
    iw::Print(iw::kFont14, iw::Text("NOPROJFORTEAM"), x + 100, y + 60, iw::kWhite);
    _pReplace->DrawAt(x + 100, y + 74);
    // Set at construction and by a click on the replace button. A running project leaves it
    // pending, so the tree is refreshed at the first draw after the project is gone.
    if (_RefreshPending) {
      // Cleared before the window is drawn: if that draw reaches this row again, a flag still set
      // would start another refresh inside the first.
      _RefreshPending = false;
      if (_pWindow != nullptr && _pWindow->GetTreePage() != nullptr) {
        _pWindow->RefreshTreePage();
        _pWindow->Draw(type);
      }
    }
  }
  _pSalary->DrawAt(x + 230, y + 2);
  return 0;
}

int CIWTechTeamSlot::Update(CVXEvent* event) {
  CTechnologyTeam* team = GetTechTeam();
  // A team with a project takes no input, so it can't be replaced from here until the project
  // ends.
  if (team != nullptr && team->m_pProject != nullptr) return 0;
  if (team != nullptr) {
    const int r = _pReplace->Update(event);
    if (_pReplace->IsClicked() && _pWindow != nullptr) {
      _pWindow->BuildReplacementFor(team, _Slot);
      // Clearing first leaves this row as the only one selected, the one the replacement list was
      // built for.
      _pWindow->GetTechTeams()->ClearSelection();
      _pWindow->GetTechTeams()->SetSelection(this);
      _RefreshPending = true;
    }
    return r;
  }
  // Update places this button itself, so the click test follows the row even if it moved after the
  // last draw. The replace button is tested where Draw left it.
  _pNoTeam->MoveTo(_X, _Y);
  const int r = _pNoTeam->Update(event);
  if (_pNoTeam->IsClicked() && _pWindow != nullptr) {
    // Null stands for no team to replace. No refresh is requested here, as Draw returns for an
    // empty row before it reads the flag.
    _pWindow->BuildReplacementFor(nullptr, _Slot);
    _pWindow->GetTechTeams()->ClearSelection();
    _pWindow->GetTechTeams()->SetSelection(this);
  }
  return r;
}

// An empty slot gives the same tip everywhere in the row. Otherwise icons come first, then the
// salary mark, and the replace button only when no project runs.
const char* CIWTechTeamSlot::GetInstantRollover(int x, int y) {
  CTechnologyTeam* team = GetTechTeam();
  if (team == nullptr) return iw::Text("CLICK_FOR_NEW_TEAM");
  if (const char* icon = IconRollover(_Specialities, x, y)) return icon;
  if (_pSalary->Within(x, y))
    return iw::Format(tt_info, sizeof tt_info,
                      iw::Text(_pSalary->GetFrame() == 1 ? "TT_BAD_SALARY" : "TT_OK_SALARY"),
                      static_cast<double>(team->GetSalary()));
  if (team->m_pProject != nullptr) return nullptr;
  if (_pReplace->Within(x, y)) return iw::Text("CLICK_FOR_NEW_TEAM");
  return nullptr;
}

// ---- An offered team ----

CIWReplaceTechTeamSlot::CIWReplaceTechTeamSlot(CTechnologyTeam* team, CTechnologyTeam* replaced,
                                               int slot)
    : _Team(team ? team->GetID() : NOID),
      _Replaced(replaced ? replaced->GetID() : NOID),
      _pPicture(new CSprite("gfx\\interface\\tech\\team_noimage.bmp")),
      _Slot(slot) {
  if (team != nullptr) {
    LoadTeamPicture(_pPicture, *team);
    MakeIcons(_Specialities, *team);
  }
  _pPicture->SetScale(1);
}

CIWReplaceTechTeamSlot::~CIWReplaceTechTeamSlot() {
  DeleteIcons(_Specialities);
  delete _pPicture;
}

CTechnologyTeam* CIWReplaceTechTeamSlot::GetTechTeam() const { return FindTeam(_Team); }
CTechnologyTeam* CIWReplaceTechTeamSlot::GetOtherTechTeam() const { return FindTeam(_Replaced); }

int CIWReplaceTechTeamSlot::Draw(CVXDrawType) {
  CTechnologyTeam* team = GetTechTeam();
  if (team == nullptr) return 0;
  const int x = _X, y = _Y;
  _pPicture->DrawAt(x, y + 4);
  iw::Print(iw::kFont14Bold, team->GetName() ? team->GetName() : "", x + 60, y + 4, gov::Orange());
  char text[128];
  iw::Print(
      iw::kFont14,
      iw::Format(text, sizeof text, iw::Text("TECHSKILL"), static_cast<double>(team->GetSkill())),
      x + 60, y + 20, iw::kWhite);
  DrawIcons(_Specialities, x + 60, y + 32);
  return 0;
}

int CIWReplaceTechTeamSlot::Update(CVXEvent* event) {
  // The type must be tested before the cast below, which is valid only for an input event.
  if (event == nullptr || event->GetType() != _CVXEVT_MOUSELBUP_) return 0;
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  if (!Within(block->x, block->y)) return 0;
  CTechnologyTeam* team = GetTechTeam();
  // Only the id and slot number are handed over; the row itself changes nothing. The click counts
  // as handled even if the team can't be found.
  if (team != nullptr && gpPlayer != nullptr) gpPlayer->ReplaceTeam(team->GetID(), _Slot);
  return 1;
}

const char* CIWReplaceTechTeamSlot::GetInstantRollover(int x, int y) {
  return IconRollover(_Specialities, x, y);
}
