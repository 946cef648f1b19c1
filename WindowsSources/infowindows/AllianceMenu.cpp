// The politics window's info box: the word wrap of a statement into lines, the lists of country
// names, and the statements that describe a country's puppets, treaties, alliance, wars, access,
// guarantees, claims and control.
#include "infowindows/AllianceMenu.h"

#include <cstdio>

#include "country/Country.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "session/Global.h"
#include "session/LocaleTime.h"

namespace {

// Turns what the game knows about a country into statements, each shown as an icon and a text line
// in a list box. RefreshInfoBox rebuilds the box for the chosen country: it writes the puppet and
// treaty statements itself, then calls AddAlliances and AddClaims for the rest. Those gather
// country ids into vectors, AddCountryList joins the names into a sentence, and Add makes an entry
// of it. The entry's constructor wraps the text at this width, measured in the entry's font, and
// puts itself and its continuation lines into the list.
constexpr int kWrapWidth = 325;

// Gives an empty string for an unknown id or a country without a name, so the result can go
// straight into std::string or a %s.
const char* NameOf(int id) {
  const CVXCountry* c = CVXCountry::Get(id);
  return c && c->GetName() ? c->GetName() : "";
}

// The text found under the key is itself the format, so it has to take two strings, in the order
// a, b. The result becomes a std::string before the local buffer goes out of scope.
std::string Format2(const char* key, const char* a, const char* b) {
  char text[1024];
  return iw::Format(text, sizeof text, iw::Text(key), a, b);
}

// A null list gives an empty vector, which lets callers test the size without a null check of
// their own.
std::vector<int> Ids(CVXCountryList* list) {
  std::vector<int> ids;
  if (list != nullptr)
    for (auto it = list->Head(); !it.IsNone(); it = it.Next()) ids.push_back(it.Get());
  return ids;
}

}  // namespace

// ---- A line ----

CVXAllianceEntry::CVXAllianceEntry(CFont* font, const char* text, VXAllianceEntryType type,
                                   CNewListBox* list, CVXAlliance*)
    : _pFont(font),
      _pIcon(new CSprite("GFX\\Interface\\small_diplomatic_icons_24_bit.bmp")),
      _pList(list),
      _Type(type) {
  _pIcon->SetTotalFrames(8);
  // The enum values double as frame numbers, so ALLIANCE_ENTRY_CLAIM, 7, picks the last of the 8
  // frames.
  _pIcon->SetFrame(type);
  std::string word, line;
  for (const char* p = text ? text : ""; *p != 0; ++p) {
    const char c = *p;
    if (c == ' ') {
      // The space stays on the end of its word, so it counts towards the width and the words need
      // no separator when they are joined.
      word += c;
      AddWord(word, line);
      word.clear();
    } else if (c == 13 || c == 10) {
      // Codes 13 and 10 each count as a break. Two breaks in a row therefore leave an empty line,
      // since the second one finds both the word and the line empty.
      const int started = AddWord(word, line);
      word.clear();
      if (!started) InsertLine(line);
    } else {
      word += c;
    }
  }
  // The last word has no space or break after it, so it is still waiting here. Empty text ends
  // with no lines at all, and the entry then has a height of 0.
  AddWord(word, line);
  if (!line.empty()) InsertLine(line);
  list->AddEntry(this);
  // Every text line after the first goes on a continuation line of its own.
  while (_Lines.size() > 1) {
    // Works from the last line back, because each one is inserted directly after this entry. With
    // lines A, B, C the list goes from A to A, C and then to A, B, C. The text is copied, as
    // pop_back destroys the original.
    const std::string last = _Lines.back();
    _Lines.pop_back();
    auto* continued = new CVXAllianceEntry(font, last, list);
    auto after = list->Find(this);
    list->InsertAfter(continued, after);
  }
}

// A continuation line: frame 0, one text line, inserted by the caller.
CVXAllianceEntry::CVXAllianceEntry(CFont* font, const std::string& line, CNewListBox* list)
    : _pFont(font),
      _pIcon(new CSprite("GFX\\Interface\\small_diplomatic_icons_24_bit.bmp")),
      _pList(list),
      _Type(ALLIANCE_ENTRY_CONTINUED) {
  _pIcon->SetTotalFrames(8);
  _pIcon->SetFrame(0);
  _Lines.push_back(line);
}

// The entry made the icon and so deletes it; the font and the list are borrowed.
CVXAllianceEntry::~CVXAllianceEntry() { delete _pIcon; }

int CVXAllianceEntry::InsertLine(std::string& buffer) {
  _Lines.push_back(buffer);
  buffer.clear();
  return static_cast<int>(_Lines.size()) - 1;
}

// A total of exactly 325 still fits: 300 and 25 stay together, while 300 and 26 close the line and
// start the next with the word. Without a font both widths are 0 and nothing wraps.
int CVXAllianceEntry::AddWord(const std::string& word, std::string& line) {
  const int wordWidth = _pFont ? _pFont->Length(word.c_str()) : 0;
  const int lineWidth = _pFont ? _pFont->Length(line.c_str()) : 0;
  if (wordWidth + lineWidth > kWrapWidth) {
    InsertLine(line);
    line = word;
    return 1;
  }
  line += word;
  return 0;
}

