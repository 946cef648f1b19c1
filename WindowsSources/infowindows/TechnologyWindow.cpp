// The technology window: the research-slot rows and when they are rebuilt, the group and
// overview buttons, which panel the main area shows, the start and cancel requests, the
// replacement list, the drawing and the tool tips.
#include "infowindows/TechnologyWindow.h"

#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "infowindows/TechDetail.h"
#include "infowindows/TechOverview.h"
#include "infowindows/TechTeamSlot.h"
#include "infowindows/TechTree.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/Rules.h"

namespace {

// However many slots the country is granted, no more than this many rows are shown: a limit of 7
// gives 5 rows.
constexpr int kMostSlots = 5;

// The slot holds an ID, so the team is looked up afresh at each call. Null comes back without a
// player, for an empty slot, and for an ID that no longer leads to a technology team.
CTechnologyTeam* TeamIn(int slot) {
  if (gpPlayer == nullptr) return nullptr;
  const DynamicID& id = gpPlayer->GetTechSlot(slot);
  return id == NOID ? nullptr
                    : dynamic_cast<CTechnologyTeam*>(CVXDynamicObject::GetObjectFromID(id));
}

// BuildTechTeams and the check in Update must use this same limited count. If one of them used the
// raw number, the sizes would never agree and the rows would be rebuilt at every event.
int SlotCount() {
  const int n = gpPlayer ? gpPlayer->GetMaxTechSlots() : 0;
  return n > kMostSlots ? kMostSlots : n;
}

}  // namespace

// ---- The slot list ----

void CTTListBox::SetSelection(CNewListBoxEntry* entry) {
  // The old row has to be unmarked first, while GetSelection still returns it.
  if (auto* old = dynamic_cast<CIWTechTeamSlot*>(GetSelection())) old->_Marked = false;
  CNewListBox::SetSelection(entry);
  // A row without a team can be selected but stays unmarked. A null entry fails the cast, so
  // clearing the selection marks nothing.
  if (auto* row = dynamic_cast<CIWTechTeamSlot*>(entry))
    row->_Marked = row->GetTechTeam() != nullptr;
}

// ---- The window ----

CTechnologyWindow::CTechnologyWindow(CVXPlayer* player) : CInformationWindow(player) {
  CFont* bold = iw::Font(iw::kFont14Bold);
  _pOverviewButton = new CVXGenericButton(iw::Text("TECHOVERVIEW"), bold, 120);
  _pOverlay = new CSprite("gfx\\interface\\bg_technology_overlay.bmp");
  _pBackground = new CSprite("gfx\\interface\\bg_technology.bmp");
  _pBackground->SetLocalPalette(CPalette::FindPalette("bg_technology.bmp"));
  for (int g = 0; g < 9; ++g) {
    // A missing or unnamed group still gets a button with a blank caption, because Update, Draw
    // and the tool tips use all nine pointers without a test.
    const CTechnology* group = CTechnology::GetGroup(g);
    _pGroups[g] =
        new CVXGenericButton(group && group->GetName() ? group->GetName() : "", bold, 120);
  }
  _pSlots = new CTTListBox(256, 800);
  // A click elsewhere (on the tree) keeps the chosen slot, or no research could be started.
  _pSlots->_DeselectOnRelease = false;
  _pStart = new CVXGenericButton(iw::Text("STARTPROJECT"), bold, 120);
  _pCancel = new CVXGenericButton(iw::Text("CANCELPROJECT"), bold, 120);
  _pReplacementBackground = new CSprite("gfx\\interface\\bg_teamselect.bmp");
  _pReplacement = new CNewListBox(232, 540, LISTBOX_DEFAULT, 0);
  // Both buttons wait off the screen, where the mouse can't hit them, until Draw or Update gives
  // them a place.
  _pStart->MoveTo(-1000, -1000);
  _pCancel->MoveTo(-1000, -1000);
  // Groups 0 to 3 share the upper row with the overview button, which takes the fifth place at 344
  // + 120 * 4 = 824. Groups 4 to 8 fill the lower row, so group 6 stands at 344 + 120 * 2 = 584.
  for (int g = 0; g < 4; ++g) _pGroups[g]->MoveTo(344 + 120 * g, 112);
  for (int g = 4; g < 9; ++g) _pGroups[g]->MoveTo(344 + 120 * (g - 4), 136);
  _pOverviewButton->MoveTo(824, 112);
}

CTechnologyWindow::~CTechnologyWindow() {
  delete _pOverviewButton;
  delete _pOverview;
  delete _pOverlay;
  delete _pBackground;
  for (CVXGenericButton* g : _pGroups) delete g;
  delete _pSlots;
  delete _pStart;
  delete _pCancel;
  delete _pReplacementBackground;
  delete _pReplacement;
  delete _pTree;
  delete _pTechDetail;
  delete _pProjectDetail;
}

