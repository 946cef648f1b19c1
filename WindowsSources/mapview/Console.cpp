// The console's panel: opening and closing, typing with recall, the history and its drawing.
#include "mapview/Console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"
#include "session/event.h"

// One panel object serves the whole program through gpConsole, and the free functions at the end
// do nothing when it is absent. Key-up events edit the input line, and Return hands it to
// ParseInput, whose output comes back through printf into the same history. That history keeps
// commands and output together, newest at index 0, with a separate count of commands that bounds
// the recall. Draw reads this state once a frame and shows the panel by its height, not by the
// open flag.
CConsole* gpConsole = nullptr;

namespace {

constexpr const char* kFont = "gfx\\fonts\\eurostilecond14.bmp";
constexpr int kKeyBackspace = 8, kKeyReturn = 13, kKeyUp = 1, kKeyDown = 2;

// The last range is ( ) * + , - . and /, so a '%' can't be typed.
bool Typeable(int key) {
  if (key >= 'a' && key <= 'z') return true;
  if (key >= 'A' && key <= 'Z') return true;
  if (key >= '0' && key <= '9') return true;
  return key == ' ' || key == '_' || (key >= '(' && key <= '/');
}

char* Copy(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

CFont* ConsoleFont() { return gpFontDB ? gpFontDB->GetFont(kFont) : nullptr; }

}  // namespace

CConsole::CConsole() : CVXObj("console") {}

CConsole::~CConsole() {
  for (char*& line : _Lines) {
    delete[] line;
    line = nullptr;
  }
}

void CConsole::AddLine(const char* text, int kind) {
  // A full history loses its oldest line. If that was a command, the count must fall too, or
  // recall could step past the last command still held.
  if (_LineCount == kHistory) {
    if (_Kinds[kHistory - 1] == LINE_COMMAND) --_CommandCount;
    delete[] _Lines[kHistory - 1];
    _Lines[kHistory - 1] = nullptr;
  } else {
    ++_LineCount;
  }
  // Runs from the back so that no pointer is overwritten before it has moved; the texts themselves
  // stay where they are.
  for (int i = _LineCount - 1; i > 0; --i) {
    _Lines[i] = _Lines[i - 1];
    _Kinds[i] = _Kinds[i - 1];
  }
  _Lines[0] = Copy(text);
  _Kinds[0] = static_cast<uint8_t>(kind);
  if (kind == LINE_COMMAND) ++_CommandCount;
}

const char* CConsole::GetLine(int i) const {
  return i >= 0 && i < _LineCount ? _Lines[i] : nullptr;
}

int CConsole::GetLineKind(int i) const { return i >= 0 && i < _LineCount ? _Kinds[i] : -1; }

void CConsole::printf(const char* format, ...) {
  char line[kLineMax + 1];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  AddLine(line, LINE_OUTPUT);
}

void CConsole::EventFeedBack(const char* format, ...) {
  if (!_Feedback) return;
  char line[kLineMax + 1];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  AddLine(line, LINE_OUTPUT);
}

void CConsole::SetInput(const char* text) {
  std::snprintf(_Input, sizeof _Input, "%s", text);
  _InputLength = static_cast<int>(std::strlen(_Input));
}

// _Recall counts commands from the newest, starting at 1. With output, command B, output, command
// A in the history, 2 skips both outputs and puts A in the input line.
void CConsole::RecallInputBuffer() {
  int seen = 0;
  for (int i = 0; i < _LineCount; ++i) {
    if (_Kinds[i] != LINE_COMMAND) continue;
    if (++seen == _Recall) {
      SetInput(_Lines[i]);
      return;
    }
  }
}

// "ab.cd" gives "ab" and returns "cd"; at the end it returns the closing zero, where a caller's
// loop can stop. The caller frees the part with delete[].
const char* CConsole::GetNextStringPart(const char* text, char** part) {
  size_t n = 0;
  while (text[n] != '\0' && text[n] != '.' && text[n] != '\r' && text[n] != '\n') ++n;
  *part = new char[n + 1];
  std::memcpy(*part, text, n);
  (*part)[n] = '\0';
  return text[n] == '\0' ? text + n : text + n + 1;
}

int CConsole::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  // Tested before the open flag, because a closed console must still answer this event.
  if (event->GetType() == _CVXEVT_TOGGLE_CONSOLE_) {
    _Open = !_Open;
    _Height = kShownHeight;
    return 0;
  }
  if (!_Open) {
    _Height = 0;  // a console closed by the key goes at the next event
    return 0;
  }
  if (event->GetType() != _CVXEVT_KEYUP_) return 0;
  const int key = static_cast<int>(static_cast<CVXInputEvent*>(event)->GetBlock()->key);
  switch (key) {
    case kKeyReturn:
      // Must run before the input is cleared, as it reads _Input.
      ParseInput();
      _Recall = 0;
      SetInput("");
      break;
    case kKeyBackspace:
      if (_InputLength > 0) _Input[--_InputLength] = '\0';
      break;
    case kKeyUp:
      if (_CommandCount > 0 && _Recall < _CommandCount) {
        ++_Recall;
        RecallInputBuffer();
      }
      break;
    case kKeyDown:
      // Stops at 1, the newest command.
      if (_Recall >= 2) {
        --_Recall;
        RecallInputBuffer();
      }
      break;
    default:
      if (_InputLength < kInputMax && Typeable(key)) {
        _Input[_InputLength++] = static_cast<char>(key);
        _Input[_InputLength] = '\0';
      }
      break;
  }
  return 3;
}

