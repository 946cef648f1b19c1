// The technology tree page: its nodes with their status pictures, prerequisite outlines and
// blueprint marks, its labels, its event markers and their tool tips, and the one node down.
#include "infowindows/TechTree.h"

#include <string>

#include "country/Country.h"
#include "graphics/Rect.h"
#include "graphics/font.h"
#include "history/GameEvent.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/Technology.h"

namespace {

// Shows one technology group as buttons over a background picture. The constructor builds the
// nodes and event markers from the group's data, and the page owns them. Nodes rest at
// page-relative positions and are moved to screen positions only while Update or Draw handles
// them. The selection has no field of its own: the current technology is that of the node which is
// down, and Draw outlines the nodes it requires or lists as alternatives. Status pictures are
// chosen when a node is built, so a later change of status needs a new page. This table is indexed
// by group number.
const char* const kBackgrounds[9] = {
    "gfx\\interface\\techtree_infantry.bmp",       "gfx\\interface\\techtree_armor.bmp",
    "gfx\\interface\\techtree_naval.bmp",          "gfx\\interface\\techtree_aircraft.bmp",
    "gfx\\interface\\techtree_industry.bmp",       "gfx\\interface\\techtree_land_doctrine.bmp",
    "gfx\\interface\\techtree_secret_weapons.bmp", "gfx\\interface\\techtree_naval_doctrines.bmp",
    "gfx\\interface\\techtree_air_doctrines.bmp"};
// A named constant because the node constructor compares the pointer, not the text, with what
// StatusBitmap returns.
constexpr const char* kNormal = "gfx\\interface\\button_tech_normal.bmp";
// Static so that the tip outlives the call that returns it; the next marker tip overwrites it.
char gMarkerText[4096];

// Statuses without a picture of their own, among them the 0 used when technology or player is
// missing, get kNormal.
const char* StatusBitmap(int status) {
  switch (status) {
    case 1: return "gfx\\interface\\button_tech_done.bmp";
    case 2: return "gfx\\interface\\button_tech_disabled.bmp";
    case 5: return "gfx\\interface\\button_tech_bad.bmp";
    case 6: return "gfx\\interface\\button_tech_active.bmp";
    default: return kNormal;
  }
}

}  // namespace

// ---- A node ----

CIWTechTreeSlot::CIWTechTreeSlot(CTechnologyApp* technology, CTechTree* page)
    : CVXBtn(kNormal, 0, 0),
      _Technology(technology ? technology->GetID() : NOID),
      _pPage(page),
      _pOutline(new CSprite("gfx\\interface\\techoutline.bmp")),
      _pBlueprint(new CSprite("gfx\\interface\\icon_blueprints.bmp")) {
  // A node stays down after a click until it is clicked again or another goes down.
  SetRepeatNeedsHold(false);
  const int status = technology && gpPlayer ? technology->GetStatus(*gpPlayer) : 0;
  _StatusBitmap = StatusBitmap(status);
  // The base class was already given kNormal, so only a different picture needs loading.
  if (_StatusBitmap != kNormal) SetBitmap(_StatusBitmap);
  SetTotalFrames(4);
  SetUpFrame();
}

CIWTechTreeSlot::~CIWTechTreeSlot() {
  delete _pOutline;
  delete _pBlueprint;
}

CTechnologyApp* CIWTechTreeSlot::GetApp() const { return CTechnology::FindApp(_Technology); }

// The others must go up first; in the reverse order SetAllUp would raise this node again. This
// keeps at most one node down on the page.
void CIWTechTreeSlot::OnDown() {
  _pPage->SetAllUp();
  Down();
}

int CIWTechTreeSlot::Draw(CVXDrawType type) {
  const int x = GetX(), y = GetY();
  // Drawn before the button, so the button covers all but what sticks out of the outline, which
  // starts 2 pixels further up and left.
  if (const CTechnologyApp* current = _pPage->GetCurrentTech())
    if (current->m_Required.Contains(_Technology) || current->m_Alternatives.Contains(_Technology))
      _pOutline->DrawAt(x - 2, y - 2);
  CVXBtn::Draw(type);
  const CTechnologyApp* technology = GetApp();
  if (technology == nullptr) return 0;
  // Cuts the short name 8 pixels before the right edge: a button 120 wide at x = 100 has its text
  // between 108 and 212.
  CRect clip(x, y, x + GetWidth() - 8, y + 64);
  iw::Print(iw::kFont14, technology->m_ShortName.c_str(), x + 8, y + 2, iw::kBlack, &clip);
  if (gpPlayer && gpPlayer->m_Blueprints.Contains(_Technology)) _pBlueprint->DrawAt(x + 88, y);
  return 0;
}

// ---- A marker ----

CIWTechEventSlot::CIWTechEventSlot(int x, int y, int event, int technology)
    : CVXBtn("gfx\\interface\\button_tech_secret.bmp", 0, 0),
      _X0(x),
      _Y0(y),
      _Event(event),
      _Technology(technology) {
  SetTotalFrames(4);
}

// ---- The page ----