void CTechnologyWindow::InitState() {
  BuildTechTeams();
  CGameMap::nSelected = 0;
}

// The rows are replaced by new objects, so the selection is carried over by position and not by
// pointer. If the selected position no longer exists, nothing is selected afterwards.
void CTechnologyWindow::BuildTechTeams() {
  int remembered = -1, position = 0;
  for (auto it = _pSlots->Head(); !it.IsNone(); it = it.Next(), ++position)
    if (it.Get() == _pSlots->GetSelection()) remembered = position;
  // The selection is dropped while its row is still in the list, since SetSelection writes to the
  // old row to unmark it.
  _pSlots->SetSelection(nullptr);
  iw::ClearList(_pSlots);
  const int n = SlotCount();
  for (int i = 0; i < n; ++i) {
    // An empty slot gets a row too, with a null team, so that the row's position always equals the
    // slot number.
    auto* row = new CIWTechTeamSlot(TeamIn(i), this, i);
    _pSlots->AddEntry(row);
    if (i == remembered) _pSlots->SetSelection(row);
  }
  _pSlots->ResetPos();
}

// Lists who may work in the slot: its present team first, if there is one, then the player's teams
// that are available and not active. Teams whose ID number is 0 are left out in both cases.
void CTechnologyWindow::BuildReplacementFor(CTechnologyTeam* team, int slot) {
  _ReplacedSlot = slot;
  _pReplacement->ClearSelection();
  iw::ClearList(_pReplacement);
  // From here on Update offers each event to this list first and keeps the start button disabled,
  // until the list answers 1.
  _ReplacementOpen = true;
  if (team != nullptr && team->GetID().number != 0)
    _pReplacement->AddEntry(new CIWReplaceTechTeamSlot(team, team, slot));
  if (gpPlayer != nullptr)
    for (auto it = gpPlayer->m_Teams.Head(); !it.IsNone(); it = it.Next()) {
      CTechnologyTeam* other = it.Get();
      if (!other->IsActive() && other->IsAvailable() && other->GetID().number != 0)
        _pReplacement->AddEntry(new CIWReplaceTechTeamSlot(other, team, slot));
    }
  _pReplacement->ResetPos();
}

// Expects _SelectedGroup to be set already; it starts at -1. The technology detail is left alone
// and changes only when a node of the new page is down.
void CTechnologyWindow::RefreshTreePage() {
  delete _pTree;
  _pTree = new CTechTree(_SelectedGroup);
  _pTree->MoveTo(368, 176);
}

// The pointers are set to null because Update and Draw decide by them which panels exist. The slot
// selection and the selected group survive.
void CTechnologyWindow::DeleteMainArea() {
  delete _pTree;
  _pTree = nullptr;
  delete _pTechDetail;
  _pTechDetail = nullptr;
  delete _pProjectDetail;
  _pProjectDetail = nullptr;
  delete _pOverview;
  _pOverview = nullptr;
}

// Null both when no row is selected and when the selected slot is empty.
CTechnologyTeam* CTechnologyWindow::SelectedTeam() const {
  auto* row = dynamic_cast<CIWTechTeamSlot*>(_pSlots->GetSelection());
  return row ? row->GetTechTeam() : nullptr;
}

// ---- Events ----

