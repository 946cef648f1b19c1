// The convoy creation dialog: which ports are offered for each type and step, the choice of the
// two ports and the request that creates the convoy.
#include "infowindows/ConvoyCreationWindow.h"

#include <string>

#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "graphics/font.h"
#include "infowindows/WindowKit.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "politics/Convoy.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"

namespace {

// The list of names stops growing once it has passed 10000 characters; the rest leaves room for
// the last name and the dots.
char gPortText[10240 + 64];

// The port of an area: its supply province's supplier, unless that is the capital; 0 when the
// province found has no harbour.
int AreaPort(CVXOwnerArea& area, const CVXCountry& country) {
  // The area's own port province is the starting point, and its supplier is preferred. If 120 is
  // supplied from 300, the result is 300, but if 300 is the capital, it is 120 again. Either must
  // have a harbour.
  CProvince* supply = CProvince::GetProvince(area.GetPortProvince());
  if (supply == nullptr) return 0;
  int port = supply->GetControllersOwnSupplierProvince();
  if (port == country.GetCapital()) port = area.GetPortProvince();
  const CProvince* p = CProvince::GetProvince(port);
  return p != nullptr && port > 0 && p->HasPort() ? port : 0;
}

// Convoys of other owners, or of the other type, do not count.
bool HasOwnConvoy(CList<CConvoy*>& list, const CVXCountry* owner, bool supply) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->m_pOwner == owner && it.Get()->IsSupplyConvoy() == supply) return true;
  return false;
}

}  // namespace

CConvoyLocationSlot::CConvoyLocationSlot(int province, ConvoyCreationMode mode)
    : CIWProvSlot(province, false), _Mode(mode) {
  // Update learns of the player's choice through the list's selection, so the rows must be
  // selectable.
  SetSelectable(true);
}

const char* CConvoyLocationSlot::GetInstantRollover(int, int) {
  CProvince* p = CProvince::GetProvince(_Province);
  CVXOwnerArea* area = p ? p->GetOwnerArea() : nullptr;
  // Home area rows get no tip; there each row is one port of the same area.
  if (area == nullptr || gpPlayer == nullptr || area == gpPlayer->GetHomeArea()) return nullptr;
  std::string text = iw::Text("CON_PORT_LIST");
  // Up to 25 provinces are put one to a line, the first also below the heading; from 26 on they
  // are run together with commas.
  const bool lines = area->GetProvinces().GetSize() < 26;
  bool first = true;
  for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    if (text.size() > 10000) {
      text += " & ............";
      break;
    }
    if (lines)
      text += "\n";
    else if (!first)
      text += ", ";
    first = false;
    text += it.Get()->GetName() ? it.Get()->GetName() : "";
  }
  // The string dies on return, so the text is copied to the static buffer, which the next tip
  // overwrites.
  std::snprintf(gPortText, sizeof gPortText, "%s", text.c_str());
  return gPortText;
}

CConvoyCreationWindow::CConvoyCreationWindow(ConvoyType type)
    : CSprite("gfx\\interface\\bg_provselect.bmp"), _Type(type) {
  _pList = new CNewListBox(212, 248, LISTBOX_DEFAULT, 0);
  // The list must exist by now, as filling it starts with clearing it.
  BuildListBox();
}

CConvoyCreationWindow::~CConvoyCreationWindow() { delete _pList; }