CTechTree::CTechTree(int group) : _Group(group) {
  CTechnology* technologies = CTechnology::GetGroup(group);
  // Without the group's data the page still works, as a background with no nodes or markers.
  if (technologies != nullptr) {
    for (auto it = technologies->m_Events.Head(); !it.IsNone(); it = it.Next()) {
      const CTechEvent* e = it.Get();
      _Markers.AddTail(
          new CIWTechEventSlot(e->m_Position.x, e->m_Position.y, e->m_ID, e->m_Technology));
    }
    // A technology gets one node for each of its positions, so several nodes can share an id; only
    // the clicked one goes down.
    for (auto it = technologies->m_Technologies.Head(); !it.IsNone(); it = it.Next())
      for (auto p = it.Get()->m_Positions.Head(); !p.IsNone(); p = p.Next()) {
        auto* node = new CIWTechTreeSlot(it.Get(), this);
        node->SetRelative(p.Get().x, p.Get().y);
        node->MoveTo(p.Get().x, p.Get().y);
        _Nodes.AddTail(node);
      }
  }
  // A group outside 0 to 8 falls back to the first picture instead of reading past the table.
  _pBackground = new CSprite(group >= 0 && group < 9 ? kBackgrounds[group] : kBackgrounds[0]);
}

CTechTree::~CTechTree() {
  for (auto it = _Nodes.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  for (auto it = _Markers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  delete _pBackground;
}

bool CTechTree::Within(int x, int y) {
  // The background defines the page's area and is otherwise placed only by Draw, so it has to
  // follow the page before the test.
  _pBackground->MoveTo(GetX(), GetY());
  return _pBackground->Within(x, y);
}

// Null when no node is down, and also when the technology of the node that is down can't be found.
CTechnologyApp* CTechTree::GetCurrentTech() const {
  for (auto it = _Nodes.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isDown()) return it.Get()->GetApp();
  return nullptr;
}

void CTechTree::SetAllUp() {
  for (auto it = _Nodes.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isDown()) it.Get()->Up();
}

int CTechTree::Update(CVXEvent* event) {
  const int ox = GetX(), oy = GetY();
  int result = 0;
  for (auto it = _Nodes.Head(); !it.IsNone(); it = it.Next()) {
    CIWTechTreeSlot* node = it.Get();
    // With the page at (200, 100), a node at (30, 40) is tested at (230, 140), then returned to
    // (30, 40).
    node->MoveTo(ox + node->GetRelX(), oy + node->GetRelY());
    // The first node to return nonzero ends the handling of the event; later nodes are moved but
    // not updated. Markers receive no events here.
    if (result == 0) result = node->Update(event);
    node->MoveTo(node->GetRelX(), node->GetRelY());
  }
  return result;
}

int CTechTree::Draw(CVXDrawType type) {
  const int ox = GetX(), oy = GetY();
  _pBackground->DrawAt(ox, oy);
  // Labels are read from the group at each draw, unlike nodes and markers, which were created
  // once.
  if (CTechnology* technologies = CTechnology::GetGroup(_Group))
    for (auto it = technologies->m_Labels.Head(); !it.IsNone(); it = it.Next())
      iw::Print(iw::kFont14, it.Get()->m_Tag.c_str(), ox + it.Get()->m_Position.x,
                oy + it.Get()->m_Position.y, 0xFFFF);
  for (auto it = _Markers.Head(); !it.IsNone(); it = it.Next()) {
    CIWTechEventSlot* marker = it.Get();
    bool deactivated = false;
    if (gpPlayer)
      for (auto d = gpPlayer->m_DeactivatedTechs.Head(); !d.IsNone(); d = d.Next())
        deactivated = deactivated || static_cast<int>(d.Get().number) == marker->_Technology;
    // Both states are set at every draw because the marker persists; without Enable it would stay
    // disabled after its technology left the list. With no player, markers count as active.
    if (deactivated)
      iw::DisableButton(marker);
    else
      marker->Enable();
    marker->DrawAt(ox + marker->_X0, oy + marker->_Y0);
  }
  for (auto it = _Nodes.Head(); !it.IsNone(); it = it.Next()) {
    CIWTechTreeSlot* node = it.Get();
    node->DrawAt(ox + node->GetRelX(), oy + node->GetRelY());
    // DrawAt leaves the node at its screen position, so it is put back to the relative one.
    node->MoveTo(node->GetRelX(), node->GetRelY());
  }
  (void)type;
  return 0;
}

const char* CTechTree::GetInstantRollover(int x, int y) {
  const int ox = GetX(), oy = GetY();
  for (auto it = _Markers.Head(); !it.IsNone(); it = it.Next()) {
    CIWTechEventSlot* marker = it.Get();
    // Placed anew, as the page may have moved since the markers were last drawn.
    marker->MoveTo(ox + marker->_X0, oy + marker->_Y0);
    if (!marker->Within(x, y)) continue;
    // Cleared first, so that an event that can't be found gives an empty tip and not the previous
    // marker's text.
    gMarkerText[0] = 0;
    if (CVXGameEvent* event = CVXGameEvent::Find(marker->_Event))
      std::snprintf(gMarkerText, sizeof gMarkerText, "%s",
                    event->DescribeTriggers(gpPlayer).c_str());
    return gMarkerText;
  }
  return nullptr;
}