// The constructors leave at most one line per entry, so this is normally one font height, or 14
// without a font.
int CVXAllianceEntry::GetHeight() {
  return static_cast<int>(_Lines.size()) * (_pFont ? _pFont->GetHeight() : 14);
}

int CVXAllianceEntry::Draw(CVXDrawType) {
  _pIcon->DrawAt(_X, _Y);
  if (_pFont == nullptr) return 0;
  // Text starts 22 pixels in, to the right of the icon, which is drawn even without a font.
  for (size_t k = 0; k < _Lines.size(); ++k)
    _pFont->PrintDrop(_Lines[k].c_str(), _X + 22, _Y + static_cast<int>(k) * _pFont->GetHeight(),
                      CVideo::pBackBuffer, 65535);
  return 0;
}

// ---- The box ----

CAllianceMenu::CAllianceMenu(CVXCountry* viewer)
    : CNewListBox(344, 166, LISTBOX_DEFAULT, 0), _pViewer(viewer) {}

// The pointer from new can be dropped because the constructor has already added the entry to this
// list.
void CAllianceMenu::Add(const std::string& text, VXAllianceEntryType type) {
  new CVXAllianceEntry(iw::Font(iw::kFont14), text.c_str(), type, this, nullptr);
}

void CAllianceMenu::AddCountryList(std::string& text, const std::vector<int>& all, int leaveOut,
                                   int width) {
  std::vector<int> ids;
  // The country is left out before joining, so that the separators below are counted over the
  // names that really appear.
  for (int id : all)
    if (id != leaveOut) ids.push_back(id);
  int running = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string name = NameOf(ids[i]);
    // Width is estimated at 10 per character, not measured. The callers here pass 99999, which
    // takes a run of 10,000 characters to exceed, so in practice the wrapping is left to the
    // entry.
    running += 10 * static_cast<int>(name.size());
    if (running > width) {
      text += "\n";
      running = 0;
    }
    text += name;
    // For three names, remaining runs 3, 2, 1: a comma after the first, the DIAND text after the
    // second, nothing after the last.
    const size_t remaining = ids.size() - i;  // counting this one
    if (remaining > 2)
      text += ", \xA7Y";
    else if (remaining == 2)
      text += iw::Text("DIAND");
  }
}

void CAllianceMenu::AddCountryList(std::string& text, CVXCountryList* list, int leaveOut,
                                   int width) {
  AddCountryList(text, Ids(list), leaveOut, width);
}

void CAllianceMenu::AddAlliance(CVXCountry& country, CVXAlliance& alliance) {
  const int id = country.GetCountryID();
  if (!alliance.IsParticipant(id)) return;
  const std::vector<int> members = Ids(&alliance.Participants());
  // The country itself is among the members, so fewer than two means it stands alone. That is
  // stated for the three alliances held in gGlobal; a lone member of another alliance gets no
  // line.
  if (members.size() < 2) {
    const char* name = &alliance == gGlobal.m_pAxis        ? "EYR_AXIS"
                       : &alliance == gGlobal.m_pAllies    ? "EYR_ALLIES"
                       : &alliance == gGlobal.m_pComintern ? "EYR_COM"
                                                           : nullptr;
    if (name == nullptr) return;
    char text[1024];
    Add(iw::Format(text, sizeof text, "%s %s %s.", NameOf(id), iw::Text("DIMIL_LONE"),
                   iw::Text(name)),
        ALLIANCE_ENTRY_ALLIANCE);
    return;
  }
  std::string text = iw::Text("DIMIL");
  AddCountryList(text, members, id, 99999);
  Add(text, ALLIANCE_ENTRY_ALLIANCE);
}

void CAllianceMenu::AddWarAlliance(CVXCountry& country, CVXAlliance* side, CVXAlliance* enemies) {
  const int id = country.GetCountryID();
  // Writes nothing unless the country is on this side, which is why the caller can try both sides
  // of every war.
  if (side == nullptr || !side->IsParticipant(id)) return;
  const std::vector<int> members = Ids(&side->Participants());
  std::string text;
  if (members.size() >= 2) {
    text = iw::Text("DIWAR");
    AddCountryList(text, members, id, 99999);
  } else {
    text = iw::Text("DIWARALONE");
  }
  text += iw::Text("DIAGAINST");
  if (enemies != nullptr) AddCountryList(text, &enemies->Participants(), id, 99999);
  Add(text, ALLIANCE_ENTRY_WAR);
}

