// The government windows' tour of the screens tool: every step clicks where the player would
// and checks that the window did what it should before the next picture.
#include "tools/screens/GovernmentShots.h"

#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Slider.h"
#include "infowindows/ConvoyCreationWindow.h"
#include "infowindows/ConvoyWindow.h"
#include "infowindows/IWAction.h"
#include "infowindows/MinisterPanel.h"
#include "infowindows/NegotiationsAction.h"
#include "infowindows/PeaceAction.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/ProductionWindow.h"
#include "infowindows/TechTeamSlot.h"
#include "infowindows/TechTree.h"
#include "infowindows/TechnologyWindow.h"
#include "infowindows/TradeAgreementAction.h"
#include "mapview/Player.h"
#include "messages/EventWindow.h"
#include "messages/Hints.h"
#include "messages/MessageBoxes.h"
#include "messages/ScenarioBoxes.h"
#include "military/UnitList.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyTeam.h"
#include "session/timer.h"

namespace {

int gTourStep = 0;
int gLines = 0;               // the production lines before the order
int gConvoys = 0;             // the convoys before the creation
int gPosition = -1;           // the minister position changed
DynamicID gCandidate = NOID;  // the minister appointed
int gEnemy = 0;               // the country war is declared on
int gPartner = 0;             // the country a trade agreement is offered to
const SScreensTool* gTool = nullptr;

void Fail(const char* what) { gTool->fail(what); }

void ClickAt(int x, int y) {
  gTool->pointAt(x, y);
  gTool->click(x, y);
  gTool->wait(4);
}

void ClickSprite(CSprite* sprite) {
  ClickAt(sprite->GetX() + sprite->GetWidth() / 2, sprite->GetY() + sprite->GetHeight() / 2);
}

void ClickRow(CNewListBoxEntry* row) { ClickAt(row->GetX() + 6, row->GetY() + 6); }

bool TopButton(int id) {
  CVXInterfaceBaseBtn* button = gpPlayer->GetButtonDB()->GetButton(id);
  if (button == nullptr) return false;
  ClickSprite(button);
  return true;
}

template <class T>
T* Window(int state) {
  return gpPlayer->GetState() == state ? dynamic_cast<T*>(gpPlayer->GetWindow(state)) : nullptr;
}

CIWCountryInfoSlot* CountryRow(CPoliticsWindow* window, int country) {
  CNewListBox* list = window->GetCountryList();
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (auto* row = dynamic_cast<CIWCountryInfoSlot*>(it.Get());
        row && row->GetCountry() == country)
      return row;
  return nullptr;
}

// Makes the row the first one shown, so that it lies where a click finds it.
void ShowRow(CNewListBox* list, CNewListBoxEntry* row) { list->SetFirstShown(list->Find(row)); }

// The first foreign country, after the one given, the player may declare war on now.
int WarTarget(int after) {
  for (int id = 1; id < ALIENS_COUNTRY; ++id)
    if (id != after && id != gpPlayer->GetCountryID() && CVXCountry::Get(id) &&
        gpPlayer->CanWeDeclareWar(id, false))
      return id;
  return 0;
}

// The open window of a kind, front-most first; null when none is open.
template <class Kind>
Kind* OpenWindow() {
  if (gpInterface == nullptr) return nullptr;
  CWindowList& list = gpInterface->GetWindowList();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved())
      if (auto* window = dynamic_cast<Kind*>(*it)) return window;
  return nullptr;
}

int gWaited = 0;                // frames spent waiting for the game's clock
const char* gParked = nullptr;  // the picture the pointer was moved aside for

// The pointer rests out of the way for a few frames before a picture, so that no tool tip or
// highlight covers it; true once it has rested.
bool Parked(const char* name) {
  if (gParked == name) {
    gParked = nullptr;
    return true;
  }
  gParked = name;
  gTool->pointAt(1012, 762);
  gTool->wait(4);
  return false;
}

bool Next() {
  ++gTourStep;
  return false;
}

}  // namespace

