// The leader window: the shown commander, the candidates sorted by rank, skill or name, the
// promotion and removal requests, the change of commander, the two leader options and the tool
// tips.
#include "infowindows/LeaderWindow.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/font.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/Settings.h"

namespace {

// Shows a unit's commander with the leaders who could replace him, and carries out the clicks that
// promote, remove or replace him. InitState settles the leader and his unit and stores both as
// IDs; Update looks them up again on each call and leaves the window when they no longer fit
// together. RefreshLeaderList rebuilds the rows from the country's leaders, and each CIWLeaderSlot
// hands over the command itself when its picture is clicked. The skill lines of the window and the
// rows share this one text buffer, so each must be printed before the next is made.
char gLeaderText[256];

CVXBtn* WholeButton(const char* file) {
  auto* button = new CVXBtn(file, 0, 0);
  button->SetWholeBox(true);
  return button;
}

// The check box keeps its state after the release.
CVXBtn* CheckBox() {
  // Without the hold requirement the box can stay down between clicks, which lets Update read
  // isDown as the option's value.
  auto* box = new CVXBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
  box->SetRepeatNeedsHold(false);
  box->Up();
  return box;
}

// Builds the skill and experience texts apart and joins them in the shared buffer, so the result
// lasts until the next call. Progress is a fraction scaled to a percentage: 0.25 is passed to the
// format as 25.0.
const char* SkillLine(CVXLeader& leader) {
  char skill[96], experience[96];
  iw::Format(skill, sizeof skill, iw::Text("LEADER_SKILL"), leader.skill);
  iw::Format(experience, sizeof experience, iw::Text("LEADER_EXP"),
             static_cast<double>(leader.GetExperienceProgress() * 100.0f));
  std::snprintf(gLeaderText, sizeof gLeaderText, "%s %s", skill, experience);
  return gLeaderText;
}

// Null stands for no unit, for an ID that finds nothing and for an object that is not a unit.
CVXUnit* UnitOf(const DynamicID& id) {
  if (id == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

bool InBattle(const CVXUnit& unit) {
  return !unit.combats.IsEmpty() || unit.bombardment != nullptr;
}

}  // namespace

// Counts down from the last trait number, so the first hit is the highest. A leader without traits
// gives an empty text and not null, which lets the callers print the result untested.
const char* HighestTraitName(const CVXLeader& leader) {
  for (int trait = TRAIT_COUNT - 1; trait >= 0; --trait)
    if (leader.HasTrait(static_cast<VLTLeaderTrait>(trait)))
      return CVXLeader::GetTraitName(static_cast<VLTLeaderTrait>(trait));
  return "";
}

// ---- The candidate row ----

CIWLeaderSlot::CIWLeaderSlot(CVXLeader* leader, const DynamicID& unit)
    : _Leader(leader ? leader->GetID() : NOID),
      _Unit(unit),
      _pBack(new CSprite("gfx\\interface\\leader_back.bmp")) {
  CInformationWindow::InitLeaderButton(&_pPicture, leader);
}

CIWLeaderSlot::~CIWLeaderSlot() {
  delete _pPicture;
  delete _pBack;
}

CVXLeader* CIWLeaderSlot::GetLeader() const { return CVXLeader::GetLeader(_Leader); }

int CIWLeaderSlot::Draw(CVXDrawType type) {
  CVXLeader* leader = GetLeader();
  if (leader == nullptr) return 0;
  const int x = GetX(), y = GetY();
  const int p = _pPicture->GetWidth();
  // The row's texts are spaced by the font's height, with 14 in its place when the font is
  // missing. At 14 the four lines start at 2, 16, 30 and 44 below the row's top, inside the row
  // height of 64.
  CFont* font = iw::Font(iw::kFont14);
  const int h = font ? font->GetHeight() : 14;
  _pBack->DrawAt(x + p + 2, y + h + 2);
  _pPicture->MoveTo(x, y + 4);
  _pPicture->Draw(type);
  iw::PrintDrop(iw::kFont14, leader->GetName() ? leader->GetName() : "", x + p + 4, y + 2,
                iw::kWhite);
  iw::PrintDrop(iw::kFont14, leader->GetRankName(), x + p + 4, y + h + 2,
                iw::Colour(208, 232, 248));
  iw::PrintDrop(iw::kFont14, SkillLine(*leader), x + p + 4, y + 2 * h + 2, iw::kWhite);
  iw::PrintDrop(iw::kFont14, HighestTraitName(*leader), x + p + 4, y + 3 * h + 2, iw::kWhite);
  return 0;
}

int CIWLeaderSlot::Update(CVXEvent* event) {
  CVXLeader* leader = GetLeader();
  if (leader == nullptr) return 0;
  const int result = _pPicture->Update(event);
  // The click can be read only after the picture's Update has seen the event. The leader's unit is
  // asked for after ReplaceLeader, and if he has one at that point the player is taken to it.
  if (_pPicture->IsClicked() && leader->GetCountry()) {
    leader->GetCountry()->ReplaceLeader(_Unit, leader->GetID());
    if (CVXUnit* old = leader->GetUnit(); old && gpPlayer) {
      gpPlayer->SelectUnit(old);
      gpPlayer->SwitchToCorrectUnitState();
    }
  }
  return result;
}

const char* CIWLeaderSlot::GetInstantRollover(int, int) {
  CVXLeader* leader = GetLeader();
  return leader ? leader->GetInfo() : nullptr;
}

// ---- The window ----

bool CLeaderWindow::SortRankTable(const CVXLeader* a, const CVXLeader* b) {
  // Lower rank numbers come first. Like the other two orders it must answer false for equal
  // leaders, because std::sort requires a strict order.
  return a->rank < b->rank;
}
// Reversed against the rank order: skill 5 comes before skill 3.
bool CLeaderWindow::SortSkillTable(const CVXLeader* a, const CVXLeader* b) {
  return a->skill > b->skill;
}
bool CLeaderWindow::SortNameTable(const CVXLeader* a, const CVXLeader* b) {
  // Ignores case and treats a missing name as empty, which puts nameless leaders at the top.
  return strcasecmp(a->GetName() ? a->GetName() : "", b->GetName() ? b->GetName() : "") < 0;
}

CLeaderWindow::CLeaderWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pList(new CNewListBox(200, 319, LISTBOX_DEFAULT, 0)),
      _pPictureBack(new CSprite("gfx\\interface\\leader_back.bmp")),
      _pBackText(new CVXGenericButton(iw::Text("BACK"), iw::Font(iw::kFont14Bold), 64)),
      _pPromote(new CVXGenericButton(iw::Text("LEADER_PROMOTE"), iw::Font(iw::kFont14Bold), 86)),
      _pRemove(new CVXGenericButton(iw::Text("LEADER_REMOVE"), iw::Font(iw::kFont14Bold), 86)),
      _pAutoPromote(CheckBox()),
      _pAutoAssign(CheckBox()),
      _pRule(new CSprite("gfx\\interface\\hr.bmp")) {
  _pBackText->SetHotKey(14);
  _pSort[SORT_SKILL] = WholeButton("gfx\\interface\\button_sort_skill.bmp");
  _pSort[SORT_RANK] = WholeButton("gfx\\interface\\button_sort_rank.bmp");
  _pSort[SORT_NAME] = WholeButton("gfx\\interface\\button_sort_alphabetic.bmp");
  // Keeps both buttons far off the screen until Draw gives them their places.
  for (CVXBtn* button : {static_cast<CVXBtn*>(_pPromote), static_cast<CVXBtn*>(_pRemove)})
    button->MoveTo(-1000, -1000);
}

CLeaderWindow::~CLeaderWindow() {
  // The rows are cleared while the list still exists; after the delete there would be nothing left
  // to reach them through.
  iw::ClearList(_pList);
  delete _pList;
  delete _pPicture;
  delete _pPictureBack;
  for (CVXBtn* button : {static_cast<CVXBtn*>(_pBackText), static_cast<CVXBtn*>(_pPromote),
                         static_cast<CVXBtn*>(_pRemove), _pAutoPromote, _pAutoAssign})
    delete button;
  for (CVXBtn* button : _pSort) delete button;
  delete _pRule;
}

CVXLeader* CLeaderWindow::GetLeader() const { return CVXLeader::GetLeader(_Leader); }

void CLeaderWindow::InitState() {
  if (gpSettings) {
    // The boxes must take over the stored options here, because Update writes the boxes' state
    // back into the options each time it gets to its end.
    SOptionsRecord& options = gpSettings->Record();
    options.autoLeaderPromotion ? _pAutoPromote->Down() : _pAutoPromote->Up();
    options.autoLeaderAssignment ? _pAutoAssign->Down() : _pAutoAssign->Up();
  }
  if (gpMap) gpMap->UnSelectProvince();
  if (_pPlayer == nullptr) return;
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  CVXLeader* leader = nullptr;
  // The first selected unit decides whose window this is. With nothing selected, the leader set
  // earlier through SetLeader or by the last visit is kept, and if he can't be found the player
  // returns to the state without a window.
  if (!selection->IsEmpty()) {
    leader = selection->Head().Get()->GetCommander();
    _Leader = leader->GetID();
  } else {
    leader = GetLeader();
    if (leader == nullptr) {
      _pPlayer->SwitchState(PS_NONE);
      return;
    }
  }
  // Remembered beside the leader so that Update can notice when this unit gets another commander.
  _Unit = leader->GetUnit() ? leader->GetUnit()->GetID() : NOID;
  RefreshLeaderList();
  // The selection is dropped only now, after its first unit has supplied the leader.
  selection->DeSelectAll();
  InitLeaderButton(&_pPicture, leader);
}

// Empties the list first, so a leader who is missing, has no unit or has no country leaves it
// empty. Otherwise it collects the active leaders of his country who can command the unit, sorts
// them by the current mode and makes one row for each.
void CLeaderWindow::RefreshLeaderList() {
  iw::ClearList(_pList);
  CVXLeader* shown = GetLeader();
  CVXUnit* unit = shown ? shown->GetUnit() : nullptr;
  if (shown == nullptr || unit == nullptr || shown->GetCountry() == nullptr) {
    _pList->ResetPos();
    return;
  }
  std::vector<CVXLeader*> table;
  for (auto it = shown->GetCountry()->m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    auto* leader = dynamic_cast<CVXLeader*>(it.Get());
    // The cap applies before sorting, so leaders beyond it are left out by their place in the
    // country's list and not by rank or skill.
    if (leader && leader->IsActive() && leader->CanCommand(unit) &&
        static_cast<int>(table.size()) < kMostLeaders)
      table.push_back(leader);
  }
  // Any mode other than skill or name sorts by rank. std::sort is not stable, so leaders of equal
  // rank may stand in any order.
  std::sort(table.begin(), table.end(),
            _Sort == SORT_SKILL  ? SortSkillTable
            : _Sort == SORT_NAME ? SortNameTable
                                 : SortRankTable);
  for (CVXLeader* leader : table) _pList->AddTail(new CIWLeaderSlot(leader, unit->GetID()));
  _pList->ResetPos();
}

// With a null unit the selection stays as it is and only the window changes.
void CLeaderWindow::BackToUnit(CVXUnit* unit) {
  if (unit) _pPlayer->SelectUnit(unit);
  _pPlayer->SwitchToCorrectUnitState();
}

int CLeaderWindow::Update(CVXEvent* event) {
  if (_pPlayer == nullptr) return 0;
  CVXLeader* leader = GetLeader();
  CVXUnit* shownUnit = UnitOf(_Unit);
  // A leader who is gone or has lost his unit can't be shown: the player goes to the unit
  // remembered by InitState, or to no window if that is gone too.
  if (leader == nullptr || leader->GetUnit() == nullptr) {
    if (shownUnit)
      BackToUnit(shownUnit);
    else
      _pPlayer->SwitchState(PS_NONE);
    return 0;
  }
  if (shownUnit && shownUnit->GetCommander() != leader) BackToUnit(shownUnit);
  CVXUnit* unit = leader->GetUnit();
  // A unit in combat or under bombardment closes the window before any button sees the event, so
  // its commander can't be changed from here during the fight.
  if (InBattle(*unit)) {
    _pPlayer->SwitchToCorrectUnitState();
    return 0;
  }
  // The rows hold IDs, so a leader may vanish or leave his country's list while his row still
  // stands. One such row is enough to rebuild the whole list.
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* row = static_cast<CIWLeaderSlot*>(it.Get())->GetLeader();
    if (row == nullptr || row->GetCountry() == nullptr ||
        row->GetCountry()->m_Leaders.Find(row).IsNone()) {
      RefreshLeaderList();
      // The rebuild has destroyed the rows being walked, so the iterator must not be used again.
      break;
    }
  }
  int result = _pList->Update(event);
  if (result == 0) result = _pBackText->Update(event);
  // Both buttons are enabled afresh on each call, so a promotion refused earlier becomes possible
  // as soon as the leader qualifies. Rank 0 or a refusal by CanPromote turns the promotion off
  // again.
  _pPromote->Enable();
  _pRemove->Enable();
  if (leader->rank <= 0 || !leader->CanPromote()) iw::DisableButton(_pPromote);
  if (result == 0) {
    result = _pPromote->Update(event);
    if (_pPromote->IsClicked() && leader->GetCountry()) {
      leader->GetCountry()->PromoteLeader(leader, false);
      return result;
    }
  }
  if (result == 0) {
    result = _pRemove->Update(event);
    if (_pRemove->IsClicked() && leader->GetCountry()) {
      // NOID as the new leader leaves the unit without one. The unit was fetched before this, so
      // it can still be selected once the leader no longer leads it.
      leader->GetCountry()->ReplaceLeader(unit->GetID(), NOID);
      BackToUnit(unit);
      return result;
    }
  }
  // This button had its Update above, right after the list; its click is acted on only here,
  // outside the test of the result, since a click may itself have made the result non-zero.
  if (_pBackText->IsClicked()) {
    BackToUnit(unit);
    return result;
  }
  for (int mode : {SORT_NAME, SORT_RANK, SORT_SKILL}) {
    // Once something has taken the event, the remaining sort buttons must not see it.
    if (result != 0) break;
    result = _pSort[mode]->Update(event);
    if (_pSort[mode]->IsClicked()) {
      _Sort = mode;
      RefreshLeaderList();
    }
  }
  // For a player who is not the primary local one, both boxes are disabled before they get the
  // event.
  if (!_pPlayer->IsPrimaryLocal()) {
    iw::DisableButton(_pAutoPromote);
    iw::DisableButton(_pAutoAssign);
  }
  if (result == 0) result = _pAutoPromote->Update(event);
  if (result == 0) result = _pAutoAssign->Update(event);
  // Copies the boxes into the settings whether or not they were clicked. The early returns above
  // skip this step.
  if (gpSettings) {
    SOptionsRecord& options = gpSettings->Record();
    options.autoLeaderPromotion = _pAutoPromote->isDown() ? 1 : 0;
    options.autoLeaderAssignment = _pAutoAssign->isDown() ? 1 : 0;
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

int CLeaderWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  if (CVXLeader* leader = GetLeader()) {
    if (_pPicture) _pPicture->DrawAt(32, 120);
    _pPictureBack->DrawAt(70, 133);
    iw::PrintDrop(iw::kFont14, leader->GetName() ? leader->GetName() : "", 76, 118, iw::kWhite);
    iw::PrintDrop(iw::kFont14, leader->GetRankName(), 76, 132, iw::kWhite);
    iw::PrintDrop(iw::kFont14, SkillLine(*leader), 76, 146, iw::kWhite);
    iw::PrintDrop(iw::kFont14, HighestTraitName(*leader), 76, 160, iw::kWhite);
    _pPromote->DrawAt(32, 176);
    _pRemove->DrawAt(132, 176);
  }
  _pListHeader->DrawAt(0, 220);
  iw::Print(iw::kFont14, iw::Text("AVAIL_REPL"), 8, 220, iw::kWhite);
  _pSort[SORT_SKILL]->DrawAt(224, 220);
  _pSort[SORT_RANK]->DrawAt(200, 220);
  _pSort[SORT_NAME]->DrawAt(176, 220);
  _pRule->DrawAt(0, 208);
  _pRule->DrawAt(0, 576);
  _pBackText->DrawAt(176, 616);
  // The list is 319 high, so from 248 it ends at 567, just above the lower rule at 576.
  _pList->MoveTo(32, 248);
  _pList->Draw(type);
  const int x = GetX();
  _pAutoPromote->DrawAt(x + 16, 592);
  iw::Print(iw::kFont14, iw::Text("AUTOPROMOT"), x + 46, 594, iw::kWhite);
  _pAutoAssign->DrawAt(x + 16, 616);
  iw::Print(iw::kFont14, iw::Text("AUTOASSIGN"), x + 46, 618, iw::kWhite);
  return 0;
}

// Explains a disabled promotion by the first reason that fits: rank 0, then a skill below 1, then
// the general text. A leader of rank 3 and skill 0 therefore gets LEADER_PROMOTE_IRO3. The
// disabled state is the one the last Update left.
const char* CLeaderWindow::GetInstantRollover(int x, int y) {
  CVXLeader* leader = GetLeader();
  if (leader && _pPicture && _pPicture->Within(x, y)) return leader->GetInfo();
  if (leader && _pPromote->Within(x, y)) {
    if (!_pPromote->IsDisabled()) return iw::Text("LEADER_PROMOTE_IRO1");
    if (leader->rank == 0) return iw::Text("LEADER_PROMOTE_IRO2");
    if (leader->skill < 1) return iw::Text("LEADER_PROMOTE_IRO3");
    return iw::Text("LEADER_PROMOTE_IRO4");
  }
  if (_pList->Within(x, y)) {
    // The pictures of all rows are tried before the rows themselves; a picture lies in its row, so
    // the row's own tip would otherwise hide the hint about giving the command.
    for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
      auto* row = static_cast<CIWLeaderSlot*>(it.Get());
      if (row->GetPicture()->Within(x, y)) return iw::Text("LEADER_GIVE_COMMAND");
    }
    for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->Within(x, y)) return it.Get()->GetInstantRollover(x, y);
  }
  return nullptr;
}

// The promotion text here is the same whether the button is enabled or not.
const char* CLeaderWindow::GetDelayedRollover(int x, int y) {
  if (_pPromote->Within(x, y)) return iw::Text("LEADER_PROMOTE_DRO");
  if (_pSort[SORT_SKILL]->Within(x, y)) return iw::Text("LEAD_SORT_SKILL");
  if (_pSort[SORT_RANK]->Within(x, y)) return iw::Text("LEAD_SORT_RANK");
  if (_pSort[SORT_NAME]->Within(x, y)) return iw::Text("LEAD_SORT_NAME");
  return nullptr;
}
