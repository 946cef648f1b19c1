// The tutorial player: its construction, the script reader, the saved progress and the answers
// the buttons and the map view ask of it.
#include "mapview/Tutorial.h"

#include <strings.h>

#include <cstring>

#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "mapview/PlayerInfo.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"
#include "session/Game.h"

namespace {

// Builds the tutorial's script as a queue of steps and answers what other code asks about the
// tutorial's state. ParseTutorial turns each table row into an SPart and appends it to _Parts;
// steps are later taken from the head of that list. SetRemoved drops steps from the same end to
// resume a saved game, so it has to follow the parsing. The free functions at the end reach the
// player through CurrentTutorial and give a neutral answer when there is none.
constexpr const char* kDefaultScript = "db\\tutorial.csv";
constexpr const char* kOverlayPicture = "tutorial\\overlay_dark.bmp";
constexpr const char* kEnterPicture = "tutorial\\enter.bmp";
constexpr int kListFields = 19;
constexpr int kKeyEnter = 13;

// How the columns after the four common ones (name, flag, n, y) are laid out; ParseTutorial picks
// its reader by this.
enum EFields {
  MESSAGE,
  LIST_IGNORED,
  LIST_INTEGERS,
  LIST_BUTTONS,
  LIST_POINTS,
  LIST_PROVINCES,
  LIST_TAGS,
  NUMBER_TEXT,
  TEXT,
  RECT,
  FREE
};

// Expands the same list of kinds as _Tokens and ETutorialPart, so the three stay in step. A kind
// that is not listed, such as the -1 of an unknown name, counts as FREE.
EFields FieldsOf(int kind) {
  switch (kind) {
#define VX_TUTORIAL_PART(number, name, fields) \
  case number:                                 \
    return fields;
#include "mapview/TutorialParts.def"
#undef VX_TUTORIAL_PART
    default: return FREE;
  }
}

// The caller owns the array; for step texts, SPart's destructor releases it with delete[].
char* Copy(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void AddKeys(SPart& part, const char* base) {
  part.texts.AddTail(Copy(std::string(base) + "_NAME"));
  part.texts.AddTail(Copy(std::string(base) + "_DESC"));
}

// Starts from 0 so that a field parse_int leaves untouched reads as 0, which the list layouts take
// as empty.
int ReadInt(CExcelParse& file) {
  int value = 0;
  file.parse_int(&value);
  return value;
}

}  // namespace

// The entry with kind -1 ends FindPart's loop and must stay last.
const CVXTutorial::Token CVXTutorial::_Tokens[] = {
#define VX_TUTORIAL_PART(kind, name, fields) {kind, #name},
#include "mapview/TutorialParts.def"
#undef VX_TUTORIAL_PART
    {-1, ""},
};

SPart::~SPart() {
  for (auto it = texts.Head(); !it.IsNone(); it = it.Next()) delete[] it.Get();
  texts.RemoveAll();
}

// The list holds keys, not texts: the wording is looked up in TextStrings on each call.
const char* SPart::Text(int key) const {
  int i = 0;
  for (auto it = texts.Head(); !it.IsNone(); it = it.Next(), ++i)
    if (i == key) return TextStrings.GetString(it.Get());
  return "";
}

CVXTutorial::CVXTutorial() {
  _pOverlay = new CSprite(kOverlayPicture);
  _pOverlayPicture = new CSprite(kOverlayPicture);
  _pEnter = new CVXBtn(kEnterPicture, 0, static_cast<char>(kKeyEnter));
  _pEnter->SetLocalPalette(CPalette::FindPalette("tutorial.bmp"));
  _pEnter->SetRepeatNeedsHold(false);
}

CVXTutorial::~CVXTutorial() {
  while (!_Parts.IsEmpty()) {
    delete _Parts.Head().Get();
    _Parts.Remove(_Parts.Head());
  }
  delete _pCurrent;
  _pCurrent = nullptr;
  ClearHotSpots();
  RemoveArrows();
  RemoveMessages();
  delete _pOverlay;
  delete _pOverlayPicture;
  delete _pEnter;
  delete[] _BoxHeading;
  delete[] _BoxText;
}

int CVXTutorial::FindPart(const char* name) {
  if (name == nullptr || name[0] == '\0') return -1;
  for (const Token* token = _Tokens; token->kind != -1; ++token)
    if (strcasecmp(token->name, name) == 0) return token->kind;
  return -1;
}

int CVXTutorial::FindButton(const char* name) { return FindButtonDef(name); }

int CVXTutorial::ParseTutorial(const char* name) {
  CExcelParse file(name != nullptr && name[0] != '\0' ? name : kDefaultScript);
  const int rows = file.CountRows() - 1;
  file.skip_rows(1);
  char text[128];
  char tag[256];
  for (int row = 0; row < rows; ++row) {
    auto* part = new SPart;
    // Cleared first, so that a read that leaves the buffer untouched cannot repeat the previous
    // row's name.
    text[0] = '\0';
    file.parse_string(text, sizeof text);
    part->kind = FindPart(text);
    part->flag = ReadInt(file) != 0;
    part->n = ReadInt(file);
    part->y = ReadInt(file);
    bool list = false;
    switch (FieldsOf(part->kind)) {
      case MESSAGE:
        text[0] = '\0';
        file.parse_string(text, sizeof text);
        AddKeys(*part, text);
        part->rect[0] = ReadInt(file);
        part->rect[1] = ReadInt(file);
        // Discards the n read from the common column.
        part->n = -1;
        break;
      // Replaces the n of the common column, then falls through because the text key comes right
      // after the number.
      case NUMBER_TEXT: part->n = ReadInt(file); [[fallthrough]];
      case TEXT:
        text[0] = '\0';
        file.parse_string(text, sizeof text);
        AddKeys(*part, text);
        break;
      case RECT:
        for (int32_t& corner : part->rect) corner = ReadInt(file);
        break;
      case LIST_IGNORED:
        list = true;
        file.skip_entries(kListFields);
        break;
      case LIST_INTEGERS:
      case LIST_PROVINCES:
        list = true;
        for (int i = 0; i < kListFields; ++i)
          if (const int value = ReadInt(file); value != 0) part->values.AddTail(value);
        break;
      case LIST_TAGS:
        list = true;
        for (int i = 0; i < kListFields; ++i) {
          tag[0] = '\0';
          file.parse_string(tag, sizeof tag);
          if (const int id = CCountryDB::TagToID(tag); id != 0) part->values.AddTail(id);
        }
        break;
      case LIST_BUTTONS:
        list = true;
        for (int i = 0; i < kListFields; ++i) {
          text[0] = '\0';
          file.parse_string(text, sizeof text);
          if (const int id = FindButton(text); id != -1) part->values.AddTail(id);
        }
        break;
      case LIST_POINTS: {
        list = true;
        int read = 0;
        // Points take two fields each, so the 19 hold at most nine: after 18 fields the test 18 +
        // 2 <= 19 fails.
        while (read + 2 <= kListFields) {
          const int x = ReadInt(file), y = ReadInt(file);
          read += 2;
          // A zero in either coordinate ends the list.
          if (x == 0 || y == 0) break;
          part->values.AddTail(x);
          part->values.AddTail(y);
        }
        // Takes the rest of the row, whether the loop ended early or not: a zero in the second
        // pair leaves 19 - 4 = 15 fields to skip.
        file.skip_entries(kListFields - read);
        break;
      }
      case FREE: break;
    }
    // List layouts have used up all their fields by now. The shorter ones must move on to the next
    // row, unless the last field read already ended this one, when skipping would lose a whole
    // step.
    if (!list && !file.EndedRow()) file.skip_rows(1);
    _Parts.AddTail(part);
  }
  return 0;
}

// The step that was running when the game was saved is kept, to be started again: an n of 3
// deletes two steps and leaves the third at the head, and an n of 0 or 1 deletes nothing.
void CVXTutorial::SetRemoved(int n) {
  _StepsBegun = n;
  for (int i = 0; i < n - 1 && !_Parts.IsEmpty(); ++i) {
    delete _Parts.Head().Get();
    _Parts.Remove(_Parts.Head());
  }
}

const SPart* CVXTutorial::GetPart(int i) const {
  for (auto it = _Parts.Head(); !it.IsNone(); it = it.Next(), --i)
    if (i == 0) return it.Get();
  return nullptr;
}

bool CVXTutorial::CanWeDeclareWar(CVXCountryID target) {
  return CVXCountry::CanWeDeclareWar(target, false);
}

bool CVXTutorial::IsButtonDisabled(int id) const {
  for (auto it = _DisabledButtons.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() == id) return true;
  return false;
}

// The cast also gives null when gpPlayer is null or is not a CVXTutorial, so callers test the
// pointer and nothing else.
CVXTutorial* CurrentTutorial() {
  return CVXGame::IsTutorial() ? dynamic_cast<CVXTutorial*>(gpPlayer) : nullptr;
}

bool TutorialBlocksButton(int id) {
  const CVXTutorial* tutorial = CurrentTutorial();
  return tutorial != nullptr && tutorial->IsButtonDisabled(id);
}

void TutorialRecordPress(int id) {
  if (CVXTutorial* tutorial = CurrentTutorial()) tutorial->SetLastPressed(id);
}

bool TutorialScrollLocked() {
  const CVXTutorial* tutorial = CurrentTutorial();
  return tutorial != nullptr && tutorial->IsScrollLocked();
}

void TutorialCountScroll() {
  if (CVXTutorial* tutorial = CurrentTutorial()) tutorial->CountScroll();
}

bool TutorialPassiveAI() {
  const CVXTutorial* tutorial = CurrentTutorial();
  return tutorial != nullptr && tutorial->IsPassiveAI();
}