int CTechnologyWindow::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  // With the technology rule off, the slots, the start button and the project panel get no events,
  // but the overview, the groups and the tree can still be browsed.
  const bool on = CVXRules::_TechnologyOn;
  // Zero means that nobody has taken the event yet; most of the steps below pass it on only while
  // this holds.
  int result = 0;
  bool started = false;
  if (on) {
    if (_ReplacementOpen) {
      result = _pReplacement->Update(event);
      // The list's 1 closes it. It is turned into 3 so that the same click still counts as taken
      // and doesn't reach the controls underneath.
      if (result == 1) {
        _ReplacementOpen = false;
        result = 3;
      }
    }
    // Compares the rows with the player's slots before the selection is used below. The loop
    // covers only the positions both have; with 3 rows and 4 slots it is the size test that causes
    // the rebuild.
    const int n = SlotCount();
    bool changed = false;
    int i = 0;
    for (auto it = _pSlots->Head(); !it.IsNone() && i < n; it = it.Next(), ++i)
      if (static_cast<CIWTechTeamSlot*>(it.Get())->GetTechTeam() != TeamIn(i)) changed = true;
    if (_pSlots->GetSize() != n || changed || _RefreshMarked) BuildTechTeams();
    _RefreshMarked = false;
  }
  if (_pTechDetail != nullptr) {
    if (result == 0) result = _pTechDetail->Update(event);
    if (on && result == 0) {
      // The button is enabled and then judged anew at every event, so it follows changes of slot,
      // technology and status. Only a technology of status 0, with a team in the selected slot and
      // the replacement list closed, leaves it enabled.
      _pStart->Enable();
      CTechnologyApp* technology = _pTechDetail->GetApp();
      CTechnologyTeam* team = SelectedTeam();
      if (technology == nullptr || gpPlayer == nullptr || technology->GetStatus(*gpPlayer) != 0 ||
          _pSlots->GetSelection() == nullptr || team == nullptr || _ReplacementOpen)
        iw::DisableButton(_pStart);
      result = _pStart->Update(event);
      if (_pStart->IsClicked() && technology != nullptr && team != nullptr && gpPlayer) {
        gpPlayer->StartProject(technology->GetID(), team->GetID());
        // The new project's panel may be built further down during this same event, and the cancel
        // button is then updated with the same click. This flag keeps that click from cancelling
        // what it has just started.
        started = true;
      }
    }
  }
  if (on) {
    CTechnologyTeam* team = SelectedTeam();
    CTechnologyProject* project = team ? team->m_pProject : nullptr;
    if (project != nullptr) {
      // Comparing the project IDs keeps the panel from being rebuilt at every event; it is
      // replaced only when another project comes into the selected slot.
      if (_pProjectDetail == nullptr || _pProjectDetail->GetProjectID() != project->GetID()) {
        DeleteMainArea();
        _pProjectDetail = new CIWProjectDetail(project);
        _pProjectDetail->MoveTo(368, 176);
      }
    } else {
      // Without a project only its panel goes. The tree and the technology detail stay, so a
      // technology can be picked for the free team.
      delete _pProjectDetail;
      _pProjectDetail = nullptr;
    }
  }
  if (result == 0) {
    result = _pOverviewButton->Update(event);
    if (_pOverviewButton->IsClicked()) {
      // If the slot stayed selected, the next event would find its project again and put the
      // project panel in place of the overview.
      if (_pProjectDetail != nullptr) _pSlots->SetSelection(nullptr);
      DeleteMainArea();
      _pOverview = new CTechOverview;
      _pOverview->MoveTo(368, 176);
    }
  }
  if (on && result == 0) result = _pSlots->Update(event);
  for (int g = 0; g < 9; ++g) {
    if (result != 0) break;
    result = _pGroups[g]->Update(event);
    if (!_pGroups[g]->IsClicked()) continue;
    _SelectedGroup = g;
    RefreshTreePage();
    // The slot is deselected only when its project was on show, for the same reason as with the
    // overview button. A selected slot without a project is kept, as the start button needs it.
    if (_pProjectDetail != nullptr) {
      _pSlots->SetSelection(nullptr);
      delete _pProjectDetail;
      _pProjectDetail = nullptr;
    }
    delete _pOverview;
    _pOverview = nullptr;
  }
  if (_pTree != nullptr) {
    if (result == 0) result = _pTree->Update(event);
    CTechnologyApp* current = _pTree->GetCurrentTech();
    // The detail follows the node that is down and is rebuilt only for a different technology.
    // When no node is down, the last detail stays.
    if (current != nullptr &&
        (_pTechDetail == nullptr || _pTechDetail->GetTechnologyID() != current->GetID())) {
      delete _pTechDetail;
      _pTechDetail = new CIWTechDetail(current);
      _pTechDetail->MoveTo(368, 578);
    }
  }
  if (on && _pProjectDetail != nullptr) {
    if (result == 0 && _pProjectDetail->Update(event) == 1) {
      delete _pProjectDetail;
      _pProjectDetail = nullptr;
    }
    if (_pProjectDetail != nullptr) {
      // The button is placed before its update, so that it can be hit even if the panel was made
      // during this event and not yet drawn.
      _pCancel->MoveTo(384, 240);
      result = _pCancel->Update(event);
      if (_pCancel->IsClicked() && !started && _pProjectDetail != nullptr && gpPlayer) {
        gpPlayer->CancelProject(_pProjectDetail->GetProjectID());
        delete _pProjectDetail;
        _pProjectDetail = nullptr;
      }
    }
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

// ---- Drawing ----

int CTechnologyWindow::Draw(CVXDrawType type) {
  _pBackground->DrawAt(48, 96);
  _pSlots->MoveTo(64, 112);
  _pSlots->Draw(type);
  for (int g = 0; g < 4; ++g) _pGroups[g]->DrawAt(344 + 120 * g, 112);
  for (int g = 4; g < 9; ++g) _pGroups[g]->DrawAt(344 + 120 * (g - 4), 136);
  _pOverviewButton->DrawAt(824, 112);
  // Drawn after the slot rows and at the same place, so the open replacement list covers them.
  if (_ReplacementOpen) {
    _pReplacementBackground->DrawAt(48, 96);
    _pReplacement->MoveTo(64, 112);
    _pReplacement->Draw(type);
  }
  if (_pOverview != nullptr) _pOverview->DrawAt(368, 176);
  if (_pTree != nullptr) _pTree->DrawAt(368, 176);
  if (_pTechDetail != nullptr) {
    _pTechDetail->DrawAt(368, 578);
    // The start button shows only with a slot selected and no project panel. Otherwise it is moved
    // away, so that neither a click nor a tool tip can find it at its old place.
    if (_pSlots->GetSelection() != nullptr && _pProjectDetail == nullptr)
      _pStart->DrawAt(544, 616);
    else
      _pStart->MoveTo(-1000, -1000);
  } else {
    _pStart->MoveTo(-1000, -1000);
  }
  if (_pProjectDetail != nullptr) {
    _pProjectDetail->DrawAt(368, 176);
    _pCancel->DrawAt(384, 240);
  } else {
    _pCancel->MoveTo(-1000, -1000);
  }
  // Drawn last, over all the panels, while the technology rule is off.
  if (!CVXRules::_TechnologyOn) _pOverlay->DrawAt(50, 96);
  return 0;
}

// ---- Tool tips ----

const char* CTechnologyWindow::GetInstantRollover(int x, int y) {
  const bool on = CVXRules::_TechnologyOn;
  // The first match wins. The replacement list and the slot rows share a place, so the open flag
  // decides which of them answers.
  if (on && _ReplacementOpen && _pReplacement->Within(x, y))
    return _pReplacement->GetInstantRollover(x, y);
  if (on && !_ReplacementOpen && _pSlots->Within(x, y)) return _pSlots->GetInstantRollover(x, y);
  if (_pTree != nullptr && _pTree->Within(x, y)) return _pTree->GetInstantRollover(x, y);
  if (on && _pTechDetail != nullptr && _pStart->Within(x, y) && gpPlayer) {
    if (const CTechnologyApp* technology = _pTechDetail->GetApp()) {
      // A status without a text of its own falls through to the tests below.
      switch (technology->GetStatus(*gpPlayer)) {
        case 0: return iw::Text("TWIN_IRO_0");
        case 1: return iw::Text("TWIN_IRO_1");
        case 2: return iw::Text("TWIN_IRO_6");
        case 5: return iw::Text("TWIN_IRO_4");
        case 6: return iw::Text("TWIN_IRO_5");
        default: break;
      }
    }
  }
  if (on && _pProjectDetail != nullptr && _pCancel->Within(x, y)) return iw::Text("CANCELPROJ_IRO");
  for (int g = 0; g < 9; ++g)
    if (_pGroups[g]->Within(x, y)) {
      const CTechnology* group = CTechnology::GetGroup(g);
      return group ? group->m_Description.c_str() : nullptr;
    }
  if (_pOverviewButton->Within(x, y)) return iw::Text("OVERVIEWBUTTON_IRO");
  // Once a technology detail exists its answer is final, even if null; the text for the disabled
  // rule and the project's tips are reached only without one.
  if (_pTechDetail != nullptr) return _pTechDetail->GetInstantRollover(x, y);
  if (!on) return iw::Text("RULES_TEC_DISABLED_IRO");
  if (_pProjectDetail != nullptr) return _pProjectDetail->GetInstantRollover(x, y);
  return nullptr;
}

const char* CTechnologyWindow::GetDelayedRollover(int x, int y) {
  const bool on = CVXRules::_TechnologyOn;
  // Same order as for the instant tips, but the buttons have no delayed text.
  if (on && _ReplacementOpen && _pReplacement->Within(x, y))
    return _pReplacement->GetDelayedRollover(x, y);
  if (on && !_ReplacementOpen && _pSlots->Within(x, y)) return _pSlots->GetDelayedRollover(x, y);
  if (_pTree != nullptr && _pTree->Within(x, y)) return _pTree->GetDelayedRollover(x, y);
  if (_pTechDetail != nullptr) return _pTechDetail->GetDelayedRollover(x, y);
  if (!on) return iw::Text("RULES_TEC_DISABLED_DRO");
  if (_pProjectDetail != nullptr) return _pProjectDetail->GetDelayedRollover(x, y);
  return nullptr;
}
