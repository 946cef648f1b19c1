// The winner and loser pages and the end-of-game panel.
#include "frontend/FrontEndWinner.h"

#include <algorithm>
#include <cstring>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/ScoreBar.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "history/GameEvent.h"
#include "map/Province.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "politics/Alliance.h"
#include "script/NewText.h"
#include "session/Client.h"
#include "session/Global.h"

namespace {

// The highest province number, included in the scan, which starts at 1.
constexpr int kLastProvince = 2607;
constexpr int kFactions = 3;  // 1 axis, 2 allies, 3 comintern

}  // namespace

// Never returns null, so the caller can test the first character. Kinds outside the pairs, such as
// 2, give an empty string, for which the constructor makes a sprite without a file.
const char* CFEEndGame::PictureFor(int kind) {
  switch (kind) {
    case 0:
    case 1: return "gfx/interface/frontend/endgame_quit.bmp";
    case 3:
    case 4: return "gfx/interface/frontend/endgame_axis.bmp";
    case 5:
    case 6: return "gfx/interface/frontend/endgame_allies.bmp";
    case 7:
    case 8: return "gfx/interface/frontend/endgame_comintern.bmp";
    default: return "";
  }
}

// A score of 30 out of 120 gives 25, and 1 out of 3 gives 33 because the fraction is dropped. A
// total of zero gives 0 instead of a division by zero, and results outside 0 to 100 are clamped.
int CFEEndGame::FillPercent(int score, int total) {
  if (total == 0) return 0;
  const float fill = static_cast<float>(score * 100) / static_cast<float>(total);
  return std::clamp(static_cast<int>(fill), 0, 100);
}

// Sets up one of two panels. If the winner ID leads to a game event, the panel shows that event's
// title, text and shield; otherwise it shows a picture for the kind of victory and the faction
// scores. The scores are summed in both cases.
CFEEndGame::CFEEndGame(int) {
  const char* name = nullptr;
  const char* text = nullptr;
  int country = 0;
  if (const auto* event =
          dynamic_cast<const CVXGameEvent*>(CIdentity::GetObjectFromID(gGlobal.m_WinnerID))) {
    _Event = true;
    name = event->m_Title;
    text = event->m_Description;
    country = event->m_Country;
  }
  if (_Event) {
    // The panel keeps its own copies of the texts, which the destructor frees with delete[].
    _pEventName = NewTextCopy(name);
    _pEventText = NewTextCopy(text);
    _pShield = new CSprite(CVXCountry::GetShieldName(country));
    _pShield->SetTotalFrames(4);
    _pShield->SetFrame(0);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pPicture = new CSprite("gfx/interface/frontend/endgame_battle.bmp");
  } else {
    const char* picture = PictureFor(gpClient ? gpClient->GetVictoryKind() : 0);
    // A sprite is made in either case, because Draw uses _pPicture without a test.
    _pPicture = picture[0] ? new CSprite(picture) : new CSprite();
  }

  // Indexed by faction number, so that the loops below can add to the right score; slot 0 belongs
  // to no faction and stays null.
  int32_t* scores[kFactions + 1] = {nullptr, &_Axis, &_Allies, &_Comintern};
  for (int id = 1; id <= kLastProvince; ++id) {
    CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr || province->GetVictoryPoints() <= 0 || province->GetOwner() == nullptr)
      continue;
    const int points = province->GetVictoryPoints();
    const int faction = CountryFaction(province->GetOwner()->GetCountryID());
    if (faction >= 1 && faction <= kFactions) *scores[faction] += points;
    // Points owned outside the three factions count here only. With 30 axis points and 10 neutral
    // ones, the axis score is 30 and the total 40, so the bars need not add up to 100 percent.
    _Total += points;
  }
  // Each faction's members add their extra victory points to its score and to the total.
  const CVXAlliance* alliances[kFactions + 1] = {nullptr, gGlobal.m_pAxis, gGlobal.m_pAllies,
                                                 gGlobal.m_pComintern};
  for (int faction = 1; faction <= kFactions; ++faction) {
    if (alliances[faction] == nullptr) continue;
    for (auto it = alliances[faction]->Participants().Head(); !it.IsNone(); it = it.Next()) {
      const CVXCountry* member = CVXCountry::Get(it.Get());
      if (member == nullptr) continue;
      // The extra points may have a fraction, which is dropped after each member and not at the
      // end: a score of 10 with two members of 2.5 goes to 12 and then to 14.
      const float extra = member->m_VictoryPoints;
      *scores[faction] = static_cast<int32_t>(static_cast<float>(*scores[faction]) + extra);
      _Total = static_cast<int32_t>(static_cast<float>(_Total) + extra);
    }
  }
  _pLegends[0] = new CSprite("gfx\\interface\\axis_ledg.bmp");
  _pLegends[1] = new CSprite("gfx\\interface\\alied_ledg.bmp");
  _pLegends[2] = new CSprite("gfx\\interface\\comun_ledg.bmp");
  _pBar = new CScoreBar(100, 400, 26, 101, 0);
}

