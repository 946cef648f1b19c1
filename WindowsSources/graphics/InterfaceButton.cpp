// Script-defined interface buttons: reading a button block, the press action, enabling under
// the tutorial, drawing with the shadow, the lighted shades and the hold repetition.
#include "graphics/InterfaceButton.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "core/NotBuilt.h"
#include "graphics/ButtonDB.h"
#include "graphics/ButtonHandler.h"
#include "graphics/DisplayList.h"
#include "graphics/ImageNode.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/Tutorial.h"
#include "script/Keywords.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr const char* kGenericFont = "gfx\\fonts\\eurostilecond14.bmp";

// A picture the button table names that did not load is said with the table's line: the dummy
// picture stands in for it, as for any picture.
void SayIfMissing(CVXParser& parser, unsigned line, const CSprite& sprite, const char* value) {
  if (std::strcmp(sprite.GetFileName(), CImageNode::kDummyName) != 0) return;
  const CLexer* lexer = parser.GetLexer();
  gLog.error("%s line %u: the button picture \"%s\" is missing; \"%s\" stands in",
             lexer ? lexer->GetFileName() : "", line + 1, value, CImageNode::kDummyName);
}

struct Shortcut {
  const char* name;
  int key;
};
// Key names of the script and their game key codes.
constexpr Shortcut kShortcuts[] = {
    {"enter", 13}, {"esc", 14}, {"del", 7},  {"f1", 255}, {"f2", 354}, {"f3", 353},  {"f4", 352},
    {"f5", 351},   {"f6", 350}, {"f7", 349}, {"f8", 348}, {"f9", 347}, {"f10", 346},
};

// A name that is not a button: the block or list cannot be used.
[[noreturn]] void UnknownButton(CVXParser& parser, const char* name) {
  char reason[320];
  std::snprintf(reason, sizeof reason, "Unknown Button %.256s", name);
  parser.ParseError(reason);
}

}  // namespace

CVXInterfaceBaseBtn::CVXInterfaceBaseBtn(CVXButtonDB* table) : _pTable(table) {
  _RepeatNeedsHold = false;
  MoveTo(HIDDEN_POSITION, HIDDEN_POSITION);
  if (gpInterface)
    gpInterface->AddButton(this);
  else
    ReportNotBuilt("the interface manager's button list (gpInterface)");
}

// The button list is left by whoever deletes the button: the table takes its buttons out before
// it deletes them, and the interface manager's list deletes the buttons it still holds at its
// end, while it walks itself, where a removal from inside would break its walk.
CVXInterfaceBaseBtn::~CVXInterfaceBaseBtn() {
  if (_pTable) _pTable->Forget(this);
  if (gpDisplayList) gpDisplayList->RemoveThis(this);
}

int CVXInterfaceBaseBtn::GetButtonID(const char* name) { return FindButtonDef(name); }

int CVXInterfaceBaseBtn::GetShortcut(const char* value) {
  if (value == nullptr) return 0;
  for (const Shortcut& shortcut : kShortcuts)
    if (strcasecmp(shortcut.name, value) == 0) return shortcut.key;
  return static_cast<unsigned char>(value[0]);
}

int CVXInterfaceBaseBtn::ParseFields(CVXParser& parser) {
  for (;;) {
    // The statement's own line: once it is read, the reader already looks at the next one.
    const unsigned line = parser.GetLexer() ? parser.GetLexer()->GetLine() : 0;
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      parser.SkipBlock();  // takes the "}"
      return 0;
    }
    if (result == PARSE_END_OF_FILE) parser.ParseError("Unterminated Block");
    if (result == PARSE_MALFORMED) parser.ParseError("Malformed Statement");
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    // Only the up list is a block; a block anywhere else is no value.
    if (key == KW_UP) {
      if (value.type != TOK_LBRACE) parser.ParseError("No Left Curly");
    } else if (value.type == TOK_LBRACE || value.type == TOK_RBRACE) {
      if (key == KW_ID || key == KW_BACKGROUND || key == KW_BITMAP || key == KW_SHORTCUT ||
          key == KW_UPPER || key == KW_LOWER || key == KW_SHADOW)
        parser.ParseError("Illegal Argument");
    }
    switch (key) {
      case KW_ID: {
        const int id = GetButtonID(value.text);
        if (id < 0) UnknownButton(parser, value.text);
        SetNumber(id);
        break;
      }
      case KW_BACKGROUND:
        LoadBackground(value.text);
        SayIfMissing(parser, line, *this, value.text);
        break;
      case KW_BITMAP:
        LoadBitmap(value.text);
        if (!IsGeneric()) SayIfMissing(parser, line, _Icon, value.text);
        break;
      case KW_SHORTCUT: SetHotKey(GetShortcut(value.text)); break;
      case KW_UPPER:
      case KW_LOWER: {
        char* text = key == KW_UPPER ? _UpperText : _LowerText;
        const char* found = value.text[0] ? TextStrings.GetString(value.text) : "";
        std::snprintf(text, TEXT_SIZE, "%s", found);
        break;
      }
      case KW_UP: ParseUpList(parser); break;
      case KW_SHADOW:
        if (value.type == KW_YES)
          _Shadow = true;
        else if (value.type != KW_NO)
          parser.ParseError("Illegal Argument");
        break;
      default: parser.ParseError("InterfaceButton : Unexpected Field");
    }
  }
}

