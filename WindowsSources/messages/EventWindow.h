#pragma once
// The dialog of one historical event the local player must answer: a sheet of paper with the
// event's title, description and picture, and one full-width button per action that holds a
// command. A button sends its choice to every machine.
#include <string>

#include "graphics/InterfaceWindow.h"

class CSprite;
class CVXGameEvent;

// What the window shows of an event.
struct SEventFacts {
  std::string title, description, picture;
  int commands[4] = {};    // commands in actions A to D
  std::string buttons[4];  // the actions' button names
  std::string effects[4];  // each action's effect texts, one line each
};

class CEventWindow : public CInterfaceWindow {
 public:
  static constexpr int kWidth = 400;

  explicit CEventWindow(CVXGameEvent* event);
  ~CEventWindow() override;

  void Init() override;
  int Update(CVXEvent* event) override;
  int HandleButtonPressed(int id) override;
  bool IsDisabled(int) override { return false; }
  const char* GetButtonRollover(int id) override;

  // The paper sheet's height for contents H pixels high (a multiple of 16).
  static int PaperHeight(int contents);
  // The event's title, description, picture, commands per action, button names and effect lines.
  static SEventFacts FactsOf(const CVXGameEvent& event);
  const SEventFacts& GetFacts() const { return _Facts; }
  int GetPaper() const { return _Paper; }

 private:
  CVXGameEvent* _pEvent;
  SEventFacts _Facts;
  bool _RaisedPause = false;
  int _Paper = 0;
};