bool DriveGovernment(const SScreensTool& tool) {
  gTool = &tool;
  if (gpPlayer == nullptr) {
    Fail("the game has no human player for the government windows");
    return true;
  }
  // A message box the game brings meanwhile (another country's war, say) is read and closed.
  if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
    ClickSprite(box->GetButton(1));
    return false;
  }
  // So is a random historical event of the player's country: its first action is chosen.
  if (auto* window = OpenWindow<CEventWindow>(); window != nullptr && window->GetButtons()) {
    for (auto it = window->GetButtons()->Head(); !it.IsNone(); it = it.Next())
      if (auto* button = dynamic_cast<CVXGenericButton*>(it.Get());
          button && button->GetNumber() == 0) {
        // The window's buttons stand where the window puts them.
        ClickAt(window->GetX() + button->GetX() + button->GetWidth() / 2,
                window->GetY() + button->GetY() + button->GetHeight() / 2);
        return false;
      }
  }
  switch (gTourStep) {
    case 0:  // the loaded game's start box and hints are closed: the clock runs
      if (CStartupBox* box = OpenWindow<CStartupBox>(); box && box->GetButton()) {
        ClickSprite(box->GetButton());
        return false;
      }
      if (CHints* hints = OpenWindow<CHints>()) {
        ClickSprite(hints->GetButton(0));
        return false;
      }
      // The battle's pictures left the clock stopped: the pause key starts it again.
      if (gpTimer && !gpTimer->IsRunning()) {
        gTool->type('/');
        gTool->wait(4);
        return false;
      }
      return Next();
    case 1:  // the top bar's production button
      gpPlayer->GetSelection()->DeSelectAll();
      gLines = gpPlayer->m_Developments.GetSize();
      if (!TopButton(3)) Fail("the top bar has no production button");
      return Next();
    case 2: {  // the land plate opens the unit form
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      if (window == nullptr) return Fail("the production button opened no production window"), true;
      ClickSprite(window->GetPlate(CProductionWindow::PLATE_LAND));
      return Next();
    }
    case 3: {  // the unit form with its first model; one more unit per line, then START
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      if (window == nullptr || !window->IsUnitFormOpen())
        return Fail("the land plate opened no order form"), true;
      ClickSprite(window->GetCountButton(0));
      return Next();
    }
    case 4: {
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      if (window == nullptr || window->GetUnitsPerLine() != 2)
        return Fail("the count's plus button did not count"), true;
      if (!Parked("production-order.bmp")) return false;
      tool.shoot("production-order.bmp");
      ClickSprite(window->GetStartButton());
      tool.wait(8);
      return Next();
    }
    case 5: {  // the host's events have made the line
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      if (window == nullptr || gpPlayer->m_Developments.GetSize() != gLines + 1)
        return Fail("START made no production line"), true;
      if (window->GetProductionList()->IsEmpty()) return Fail("the new line is not listed"), true;
      if (!Parked("production.bmp")) return false;
      tool.shoot("production.bmp");
      ClickSprite(window->GetConvoysButton());
      return Next();
    }
    case 6: {  // the convoy window; a new supply or resource convoy
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      CConvoyWindow* convoys = window ? window->GetConvoyWindow() : nullptr;
      if (convoys == nullptr) return Fail("the convoys button opened no convoy window"), true;
      // The automatic resource and supply convoys go off by clicks, else the country's own
      // upkeep would cancel the convoy made by hand the next day.
      for (int box : {0, 2}) {
        if (!convoys->GetCheckBox(box)->isDown()) continue;
        if (++gWaited > 8) return Fail("a click left an automatic convoy setting on"), true;
        ClickSprite(convoys->GetCheckBox(box));
        return false;
      }
      gWaited = 0;
      if (!Parked("convoy.bmp")) return false;
      tool.shoot("convoy.bmp");
      gConvoys = gpPlayer->m_Convoys.GetSize();
      CVXBtn* create = !convoys->GetCreateSupply()->IsDisabled()     ? convoys->GetCreateSupply()
                       : !convoys->GetCreateResource()->IsDisabled() ? convoys->GetCreateResource()
                                                                     : nullptr;
      if (create == nullptr) return Fail("the country needs no convoy to be created"), true;
      ClickSprite(create);
      return Next();
    }
    case 7: {
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      CConvoyWindow* convoys = window ? window->GetConvoyWindow() : nullptr;
      CConvoyCreationWindow* creation = convoys ? convoys->GetCreationWindow() : nullptr;
      if (creation == nullptr) return Fail("the create button opened no creation window"), true;
      if (creation->GetList()->IsEmpty()) return Fail("the creation window offers no port"), true;
      if (!Parked("convoy-create.bmp")) return false;
      tool.shoot("convoy-create.bmp");
      ClickRow(creation->GetList()->Head().Get());
      return Next();
    }
    case 8: {
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      CConvoyWindow* convoys = window ? window->GetConvoyWindow() : nullptr;
      CConvoyCreationWindow* creation = convoys ? convoys->GetCreationWindow() : nullptr;
      if (creation == nullptr || creation->GetStep() != CONVOY_CHOOSE_END)
        return Fail("choosing the start port did not ask for the end"), true;
      if (creation->GetList()->IsEmpty()) return Fail("no port to go to is offered"), true;
      ClickRow(creation->GetList()->Head().Get());
      tool.wait(8);
      return Next();
    }
    case 9: {  // the convoy exists and its info window is open
      auto* window = Window<CProductionWindow>(PS_PRODUCTION);
      CConvoyWindow* convoys = window ? window->GetConvoyWindow() : nullptr;
      if (gpPlayer->m_Convoys.GetSize() != gConvoys + 1)
        return Fail("choosing the two ports made no convoy"), true;
      if (convoys == nullptr || convoys->GetInfoWindow() == nullptr)
        return Fail("the new convoy's info window did not open"), true;
      if (!TopButton(4)) return Fail("the top bar has no politics button"), true;
      return Next();
    }
    case 10: {  // the politics window of the player's own country; a minister to replace
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      if (window == nullptr) return Fail("the politics button opened no politics window"), true;
      if (!Parked("politics.bmp")) return false;
      tool.shoot("politics.bmp");
      for (int p = 2; p < 10 && gPosition < 0; ++p)
        if (window->CanReplaceMinister(static_cast<VLTGovernmentPosition>(p))) gPosition = p;
      if (gPosition < 0) return Fail("no minister of the player's can be replaced"), true;
      ClickSprite(window->GetMinisterButton(gPosition));
      return Next();
    }
    case 11: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CIWMinisterReplacement* panel = window ? window->GetReplacementPanel() : nullptr;
      if (panel == nullptr || panel->GetCandidates()->IsEmpty())
        return Fail("the minister's picture opened no replacement panel"), true;
      if (!Parked("ministers.bmp")) return false;
      tool.shoot("ministers.bmp");
      auto* row = static_cast<CIWMinisterSlot*>(panel->GetCandidates()->Head().Get());
      gCandidate = row->GetMinister() ? row->GetMinister()->GetID() : NOID;
      ClickSprite(row->GetPicture());
      tool.wait(6);
      return Next();
    }
    case 12: {  // the appointment holds; a country to declare war on
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      if (window == nullptr || gpPlayer->m_Ministers[gPosition] != gCandidate)
        return Fail("clicking the candidate appointed nobody"), true;
      gEnemy = WarTarget(0);
      CIWCountryInfoSlot* row = window ? CountryRow(window, gEnemy) : nullptr;
      if (row == nullptr) return Fail("no country can be declared war on"), true;
      ShowRow(window->GetCountryList(), row);
      window->Draw(DRAW_NORMAL);
      ClickRow(row);
      return Next();
    }
    case 13: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CDiplomaticAction* row = window ? window->FindAction(DIPLO_DECLARE_WAR) : nullptr;
      if (window == nullptr || window->GetChosenID() != gEnemy || row == nullptr)
        return Fail("choosing the country offered no declaration of war"), true;
      ClickRow(row);
      return Next();
    }
    case 14: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CIWAction* dialog = window ? window->GetDialog() : nullptr;
      if (dialog == nullptr || dialog->action != DIPLO_DECLARE_WAR)
        return Fail("the declaration of war opened no dialog"), true;
      if (!Parked("declare-war.bmp")) return false;
      tool.shoot("declare-war.bmp");
      ClickSprite(window->GetOKButton());
      tool.wait(8);
      return Next();
    }
    case 15: {  // the war stands once the host's events are in; the window shows it anew
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      if (window == nullptr || !gpPlayer->AmIAtWarWith(gEnemy))
        return Fail("the declaration made no war"), true;
      ClickSprite(window->GetOwnShield());
      return Next();
    }
    case 16: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CIWCountryInfoSlot* row = window ? CountryRow(window, gEnemy) : nullptr;
      if (row == nullptr) return Fail("the enemy left the country list"), true;
      ShowRow(window->GetCountryList(), row);
      window->Draw(DRAW_NORMAL);
      ClickRow(row);
      return Next();
    }
    case 17: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CDiplomaticAction* row = window ? window->FindAction(DIPLO_SUE_FOR_PEACE) : nullptr;
      if (row == nullptr) return Fail("the enemy's actions offer no peace"), true;
      // Our diplomats may act toward the enemy again a week after the declaration.
      if (!row->IsEnabled()) {
        if (++gWaited > 4000) return Fail("suing for peace never became possible"), true;
        tool.wait(5);
        return false;
      }
      ClickRow(row);
      return Next();
    }
    case 18: {  // the peace dialog; a white peace is offered
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      auto* peace = window ? dynamic_cast<CIWPeaceAction*>(window->GetDialog()) : nullptr;
      if (peace == nullptr) return Fail("suing for peace opened no peace dialog"), true;
      if (!Parked("peace.bmp")) return false;
      tool.shoot("peace.bmp");
      ClickSprite(peace->GetChoiceButton(1));
      tool.wait(8);
      return Next();
    }
    case 19: {  // a country at peace with the player for trade
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      if (window == nullptr || window->GetDialog() != nullptr)
        return Fail("the white peace did not close its dialog"), true;
      for (int id = 1; id < ALIENS_COUNTRY && gPartner == 0; ++id)
        if (id != gEnemy && id != gpPlayer->GetCountryID() && CVXCountry::Get(id) &&
            !gpPlayer->AmIAtWarWith(id) && CountryRow(window, id))
          gPartner = id;
      CIWCountryInfoSlot* row = gPartner ? CountryRow(window, gPartner) : nullptr;
      if (row == nullptr) return Fail("no country is left to trade with"), true;
      ShowRow(window->GetCountryList(), row);
      window->Draw(DRAW_NORMAL);
      ClickRow(row);
      return Next();
    }
    case 20: {  // negotiations first: they send nothing, so diplomats stay free for the offer
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CDiplomaticAction* row = window ? window->FindAction(DIPLO_TRADE) : nullptr;
      if (row == nullptr || !row->IsEnabled()) return Fail("no negotiations can be opened"), true;
      ClickRow(row);
      return Next();
    }
    case 21: {  // our goods tab; money is put on the table with the plus arrow
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      auto* deal = window ? dynamic_cast<CIWNegotiationsAction*>(window->GetDialog()) : nullptr;
      if (deal == nullptr) return Fail("the negotiations row opened no dialog"), true;
      ClickSprite(deal->GetOurSide()->GetTabButton(2));
      gWaited = 0;
      return Next();
    }
    case 22: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      auto* deal = window ? dynamic_cast<CIWNegotiationsAction*>(window->GetDialog()) : nullptr;
      if (deal == nullptr || deal->GetOurSide()->GetTab() != 2)
        return Fail("the goods tab did not open"), true;
      if (deal->GetOurSide()->GetSlider(5)->GetValue() < 3.0f) {
        if (++gWaited > 20) return Fail("the money slider's arrow gave no money"), true;
        ClickSprite(deal->GetOurSide()->GetSlider(5)->GetRightArrow());
        return false;
      }
      gWaited = 0;
      return Next();
    }
    case 23: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CIWAction* dialog = window ? window->GetDialog() : nullptr;
      if (dialog == nullptr || dialog->action != DIPLO_TRADE)
        return Fail("the negotiations dialog closed"), true;
      if (!Parked("negotiations.bmp")) return false;
      tool.shoot("negotiations.bmp");
      ClickSprite(window->GetCancelButton());
      return Next();
    }
    case 24: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      CDiplomaticAction* row = window ? window->FindAction(DIPLO_OFFER_TA) : nullptr;
      if (window == nullptr || window->GetDialog() != nullptr)
        return Fail("Cancel did not close the negotiations"), true;
      if (row == nullptr || !row->IsEnabled())
        return Fail("no trade agreement can be offered"), true;
      ClickRow(row);
      return Next();
    }
    case 25: {  // the money slider's plus arrow gives money
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      auto* offer =
          window ? dynamic_cast<CIWOfferTradeAgreementAction*>(window->GetDialog()) : nullptr;
      if (offer == nullptr) return Fail("the trade agreement opened no dialog"), true;
      ClickSprite(offer->GetSlider(4)->GetRightArrow());
      return Next();
    }
    case 26: {
      auto* window = Window<CPoliticsWindow>(PS_POLITICS);
      auto* offer =
          window ? dynamic_cast<CIWOfferTradeAgreementAction*>(window->GetDialog()) : nullptr;
      if (offer == nullptr || !offer->IsValid()) return Fail("the money slider did not move"), true;
      if (!Parked("trade.bmp")) return false;
      tool.shoot("trade.bmp");
      ClickSprite(window->GetOKButton());
      if (!TopButton(2)) return Fail("the top bar has no technology button"), true;
      return Next();
    }
    case 27: {  // the technology window; the first research slot is chosen
      auto* window = Window<CTechnologyWindow>(PS_TECHNOLOGY);
      if (window == nullptr) return Fail("the technology button opened no technology window"), true;
      if (window->GetTechTeams()->IsEmpty()) return Fail("the country has no research slot"), true;
      auto* slot = static_cast<CIWTechTeamSlot*>(window->GetTechTeams()->Head().Get());
      if (slot->GetTechTeam() == nullptr) {
        // An empty slot: its button opens the replacement list, whose first team fills it.
        if (window->IsReplacementOpen()) {
          if (window->GetReplacementList()->IsEmpty())
            return Fail("no research team can fill the slot"), true;
          ClickRow(window->GetReplacementList()->Head().Get());
          return false;
        }
        if (++gWaited > 50) return Fail("the empty research slot cannot be filled"), true;
        ClickSprite(slot->GetNoTeamButton());
        return false;
      }
      ClickAt(slot->GetX() + 40, slot->GetY() + 40);
      return Next();
    }
    case 28: {
      auto* window = Window<CTechnologyWindow>(PS_TECHNOLOGY);
      if (window == nullptr || window->GetTechTeams()->GetSelection() == nullptr)
        return Fail("the research slot was not chosen"), true;
      if (!Parked("technology.bmp")) return false;
      tool.shoot("technology.bmp");
      ClickSprite(window->GetGroupButton(0));
      return Next();
    }
    case 29: {  // the tree page; a technology that may be researched
      auto* window = Window<CTechnologyWindow>(PS_TECHNOLOGY);
      CTechTree* tree = window ? window->GetTreePage() : nullptr;
      if (tree == nullptr) return Fail("the group button opened no tree page"), true;
      if (!Parked("tech-tree.bmp")) return false;
      tool.shoot("tech-tree.bmp");
      CIWTechTreeSlot* node = nullptr;
      for (auto it = tree->GetNodes().Head(); !it.IsNone() && node == nullptr; it = it.Next())
        if (it.Get()->GetApp() && it.Get()->GetApp()->GetStatus(*gpPlayer) == 0) node = it.Get();
      if (node == nullptr) return Fail("the tree page holds nothing to research"), true;
      ClickAt(tree->GetX() + node->GetRelX() + 20, tree->GetY() + node->GetRelY() + 10);
      return Next();
    }
    case 30: {
      auto* window = Window<CTechnologyWindow>(PS_TECHNOLOGY);
      if (window == nullptr || window->GetTechDetail() == nullptr)
        return Fail("the technology picked showed no detail"), true;
      if (!Parked("tech-detail.bmp")) return false;
      tool.shoot("tech-detail.bmp");
      ClickSprite(window->GetStartButton());
      tool.wait(8);
      return Next();
    }
    case 31: {  // the slot's team researches it
      auto* window = Window<CTechnologyWindow>(PS_TECHNOLOGY);
      auto* slot =
          window ? static_cast<CIWTechTeamSlot*>(window->GetTechTeams()->Head().Get()) : nullptr;
      CTechnologyTeam* team = slot ? slot->GetTechTeam() : nullptr;
      if (team == nullptr || team->m_pProject == nullptr)
        return Fail("START gave the team no project"), true;
      return true;
    }
    default: return true;
  }
}