void CConsole::DrawBackGround() {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return;
  back->HalfIntensity(CRect(0, 0, back->GetWidth() / 2, kShownHeight));
}

void CConsole::DrawCursor(int x) {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return;
  CImage block(8, 8, 16);
  block.Fill16Bit(0xF81F);
  block.Draw(x, kShownHeight - 8, back);
}

int CConsole::Draw(CVXDrawType) {
  if (_Height != kShownHeight) return 0;
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return 0;
  DrawBackGround();
  CFont* font = ConsoleFont();
  if (font == nullptr) return 0;
  const int line = font->GetHeight();
  char text[kLineMax + 8];
  std::snprintf(text, sizeof text, "%%070%s", _Input);
  const int end = font->Print(text, 0, kShownHeight - line, back, 0xFFFF);
  for (int i = 0; i < _LineCount; ++i) {
    // With a font 14 high, the input line is at 286 and the newest history line at 272; the
    // twentieth, at 6, is the last drawn.
    const int y = kShownHeight - line * (i + 2);
    if (y <= 0) break;
    // A line's own line ends print as nothing.
    std::snprintf(text, sizeof text, "%s", _Lines[i]);
    for (char* c = text; *c; ++c)
      if (*c == '\n' || *c == '\r') *c = ' ';
    font->Print(text, 0, y, back, 0xFFFF);
  }
  ++_Blink;
  // Bit 2 of the counter shows the cursor for four frames and hides it for four.
  if (_Blink & 4) DrawCursor(end);
  return 0;
}

void CreateConsole() {
  if (gpConsole == nullptr) gpConsole = new CConsole;
}

void DeleteConsole() {
  delete gpConsole;
  gpConsole = nullptr;
}

bool ConsoleExists() { return gpConsole != nullptr; }

int ConsoleUpdate(CVXEvent* event) { return gpConsole ? gpConsole->Update(event) : 0; }

void ConsoleDraw() {
  if (gpConsole) gpConsole->Draw(DRAW_NORMAL);
}

void ConsoleEventFeedBack(const char* line) {
  // Passed as an argument, so a '%' in the line is not read as a format.
  if (gpConsole) gpConsole->EventFeedBack("%s", line);
}
