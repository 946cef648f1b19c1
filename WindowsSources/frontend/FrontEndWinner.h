#pragma once
// The winner and loser pages shown when a game ends, and their end-of-game panel: the event that
// ended the game, or a picture for the way it ended and the three factions' victory points.
#include <cstdint>

#include "frontend/NewFrontEnd.h"

class CScoreBar;

class CFEEndGame : public CDrawable {
 public:
  explicit CFEEndGame(int country);
  ~CFEEndGame() override;
  int Update(CVXEvent*) override { return 0; }
  int Draw(CVXDrawType type) override;
  void DrawScoreBar(int score, int y);

  int GetAxis() const { return _Axis; }
  int GetAllies() const { return _Allies; }
  int GetComintern() const { return _Comintern; }
  int GetTotal() const { return _Total; }
  bool HasEvent() const { return _Event; }
  const char* GetEventName() const { return _pEventName; }
  CSprite* GetPicture() const { return _pPicture; }
  CScoreBar* GetScoreBar() const { return _pBar; }

  // The picture for a game-end kind; "" for kinds without one.
  static const char* PictureFor(int kind);
  // The bar's fill: score x 100 / total in single precision, truncated, within 0 to 100.
  static int FillPercent(int score, int total);

 private:
  int32_t _Axis = 0, _Allies = 0, _Comintern = 0, _Total = 0;
  CSprite* _pPicture = nullptr;
  char* _pEventName = nullptr;
  char* _pEventText = nullptr;
  bool _Event = false;
  CSprite* _pLegends[3] = {};
  CSprite* _pShield = nullptr;
  CScoreBar* _pBar = nullptr;
};

class CFrontEndEndPage : public CFrontEndPageBase {
 public:
  CFrontEndEndPage(const char* background);
  ~CFrontEndEndPage() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetNext() override { return PAGE_MAIN; }
  void SetText(const char* text) { _pText = text; }
  void Init(int country);

  CVXBtn* GetOK() const { return _pOK; }
  CFEEndGame* GetPanel() const { return _pPanel; }

 private:
  CVXBtn* _pOK = nullptr;
  const char* _pText = nullptr;
  CFEEndGame* _pPanel = nullptr;
};

class CFrontEndWinner : public CFrontEndEndPage {
 public:
  using CFrontEndEndPage::CFrontEndEndPage;
  int GetThis() override { return PAGE_WINNER; }
};

class CFrontEndLoser : public CFrontEndEndPage {
 public:
  using CFrontEndEndPage::CFrontEndEndPage;
  int GetThis() override { return PAGE_LOSER; }
};