void CAllianceMenu::AddAlliances(CVXCountry& country) {
  if (country.m_pAlliance != nullptr) AddAlliance(country, *country.m_pAlliance);
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    auto* war = dynamic_cast<CVXWar*>(it.Get());
    if (war == nullptr) continue;
    AddWarAlliance(country, war->m_pAttackers, war->m_pDefenders);
    AddWarAlliance(country, war->m_pDefenders, war->m_pAttackers);
  }
  const int self = country.GetCountryID();
  // Access is looked up in both directions: had holds the countries this one has access with,
  // granted those that have access with it. Each direction becomes one statement, or none when
  // empty.
  std::vector<int> had, granted;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* other = CVXCountry::Get(id);
    if (other == nullptr || id == self) continue;
    if (country.m_pDiplomacy && country.m_pDiplomacy->HasAccessWith(id)) had.push_back(id);
    if (other->m_pDiplomacy && other->m_pDiplomacy->HasAccessWith(self)) granted.push_back(id);
  }
  if (!had.empty()) {
    std::string text = iw::Text("DIACCESS");
    AddCountryList(text, had, self, 99999);
    Add(text, ALLIANCE_ENTRY_ACCESS);
  }
  if (!granted.empty()) {
    std::string text = iw::Text("DIACCESS2");
    AddCountryList(text, granted, self, 99999);
    Add(text, ALLIANCE_ENTRY_ACCESS);
  }
}

void CAllianceMenu::AddClaims(CVXCountry& country) {
  const int self = country.GetCountryID();
  std::vector<int> guarantees, guarantors, claims, controllers, controlled;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* other = CVXCountry::Get(id);
    if (other == nullptr || id == self) continue;
    if (country.m_pDiplomacy && country.m_pDiplomacy->AmIGuaranteeing(id)) guarantees.push_back(id);
    if (other->m_pDiplomacy && other->m_pDiplomacy->AmIGuaranteeing(self)) guarantors.push_back(id);
    if (country.m_Claims[id]) claims.push_back(id);
    // The same array is read from both ends: ids flagged on this country go under CONTROLSBY, and
    // countries that flag this one go under WECONTROLS.
    if (country.m_MilitaryControl[id]) controllers.push_back(id);
    if (other->m_MilitaryControl[self]) controlled.push_back(id);
  }
  // One row per possible statement, in the order shown. The rows point at the vectors above, which
  // are already filled and outlive the table.
  const struct {
    const char* key;
    const std::vector<int>* ids;
    VXAllianceEntryType type;
  } blocks[5] = {{"DIGUAR", &guarantees, ALLIANCE_ENTRY_GUARANTEE},
                 {"DIGUAR2", &guarantors, ALLIANCE_ENTRY_GUARANTEE},
                 {"WECLAIMSON", &claims, ALLIANCE_ENTRY_CLAIM},
                 {"CONTROLSBY", &controllers, ALLIANCE_ENTRY_GUARANTEE},
                 {"WECONTROLS", &controlled, ALLIANCE_ENTRY_GUARANTEE}};
  for (const auto& b : blocks) {
    if (b.ids->empty()) continue;
    std::string text = iw::Text(b.key);
    AddCountryList(text, *b.ids, self, 99999);
    Add(text, b.type);
  }
}

// ---- The window's side ----

void CPoliticsWindow::RefreshInfoBox() {
  delete _pInfoBox;
  _pInfoBox = new CAllianceMenu(gpPlayer);
  CVXCountry* chosen = GetCurrent();
  // With no country chosen the old statements are already gone and the new box stays empty.
  if (chosen == nullptr) return;
  const int t = chosen->GetCountryID();
  const int master = chosen->m_pDiplomacy ? chosen->m_pDiplomacy->m_Master : 0;
  // A master of 0 stands for having none.
  if (master != 0)
    _pInfoBox->Add(Format2("DIP_PUPPET", NameOf(t), NameOf(master)), ALLIANCE_ENTRY_PUPPET);
  // Puppets are found from their side, by looking through all countries for those whose master is
  // the chosen one.
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* c = CVXCountry::Get(id);
    if (c && c->m_pDiplomacy && c->m_pDiplomacy->m_Master == t && id != t)
      _pInfoBox->Add(Format2("DIP_PURPUPPET", NameOf(t), NameOf(id)), ALLIANCE_ENTRY_PUPPET);
  }
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty == nullptr || (treaty->m_First != t && treaty->m_Second != t)) continue;
    if (treaty->m_Kind == TREATY_PEACE) {
      char date[kDateTextSize] = {};
      ConvertToLocaleDate(date, treaty->m_ExpiryDate);
      // A peace treaty is told from the chosen country's side, so the other party is named,
      // whichever slot it is stored in. The non-aggression text below names both in stored order.
      const int other = treaty->m_First == t ? treaty->m_Second : treaty->m_First;
      _pInfoBox->Add(Format2("DIPEACETREATY", NameOf(other), date), ALLIANCE_ENTRY_WAR);
    } else if (treaty->m_Kind == TREATY_NON_AGGRESSION) {
      _pInfoBox->Add(
          Format2("DIP_NON_AGGRESSION", NameOf(treaty->m_First), NameOf(treaty->m_Second)),
          ALLIANCE_ENTRY_ALLIANCE);
    }
  }
  _pInfoBox->_TextColour = iw::kWhite;
  _pInfoBox->AddAlliances(*chosen);
  _pInfoBox->AddClaims(*chosen);
  _pInfoBox->ResetPos();
}