int CVXInterfaceBaseBtn::ParseUpList(CVXParser& parser) {
  CLexer* lexer = parser.GetLexer();
  for (;;) {
    if (lexer == nullptr || lexer->peek()->type == TOK_EOF) parser.ParseError("Unterminated Block");
    lexer->getTok();
    const CToken& token = lexer->GetToken();
    if (token.type == TOK_RBRACE) return 0;
    if (token.type == TOK_COMMA) continue;
    if (token.type == TOK_LBRACE || token.type == TOK_EQUALS) parser.ParseError("Illegal Argument");
    const int id = GetButtonID(token.text);
    if (id < 0) UnknownButton(parser, token.text);
    _UpList.AddTail(id);
  }
}

void CVXInterfaceBaseBtn::LoadBackground(const char* file) {
  char path[320];
  std::snprintf(path, sizeof path, "gfx\\interface\\button area\\%.256s", file);
  SetBitmap(path);
  SetTotalFrames(4);
  if (GetImage()) GetImage()->SetColorKeyed(true);
}

void CVXInterfaceBaseBtn::LoadBitmap(const char* value) {
  if (!IsGeneric()) {
    char path[320];
    std::snprintf(path, sizeof path, "gfx\\interface\\button area\\%.256s", value);
    _Icon.SetBitmap(path);
    return;
  }
  Individualize();
  CFont* font = gpFontDB ? gpFontDB->GetFont(kGenericFont) : nullptr;
  if (font == nullptr) ReportNotBuilt("the button font (eurostilecond14)");
  DrawButton(TextStrings.GetString(value), font, TrueToHigh(0, 0, 0));
}

void CVXInterfaceBaseBtn::SetTexts(const char* upper, const char* lower) {
  std::snprintf(_UpperText, sizeof _UpperText, "%s", upper ? upper : "");
  std::snprintf(_LowerText, sizeof _LowerText, "%s", lower ? lower : "");
}

void CVXInterfaceBaseBtn::Show() { MoveTo(_ShowPos.x, _ShowPos.y); }

void CVXInterfaceBaseBtn::MoveTo(int x, int y) {
  _Icon.MoveTo(x, y);
  CVXGenericButton::MoveTo(x, y);
}

void CVXInterfaceBaseBtn::OnDown() {
  const int id = GetNumber();
  if (_pHandler) _pHandler->HandleButtonPressed(id);
  TutorialRecordPress(id);
  if (_UpList.IsEmpty()) {
    Up();
    return;
  }
  // The buttons that name each other form a group of which one stays down.
  for (auto it = _UpList.Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && _pTable) _pTable->Up(*it);
  Down();
}

void CVXInterfaceBaseBtn::DisableButton() {
  if (_RepeatNeedsHold) Up();
  Disable();
}

void CVXInterfaceBaseBtn::Enable() {
  if (TutorialBlocksButton(GetNumber())) {
    DisableButton();
    return;
  }
  CVXGenericButton::Enable();
}

int CVXInterfaceBaseBtn::Draw(CVXDrawType type) {
  CVXGenericButton::Draw(type);
  if (IsDisabled() && _Shadow && _pTable) {
    CButtonShadow* shadow = _pTable->GetShadow();
    shadow->SetDestinationImage(GetDestinationImage());
    shadow->SetSize(GetWidth(), GetHeight());
    shadow->MoveTo(GetX() - _OriginX + _OffsetX, GetY() - _OriginY + _OffsetY);
    shadow->Draw(type);
  }
  return 0;
}

CVXInterfaceLightedButton::CVXInterfaceLightedButton(CVXButtonDB* table)
    : CVXInterfaceBaseBtn(table) {
  SetTotalFrames(1);
}

void CVXInterfaceLightedButton::LoadBackground(const char* file) {
  char path[320];
  std::snprintf(path, sizeof path, "gfx\\interface\\piw\\buildings\\%.256s", file);
  SetBitmap(path);
  SetTotalFrames(4);
  if (GetImage()) GetImage()->SetColorKeyed(true);
}

int CVXInterfaceHoldButton::Update(CVXEvent* event) {
  const int result = CVXBtn::Update(event);
  if (event == nullptr || event->GetType() != _CVXEVT_TIMER_TICK_LOOP_) return result;
  if (!isDown()) {
    _HoldCounter = 0;
  } else if (IsDisabled()) {
    Up();
  } else if (!CInput::LeftButtonHold()) {
    // Let go away from the button, where it hears no release: it stops instead of repeating on.
    Up();
    _HoldCounter = 0;
  } else {
    ++_HoldCounter;
    // Nothing for six ticks, then once per tick, twice from the 14th, three times from the 21st.
    for (int n = _HoldCounter / 7; n > 0 && _pHandler; --n)
      _pHandler->HandleButtonPressed(GetNumber());
  }
  return result;
}