CFEEndGame::~CFEEndGame() {
  delete _pPicture;
  delete[] _pEventName;
  delete[] _pEventText;
  for (CSprite* legend : _pLegends) delete legend;
  delete _pShield;
  delete _pBar;
}

// One bar object serves all three factions: it is moved and given new values before each drawing.
// The total is raised to at least zero before the cast, as a negative number would become a huge
// unsigned maximum.
void CFEEndGame::DrawScoreBar(int score, int y) {
  _pBar->SetMaximum(static_cast<unsigned>(std::max(_Total, 0)));
  _pBar->MoveTo(432, y);
  _pBar->SetPercent(FillPercent(score, _Total));
  _pBar->SetValue(score);
  _pBar->Draw(DRAW_NORMAL);
}

int CFEEndGame::Draw(CVXDrawType type) {
  _pPicture->DrawAt(0, 0);
  CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond20bold.bmp");
  const uint16_t white = TrueToHigh(255, 255, 255);
  if (!_Event) {
    static const char* const kNames[kFactions] = {"END_AXIS", "END_ALLIES", "END_COMINTERN"};
    const int32_t scores[kFactions] = {_Axis, _Allies, _Comintern};
    // The rows are 160 pixels apart, which puts the legends at heights 112, 272 and 432 and the
    // bars 32 pixels below them.
    for (int f = 0; f < kFactions; ++f) {
      _pLegends[f]->DrawAt(192, 112 + 160 * f);
      DrawScoreBar(scores[f], 144 + 160 * f);
      if (font)
        font->PrintDropCenter(TextStrings.GetString(kNames[f]), 272, 132 + 160 * f, pBackBuffer,
                              white);
    }
    return 0;
  }
  _pShield->DrawAt(160, 240);
  _pShield->DrawAt(880, 240);
  if (font) font->PrintDropCenter(_pEventName, 512, 240, pBackBuffer, white);
  // The list box is built anew for each drawing and destroyed on return, so it keeps no state
  // between frames.
  CNewListBox list(400, 400, LISTBOX_DEFAULT, 0);
  list._pFont = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp");
  list.MoveTo(312, 270);
  list.AddText(_pEventText, white);
  list.Draw(type);
  return 0;
}

CFrontEndEndPage::CFrontEndEndPage(const char* background) : CFrontEndPageBase(background) {
  _pOK = new CVXBtn("GFX\\interface\\frontend\\btn_frontend_big.bmp", 0, 13);
  _pOK->Individualize();
  DrawTextOnButton("FEOPT_OK", _pOK);
  // Kept off the screen until the first Draw gives the button its real place.
  _pOK->MoveTo(-100, -100);
}

CFrontEndEndPage::~CFrontEndEndPage() {
  delete _pPanel;
  delete _pOK;
}

// Can be called again: the previous panel is deleted before the new one reads the current game
// state.
void CFrontEndEndPage::Init(int country) {
  delete _pPanel;
  _pPanel = new CFEEndGame(country);
}

// The base page comes first and ends the update with any result other than zero. The button is
// next, and the panel gets the event only if the button returned zero.
int CFrontEndEndPage::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  const int result = _pOK->Update(event);
  if (result == 0) {
    if (_pPanel) _pPanel->Update(event);
    return 0;
  }
  if (!_pOK->IsClicked()) return result;
  // Leaving the page closes a network session that is still open; without a session object or an
  // open session this step is skipped.
  if (CNetwork::pDP != nullptr && CNetwork::pDP->_session) CNetwork::pDP->ShutdownConnection();
  return UPDATE_DELETE_ME;
}

int CFrontEndEndPage::Draw(CVXDrawType type) {
  if (_pPanel) _pPanel->Draw(type);
  // The page's own text is drawn only when the panel has no event title.
  if ((_pPanel == nullptr || _pPanel->GetEventName() == nullptr) && _pText != nullptr)
    if (CFont* font = Font("gfx\\fonts\\eurostilecond20bold.bmp"))
      font->PrintDropCenter(_pText, 512, 668, pBackBuffer, TrueToHigh(255, 255, 255));
  // Centres the button on x 512 from its current width: a width of 200 puts its left edge at 412.
  _pOK->MoveTo(512 - _pOK->GetWidth() / 2, 700);
  _pOK->Draw(type);
  return 0;
}
