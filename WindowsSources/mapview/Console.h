#pragma once
// The in-game text console (CConsole, gpConsole): a half-dark panel at the top left with an input
// line and a history of 200 lines; its commands manage the session's chat groups, load and save,
// the text language and, alone at one machine, the cheats and debugging views.
#include <cstdint>

#include "core/VXObj.h"
#include "graphics/Drawable.h"

class CVXEvent;

class CConsole : public CVXObj {
 public:
  static constexpr int kHistory = 200;
  static constexpr int kInputMax = 100;
  static constexpr int kShownHeight = 300;
  static constexpr int kLineMax = 1023;
  // The kinds of a history line.
  enum { LINE_COMMAND = 0, LINE_OUTPUT = 1 };

  CConsole();
  ~CConsole() override;
  CConsole(const CConsole&) = delete;
  CConsole& operator=(const CConsole&) = delete;

  // Opening, closing and typing; 3 when a key-up event was taken, else 0.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type);
  // Runs the typed line.
  void ParseInput();
  // A line of output (at most 1,023 bytes after formatting).
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The same, only while a command that raises an event or a technology wants the reasons.
  void EventFeedBack(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void RecallInputBuffer();
  // Copies the text up to the first '.', carriage return, line feed or end into a new heap
  // string in *part; the position after the separator.
  static const char* GetNextStringPart(const char* text, char** part);

  bool IsOpen() const { return _Open; }
  int GetHeight() const { return _Height; }
  const char* GetInput() const { return _Input; }
  // Types the line as the keyboard would have; for the game's own callers and tests.
  void SetInput(const char* text);
  int GetLineCount() const { return _LineCount; }
  int GetCommandCount() const { return _CommandCount; }
  // Line i, newest first, and its kind; null past the lines in use.
  const char* GetLine(int i) const;
  int GetLineKind(int i) const;
  int GetRecall() const { return _Recall; }
  bool IsFeedbackOn() const { return _Feedback; }

 private:
  // Makes room at the front of the history and puts the line there.
  void AddLine(const char* text, int kind);
  void DrawBackGround();
  void DrawCursor(int x);
  // The commands, each a word of the table; false when the word is none of them.
  bool RunAnyCommand(const char* word, const char* rest, bool* blank);
  bool RunSessionCommand(const char* word, const char* rest);
  bool RunSingleCommand(const char* word, const char* rest);

  bool _Open = false;
  int _Height = 0;
  char _Input[kInputMax + 1] = {};
  int _InputLength = 0;
  int _Blink = 0;
  bool _Feedback = false;
  char* _Lines[kHistory] = {};
  uint8_t _Kinds[kHistory] = {};
  int _LineCount = 0;
  int _CommandCount = 0;
  int _Recall = 0;
};

extern CConsole* gpConsole;

// The one console, made when a game's screen is built first and kept to the end of the program.
void CreateConsole();
void DeleteConsole();
bool ConsoleExists();
// CConsole::Update: the console's answer to an event (the toggle key's among them); 0 without one.
int ConsoleUpdate(CVXEvent* event);
// CConsole::Draw, once a frame while a game is shown.
void ConsoleDraw();
// CConsole::EventFeedBack: a line in the console's history while event feedback is on.
void ConsoleEventFeedBack(const char* line);
// The file the command "savestats" writes: one line per existing country; false when it could
// not be opened.
bool SaveStatistics(const char* file);