void CConvoyCreationWindow::BuildListBox() {
  // The selection is cleared before the rows go, so that it does not refer to a removed row.
  _pList->ClearSelection();
  iw::ClearList(_pList);
  CVXPlayer* player = gpPlayer;
  if (player != nullptr) {
    const auto mode = static_cast<ConvoyCreationMode>(_Step);
    CVXOwnerArea* home = player->GetHomeArea();
    // AreaPort answers 0 for an area without a usable port, and such an area is dropped here.
    auto add = [&](int province) {
      if (province > 0) _pList->AddEntry(new CConvoyLocationSlot(province, mode));
    };
    // Supply start and resource end: every port of the home area.
    const bool homePorts = (_Type == CONVOY_SUPPLY && _Step == CONVOY_CHOOSE_START) ||
                           (_Type == CONVOY_RESOURCE && _Step == CONVOY_CHOOSE_END);
    for (auto it = player->GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
      CVXOwnerArea* area = it.Get();
      if (homePorts) {
        if (area != home) continue;
        for (auto p = area->GetProvinces().Head(); !p.IsNone(); p = p.Next())
          if (p.Get()->HasPort()) add(p.Get()->GetNumber());
        continue;
      }
      // From here on the step wants the far end: one port for each land area other than home,
      // unless the player already has a convoy of this type there.
      if (area == home || area->GetProvinces().IsEmpty()) continue;
      if (_Type == CONVOY_SUPPLY) {
        if (!HasOwnConvoy(area->GetEndingConvoys(), player, true)) add(AreaPort(*area, *player));
      } else if (!HasOwnConvoy(area->GetConvoys(), player, false)) {
        add(AreaPort(*area, *player));
      }
    }
    // A resource convoy may also start at a puppet's home area, provided that no convoy is listed
    // there and it does not border an area owned by the player.
    if (_Type == CONVOY_RESOURCE && _Step == CONVOY_CHOOSE_START) {
      for (int id = 0; id < COUNTRY_COUNT; ++id) {
        CVXCountry* puppet = CVXCountry::Get(id);
        if (puppet == nullptr || puppet->m_pDiplomacy == nullptr ||
            puppet->m_pDiplomacy->m_Master != player->GetCountryID())
          continue;
        CVXOwnerArea* puppetHome = puppet->GetHomeArea();
        if (puppetHome == nullptr || !puppetHome->GetConvoys().IsEmpty()) continue;
        bool touches = false;
        for (auto n = puppetHome->GetNeighbors().Head(); !n.IsNone(); n = n.Next())
          if (n.Get()->area && n.Get()->area->GetOwner() == player) touches = true;
        if (!touches) add(puppetHome->GetPortProvince());
      }
    }
  }
  _pList->ResetPos();
  // Update takes any selection as a choice, so the list for the second port must begin without
  // one.
  _pList->ClearSelection();
}

// Returns 1 for a button release outside the dialog, 2 when the choice is complete, 3 for a mouse
// event on the dialog that the list left alone and 0 for anything else; other values come from the
// list.
int CConvoyCreationWindow::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const int type = event->GetType();
  const bool mouse = type == _CVXEVT_MOUSELBUP_ || type == _CVXEVT_MOUSELBDOWN_;
  CPoint at{0, 0};
  if (mouse) {
    // Just the two mouse types are cast, since other events need not be input events.
    const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
    at = CPoint{block->x, block->y};
  }
  if (type == _CVXEVT_MOUSELBUP_ && !Within(at.x, at.y)) return 1;
  int result = 0;
  if (_Step < CONVOY_CHOSEN) {
    // The list is placed before it tests the mouse, with the same offset that Draw uses.
    _pList->MoveTo(GetX() + 64, GetY() + 56);
    result = _pList->Update(event);
    if (auto* row = dynamic_cast<CConvoyLocationSlot*>(_pList->GetSelection())) {
      if (_Step == CONVOY_CHOOSE_START) {
        // The province is read before BuildListBox, which replaces the rows, this one included.
        _Start = row->GetProvinceID();
        _Step = CONVOY_CHOOSE_END;
        BuildListBox();
      } else {
        _End = row->GetProvinceID();
        _Step = CONVOY_CHOSEN;
      }
    }
  }
  // Not an else branch: the second choice falls through to here in the same call, so the convoy is
  // requested at once.
  if (_Step == CONVOY_CHOSEN) {
    CProvince* from = CProvince::GetProvince(_Start);
    CProvince* to = CProvince::GetProvince(_End);
    if (gpPlayer != nullptr && from != nullptr && to != nullptr) {
      // The id is drawn beforehand so that the same one can go into the request and into the
      // convoy to show.
      const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
      gpPlayer->CreateConvoy(id, *from, *to, 0, 0, _Type == CONVOY_SUPPLY);
      gpPlayer->SetConvoyToShow(id);
    }
    return 2;
  }
  if (result != 0) return result;
  return mouse && Within(at.x, at.y) ? 3 : 0;
}

int CConvoyCreationWindow::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  const int x = GetX(), y = GetY();
  // Once both ports are chosen there is no caption left to show.
  if (_Step < CONVOY_CHOSEN)
    iw::PrintCenter(iw::kFont14Bold,
                    iw::Text(_Step == CONVOY_CHOOSE_START ? "SEL_CONVOY_FR" : "SEL_CONVOY_TO"),
                    x + GetWidth() / 2, y + 16, iw::kWhite);
  _pList->MoveTo(x + 64, y + 56);
  _pList->Draw(type);
  return 0;
}

const char* CConvoyCreationWindow::GetInstantRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetInstantRollover(x, y) : nullptr;
}

const char* CConvoyCreationWindow::GetDelayedRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetDelayedRollover(x, y) : nullptr;
}
