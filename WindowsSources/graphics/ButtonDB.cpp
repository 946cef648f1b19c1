// The button names, the table of script-defined buttons read from its file, and the shadow.
#include "graphics/ButtonDB.h"

#include <strings.h>

#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/imagebase.h"
#include "script/Keywords.h"
#include "script/Parser.h"

const ButtonDef ButtonDefs[BUTTON_DEF_COUNT] = {
#define VX_BUTTON(name, id) {id, "BUTTON_" #name},
#include "graphics/ButtonDefs.def"
#undef VX_BUTTON
};

int FindButtonDef(const char* name) {
  if (name == nullptr) return -1;
  for (const ButtonDef& row : ButtonDefs)
    if (strcasecmp(row.name, name) == 0) return row.id;
  return -1;
}

int CButtonShadow::Draw(CVXDrawType) {
  CImage* dest = _pDest ? _pDest : pBackBuffer;
  if (IsHidden() || dest == nullptr || dest->GetBitsPerPixel() != 16) return 0;
  dest->HalfIntensity(CRect(_X, _Y, _X + _Width, _Y + _Height));
  return 0;
}

CVXButtonDB::CVXButtonDB(const char* fileName) {
  CVXParser parser(fileName, "r");
  try {
    ParseFields(parser);
  } catch (...) {
    // The program stops on a bad file; what was built is freed on the way out.
    DeleteButtons();
    throw;
  }
}

CVXButtonDB::~CVXButtonDB() { DeleteButtons(); }

void CVXButtonDB::Release(CVXInterfaceBaseBtn* button) {
  if (button == nullptr) return;
  if (gpInterface) gpInterface->RemoveButton(button);
  delete button;
}

void CVXButtonDB::DeleteButtons() {
  for (CVXInterfaceBaseBtn*& slot : _Buttons) {
    CVXInterfaceBaseBtn* button = slot;
    slot = nullptr;
    Release(button);
  }
}

int CVXButtonDB::ParseFields(CVXParser& parser) {
  for (int read = 0;; ++read) {
    CLexer* lexer = parser.GetLexer();
    // A table without a single button would leave the map screen without any: the file ends
    // before its first block.
    if (lexer == nullptr || lexer->peek()->type == TOK_EOF) {
      if (read == 0) parser.ParseError("Unexpected End Of File");
      return 0;
    }
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) parser.ParseError("Unexpected Right Curly");
    if (result == PARSE_MALFORMED) parser.ParseError("Malformed Statement");
    if (result == PARSE_END_OF_FILE) parser.ParseError("Unexpected End Of File");
    const CVXTokenType key = parser.GetKey().type;
    if (key != KW_GENERIC && key != KW_LIGHTED && key != KW_PRESS && key != KW_HOLD)
      parser.ParseError("Unexpected field");
    if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No Left Curly");
    CVXInterfaceBaseBtn* button;
    switch (key) {
      case KW_GENERIC: button = new CVXInterfaceGenericButton(this); break;
      case KW_LIGHTED: button = new CVXInterfaceLightedButton(this); break;
      case KW_HOLD: button = new CVXInterfaceHoldButton(this); break;
      default: button = new CVXInterfacePressButton(this); break;
    }
    try {
      button->ParseFields(parser);
    } catch (...) {
      Release(button);
      throw;
    }
    Store(button->GetNumber(), button);
  }
}

void CVXButtonDB::Store(int id, CVXInterfaceBaseBtn* button) {
  // The block reader refuses names outside the table; the guard keeps the slots safe anyway.
  if (id < 0 || id >= SLOTS) {
    Release(button);
    return;
  }
  CVXInterfaceBaseBtn* earlier = _Buttons[id];
  _Buttons[id] = button;
  // A later block of the same id replaces the earlier button, which the table owned.
  Release(earlier);
}

void CVXButtonDB::Forget(CVXInterfaceBaseBtn* button) {
  for (CVXInterfaceBaseBtn*& slot : _Buttons)
    if (slot == button) slot = nullptr;
}

CVXInterfaceBaseBtn* CVXButtonDB::GetButton(int id) const {
  return id >= 0 && id < SLOTS ? _Buttons[id] : nullptr;
}

void CVXButtonDB::Enable(int id) {
  if (CVXInterfaceBaseBtn* button = GetButton(id)) button->Enable();
}

void CVXButtonDB::Disable(int id) {
  if (CVXInterfaceBaseBtn* button = GetButton(id)) button->DisableButton();
}

void CVXButtonDB::Show(int id) {
  if (CVXInterfaceBaseBtn* button = GetButton(id)) {
    button->Show();
    button->Enable();
  }
}

void CVXButtonDB::Hide(int id) {
  if (CVXInterfaceBaseBtn* button = GetButton(id))
    button->MoveTo(CVXInterfaceBaseBtn::HIDDEN_POSITION, CVXInterfaceBaseBtn::HIDDEN_POSITION);
}

void CVXButtonDB::HideAll() {
  for (int id = 0; id < SLOTS; ++id) Hide(id);
}

void CVXButtonDB::Up(int id) {
  if (CVXInterfaceBaseBtn* button = GetButton(id)) button->Up();
}

void CVXButtonDB::SetData(int id, int value) {
  if (CVXInterfaceBaseBtn* button = GetButton(id)) button->SetData(value);
}
