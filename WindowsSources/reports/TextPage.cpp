// The report's text page: its list of lines, paging keys and its saved form.
#include "reports/TextPage.h"

#include <string>

#include "graphics/NewListBox.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/EventClasses.h"
#include "session/event.h"

namespace {

// Keeps the page's lines in a list box that exists only once Show has run, and turns them into
// script statements and back. Show must come before any text is added or parsed, since the adding
// methods drop text while there is no list. Saving walks the list's string entries; loading sends
// each saved name through AddString, so a line may wrap again.
constexpr int kPageUp = 260;
constexpr int kPageDown = 261;
constexpr int kPageLines = 30;

// Walks the list from its head, so the cost grows with the index. Gives null for a negative index,
// one past the end, or an entry that is not a string.
CNewListBoxString* LineAt(CNewListBox* list, int index) {
  if (list == nullptr || index < 0) return nullptr;
  int i = 0;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next(), ++i)
    if (i == index) return dynamic_cast<CNewListBoxString*>(*it);
  return nullptr;
}

}  // namespace

CVXTextPage::CVXTextPage(const char* title) : CVXPage(title) {}

CVXTextPage::~CVXTextPage() { delete _pList; }

void CVXTextPage::Show() {
  delete _pList;
  _pList = new CNewListBox(944, 540, LISTBOX_DARK, 0);
}

int CVXTextPage::Draw(CVXDrawType type) {
  CVXPage::Draw(type);
  if (_pList == nullptr) return 0;
  _pList->MoveTo(GetStartX(), GetStartY());
  _pList->Draw(type);
  return 0;
}

int CVXTextPage::Update(CVXEvent* event) {
  if (_pList == nullptr) return 0;
  if (event->GetType() == _CVXEVT_KEYUP_) {
    const int key = static_cast<int>(static_cast<CVXInputEvent*>(event)->GetBlock()->key);
    // A page is 30 single scroll steps, and the key is consumed here: the list does not see it.
    if (key == kPageUp || key == kPageDown) {
      for (int i = 0; i < kPageLines; ++i)
        key == kPageUp ? _pList->ScrollUp() : _pList->ScrollDown();
      return 3;
    }
  }
  return _pList->Update(event);
}

void CVXTextPage::AddString(const char* text) {
  if (_pList != nullptr) _pList->AddText(text, _pList->_TextColour);
}

void CVXTextPage::AddLine(const char* text) {
  if (_pList != nullptr) _pList->AddString(text, 0, true, NOID);
}

int CVXTextPage::GetLineCount() const { return _pList ? _pList->GetSize() : 0; }

const char* CVXTextPage::GetLine(int index) const {
  CNewListBoxString* line = LineAt(_pList, index);
  return line ? line->GetFullText() : nullptr;
}

// The caller receives a new list, empty when the page has none.
CLScript* CVXTextPage::GetScript() {
  auto* list = new CLSList;
  if (_pList == nullptr) return list;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    auto* line = dynamic_cast<CNewListBoxString*>(*it);
    if (line == nullptr) continue;
    // The saved text holds no double quote: the page keeps the apostrophe from now on.
    for (char& c : line->_Full)
      if (c == '"') c = '\'';
    for (char& c : line->_Shown)
      if (c == '"') c = '\'';
    list->Append(new CLSymbol(KW_NAME, new CLString(line->_Full.c_str())));
  }
  return list;
}

int CVXTextPage::ParseFields(CVXParser& parser) {
  for (;;) {
    // Any result but a statement ends the read and goes back to the caller unchanged, the normal
    // end of the block included.
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    if (parser.GetKey().type != KW_NAME) parser.ParseError("unknown lhs in eyr history");
    if (parser.GetValue().type == TOK_LBRACE) {
      // A block where a line belongs: dropped whole, so the read stays in step.
      if (parser.SkipBlock() != PARSE_DONE) return PARSE_END_OF_FILE;
      continue;
    }
    AddString(parser.GetValue().text);
  }
}
