// The script tree's nodes and their writing.
#include "script/Script.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Debug.h"
#include "core/NodePool.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"

namespace {

char* CopyText(const char* text) {
  if (text == nullptr) text = "";
  size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

char gEmptyText[1] = {'\0'};
CVXID gNoID = NOID;

// A sign or fixed word of the writer's own (a literal), its length known.
template <size_t N>
int WriteFixed(CVXParser& parser, CVXTokenType kind, const char (&text)[N]) {
  return parser.Write(kind, text, N - 1);
}

// A number's text, as "%d" or "%u" writes it.
template <class Number>
int WriteNumber(CVXParser& parser, Number value) {
  char text[16];
  const size_t length =
      static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text);
  return parser.Write(TOK_NUMBER, text, length);
}

// The keyword's text, its length kept: a saved game writes millions of keywords.
int WriteKeyword(CVXParser& parser, CVXTokenType kind) {
  static uint16_t lengths[TOK_KIND_COUNT];
  const char* text = CLexer::GetString(static_cast<int>(kind));
  if (text == nullptr || kind >= TOK_KIND_COUNT) return parser.Write(kind, text);
  if (lengths[kind] == 0) lengths[kind] = static_cast<uint16_t>(strnlen(text, 0xFFFF));
  return parser.Write(kind, text, lengths[kind]);
}

// Every symbol of a keyword shares one node for its key, which lives as long as the program:
// its count starts far above anything a tree could take away, so it is never deleted.
CLIdentifier* KeywordNode(CVXTokenType kind) {
  static CLIdentifier* nodes[TOK_KIND_COUNT];
  if (kind >= TOK_KIND_COUNT) return new CLIdentifier(kind);
  CLIdentifier*& node = nodes[kind];
  if (node == nullptr) {
    node = new CLIdentifier(kind);
    for (int i = 0; i < (1 << 20); ++i) node->AddRef();
  }
  return node;
}

// The one kind inside the keywords' range that no keyword takes.
constexpr CVXTokenType kUnassignedKeyword = 618;

// A keyword, its blank, "=" and its blank, as a symbol of that key writes them: in one write.
// Made once the keyword table is known (till then each key is written apart).
struct KeyWithEquals {
  const char* text;
  size_t length;
};

bool KeyWithEqualsOf(CVXTokenType kind, KeyWithEquals* key) {
  if (kind < TOK_FIRST_KEYWORD || kind > TOK_LAST_KEYWORD) return false;
  struct Table {
    std::string texts;
    uint32_t start[TOK_LAST_KEYWORD + 1] = {};
    uint16_t length[TOK_LAST_KEYWORD + 1] = {};  // 0: none
    bool known = false;
    Table() {
      for (CVXTokenType k = TOK_FIRST_KEYWORD; k <= TOK_LAST_KEYWORD; ++k)
        if (k != kUnassignedKeyword && CLexer::GetString(static_cast<int>(k)) == nullptr) return;
      for (CVXTokenType k = TOK_FIRST_KEYWORD; k <= TOK_LAST_KEYWORD; ++k) {
        const char* word = CLexer::GetString(static_cast<int>(k));
        // A word of a token's whole length goes out apart, cut as the writer cuts it.
        if (word == nullptr || strnlen(word, CToken::TEXT_SIZE) + 3 > CToken::TEXT_SIZE - 1)
          continue;
        start[k] = static_cast<uint32_t>(texts.size());
        texts.append(word, strnlen(word, CToken::TEXT_SIZE - 1));
        texts.append(" = ");
        length[k] = static_cast<uint16_t>(texts.size() - start[k]);
      }
      known = true;
    }
  };
  static const Table table;
  if (!table.known || table.length[kind] == 0) return false;
  *key = {table.texts.data() + table.start[kind], table.length[kind]};
  return true;
}

// The text's length when the lexer reads it back as this one word, else 0.
size_t BareWordLength(const char* text) {
  size_t n = 0;
  for (; text[n] != '\0'; ++n) {
    switch (static_cast<unsigned char>(text[n])) {
      case ' ':
      case '\t':
      case '\n':
      case '\v':
      case '\f':
      case '\r':
      case '=':
      case '{':
      case '}':
      case '(':
      case ')':
      case ',':
      case ';':
      case '!':
      case '#':
      case '"':
      case DIRECTIVE_BYTE: return 0;
      default: break;
    }
  }
  return n < CToken::TEXT_SIZE ? n : 0;
}

// A word with its blank. A word that would not read back as itself (a name with blanks, quotes
// or braces, an empty one) goes out as a quoted string instead, which reads back as the same
// text and can never end early or start a statement of its own.
int WriteWord(CVXParser& parser, const char* word) {
  if (word == nullptr) word = "";
  const size_t length = BareWordLength(word);
  if (length == 0) return parser.WriteQuoted(word);
  return parser.Write(TOK_NULL, word, length);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The nodes come from the kept node slabs: a saved game makes and frees millions of them.

void* CLScript::operator new(size_t size) { return NodePool::Take(size); }

void CLScript::operator delete(void* node, size_t size) { NodePool::Give(node, size); }

// ---------------------------------------------------------------------------------------------
// CLScript: the answers of a node that is nothing in particular.

void CLScript::Release(CLScript* node) {
  if (node == nullptr) return;
  if (--node->_nRef < 1) delete node;
}

int CLScript::WriteAndRelease(CLScript* node, CVXParser& parser, int depth) {
  if (node == nullptr) return 0;
  // A node held elsewhere as well stays whole.
  const int result =
      node->_nRef > 1 ? node->Write(parser, depth) : node->WriteFreeing(parser, depth);
  Release(node);
  return result;
}

uint32_t CLScript::GetTag() { return 0; }
int32_t CLScript::GetInteger() { return 0; }
float CLScript::GetFloat() { return 0.0f; }
bool CLScript::GetBool() { return false; }
char* CLScript::GetString() { return gEmptyText; }
CLList* CLScript::GetList() { return nullptr; }
CLSList* CLScript::GetSList() { return nullptr; }
CLScript* CLScript::GetQuote() { return nullptr; }
CLIdentifier* CLScript::GetIdentifier() { return nullptr; }
char* CLScript::GetName() {
  CLIdentifier* identifier = GetIdentifier();
  return identifier ? identifier->GetName() : nullptr;
}
CVXID& CLScript::GetID() {
  gNoID = NOID;  // callers may have written through the reference
  return gNoID;
}
CLObject* CLScript::GetObjectA() { return nullptr; }
void* CLScript::GetBPtr() { return nullptr; }
CLScript* CLScript::GetValue() { return this; }
CLScript* CLScript::SetValue(CLScript*) { return nullptr; }
bool CLScript::Set(CLScript*) { return false; }
bool CLScript::IsBuiltIn() { return false; }
bool CLScript::IsLiteral() { return false; }
bool CLScript::IsSymbol() { return false; }
bool CLScript::IsStatement() { return false; }
bool CLScript::IsDeclaration() { return false; }
bool CLScript::IsInterrupted() { return false; }
CLLiteral* CLScript::GetLiteral() { return nullptr; }
CLSymbol* CLScript::GetSymbol() { return nullptr; }
CLStatement* CLScript::GetStatement() { return nullptr; }
CLScript* CLScript::GetDeclaration() { return nullptr; }
CLSymbol* CLScript::LookupSymbol(char*) { return nullptr; }
int CLScript::Write(CVXParser&, int) { return 0; }
CLScript* CLScript::Copy() { return new CLScript(_Kind); }
CLScript* CLScript::Eval(CLObject*) { return this; }
CLScript* CLScript::Execute(CLObject* object) { return Eval(object); }

// ---------------------------------------------------------------------------------------------
// Values

bool CLInteger::Set(CLScript* other) {
  _Value = other->GetInteger();
  return true;
}

// The values write their text straight, without a token to carry it: a saved game writes
// millions of them.
int CLInteger::Write(CVXParser& parser, int) {
  return WriteNumber(parser, static_cast<int>(_Value));
}

bool CLFloat::Set(CLScript* other) {
  _Value = other->GetFloat();
  return true;
}

int CLFloat::Write(CVXParser& parser, int) {
  char text[CToken::TEXT_SIZE];
  const size_t length = FormatFraction(_Value, text, sizeof text);
  return parser.Write(TOK_FLOAT, text, length);
}

bool CLBool::Set(CLScript* other) {
  _Value = other->GetBool() ? 1 : 0;
  return true;
}

int CLBool::Write(CVXParser& parser, int) {
  return _Value != 0 ? parser.Write(TOK_BOOL, "yes", 3) : parser.Write(TOK_BOOL, "no", 2);
}

CLString::CLString(const char* text) : CLLiteral(LS_STRING), _pText(CopyText(text)) {}

CLString::~CLString() { delete[] _pText; }

bool CLString::Set(CLScript* other) {
  SetString(other->GetString());
  return true;
}

void CLString::SetString(const char* text) {
  char* copy = CopyText(text);
  delete[] _pText;
  _pText = copy;
}

int CLString::Write(CVXParser& parser, int) { return parser.WriteQuoted(_pText); }

char* CLBString::GetString() { return *_ppText ? *_ppText : gEmptyText; }

bool CLBString::Set(CLScript* other) {
  SetString(other->GetString());
  return true;
}

void CLBString::SetString(const char* text) {
  char* copy = CopyText(text);
  delete[] * _ppText;
  *_ppText = copy;
}

bool CLBString2::Set(CLScript* other) {
  SetString(other->GetString());
  return true;
}

void CLBString2::SetString(const char* text) {
  if (_Size > 0) std::snprintf(_pBuffer, static_cast<size_t>(_Size), "%s", text ? text : "");
}

// ---------------------------------------------------------------------------------------------
// Identifiers and ids

CLIdentifier::CLIdentifier(const char* word)
    : CLLiteral(LS_IDENTIFIER), _Token(0), _pWord(CopyText(word)) {}

CLIdentifier::~CLIdentifier() { delete[] _pWord; }

int CLIdentifier::Write(CVXParser& parser, int) {
  if (_Token != 0) return WriteKeyword(parser, _Token);
  return WriteWord(parser, _pWord);
}

CLScript* CLIdentifier::Copy() {
  if (_Token != 0) return new CLIdentifier(_Token);
  return new CLIdentifier(_pWord ? _pWord : "");
}

bool CLID::Set(CLScript* other) {
  _ID = other->GetID();
  return true;
}

int CLID::Write(CVXParser& parser, int) {
  if (_ID.type == 3) {
    if (gScriptLinks.IDToTag == nullptr)
      _AssertRelease("No country table to write country %u", _ID.number);
    return WriteWord(parser, gScriptLinks.IDToTag(static_cast<int>(_ID.number)));
  }
  WriteFixed(parser, TOK_LBRACE, "{");
  WriteFixed(parser, KW_TYPE, "type");
  WriteFixed(parser, TOK_EQUALS, "=");
  WriteNumber(parser, static_cast<unsigned>(_ID.type));
  WriteFixed(parser, KW_ID, "id");
  WriteFixed(parser, TOK_EQUALS, "=");
  int result = WriteNumber(parser, static_cast<int32_t>(_ID.number));
  int closing = WriteFixed(parser, TOK_RBRACE, "}");
  return result ? result : closing;
}

int CLTimeID::Write(CVXParser& parser, int depth) {
  CLScript* date = _Date.GetScript();
  date->AddRef();
  int result = 0;
  if (CLSList* fields = date->GetSList())
    for (auto it = fields->Head(); result == 0 && !it.IsNone(); it = it.Next())
      result = (*it)->Write(parser, depth);
  CLScript::Release(date);
  if (result) return result;
  if (int closing = WriteFixed(parser, TOK_RBRACE, "}")) return closing;
  return WriteNumber(parser, static_cast<unsigned>(_Number));
}

bool CLBID::Set(CLScript* other) {
  *_pID = other->GetID();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lists

CLSList::~CLSList() {
  for (Iterator it = Head(); !it.IsNone(); it = it.Next()) Release(*it);
}

int CLSList::Append(CLScript* node) {
  int before = _Count;
  if (node) node->AddRef();
  AddTail(node);
  return before;
}

// The first cell holding the node that is not marked as removed already.
static CList<CLScript*>::Iterator FindLive(const CLSList& list, CLScript* node) {
  CList<CLScript*>::Iterator it = list.Find(node);
  while (!it.IsNone() && it.IsRemoved()) it = list.FindNext(it.Next(), node);
  return it;
}

void CLSList::Delete(CLScript* node) {
  Iterator it = FindLive(*this, node);
  if (!it.IsNone()) Remove(it);
}

bool CLSList::Remove(Iterator it) {
  if (it.IsNone()) return false;
  CLScript* node = *it;
  const bool marking = IsLocked();
  if (!CList<CLScript*>::Remove(it)) return false;
  if (!marking) Release(node);
  return true;
}

bool CLSList::Contains(CLScript* node) const { return CList<CLScript*>::Contains(node); }

void CLSList::ForEach(CLSList* statements) {
  for (Iterator it = Head(); !it.IsNone(); it = it.Next()) {
    CLObject* object = *it ? (*it)->GetObjectA() : nullptr;
    for (Iterator st = statements->Head(); !st.IsNone(); st = st.Next())
      if (*st) (*st)->Execute(object);
  }
}

void CLSList::Merge(CLScript* node) {
  if (node == nullptr) return;
  if (node->GetKind() != LS_LIST || node->GetSList() == nullptr) {
    Append(node);
    return;
  }
  node->AddRef();
  if (node->IsBuiltIn()) return;
  CLSList* other = node->GetSList();
  // A cell deleted while the other list is locked gives up its node instead of moving.
  for (Iterator it = other->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved())
      Release(*it);
    else
      AddTail(*it);
  }
  other->CList<CLScript*>::RemoveAll();
  Release(node);
}

int CLSList::Write(CVXParser& parser, int depth) { return WriteCells<false>(parser, depth); }

int CLSList::WriteFreeing(CVXParser& parser, int depth) { return WriteCells<true>(parser, depth); }

// Freeing, each cell leaves the list before its node is written and let go; a write that fails
// leaves the cells after it to the destructor. The next cell and its node are fetched while one
// is written: the cells and nodes of a large tree lie apart in memory.
template <bool kFreeing>
int CLSList::WriteCells(CVXParser& parser, int depth) {
  int result = WriteFixed(parser, TOK_LBRACE, "{");
  if (result) return result;
  CLScript* first = Head().IsNone() ? nullptr : *Head();
  const bool block = depth < 3 && _Count > 3 && first != nullptr && !first->IsLiteral();
  // A line break and its indent, four blanks a level, in one write (a block is at most at
  // depth 2).
  static constexpr char kBreak[] = "\n            ";
  static_assert(sizeof kBreak == 1 + 4 * 3 + 1);
  auto breakLine = [&]() -> int {
    return parser.Write(TOK_NEWLINE, kBreak, 1 + 4 * static_cast<size_t>(depth + 1));
  };
  if (block && (result = breakLine())) return result;
  if constexpr (kFreeing) {
    while (Node* cell = _pHead) {
      CLScript* node = cell->value;
      Iterator(cell).PrefetchNext(sizeof(CLSymbol));
      _pHead = cell->next;
      if (_pHead)
        _pHead->previous = nullptr;
      else
        _pTail = nullptr;
      --_Count;
      delete cell;
      if (node && (result = WriteAndRelease(node, parser, depth + 1))) return result;
      if (block && (result = breakLine())) return result;
    }
  } else {
    for (Iterator it = Head(); !it.IsNone(); it = it.Next()) {
      it.PrefetchNext(sizeof(CLSymbol));
      if (*it && (result = (*it)->Write(parser, depth + 1))) return result;
      if (block && (result = breakLine())) return result;
    }
  }
  return WriteFixed(parser, TOK_RBRACE, "}");
}

CLScript* CLSList::Copy() {
  CLSList* copy = new CLSList;
  for (Iterator it = Head(); !it.IsNone(); it = it.Next()) copy->Append(*it);
  return copy;
}

int CLStatementList::Append(CLScript* node) {
  int before = _Count;
  if (node == nullptr) return before;
  if (node->IsStatement()) return CLSList::Append(node);
  if (CLSList* list = node->GetSList()) {
    node->AddRef();
    for (Iterator it = list->Head(); !it.IsNone(); it = it.Next()) Append(*it);
    Release(node);
    return before;
  }
  if (node->IsLiteral() || node->IsDeclaration()) return CLSList::Append(node);
  return before;
}

void CLStatementList::Delete(CLScript* node) {
  // The cell goes without letting go of its node: the reference that the removal will give back
  // is taken first.
  Iterator it = FindLive(*this, node);
  if (it.IsNone()) return;
  if (node) node->AddRef();
  Remove(it);
}

bool CLStatementList::Contains(CLScript* node) const { return CLSList::Contains(node); }

// ---------------------------------------------------------------------------------------------
// Symbols and statements

CLSymbol::CLSymbol(CLIdentifier* key, CLScript* value)
    : CLScript(LS_SYMBOL), _pKey(key), _pValue(value) {
  if (_pKey) _pKey->AddRef();
  if (_pValue) _pValue->AddRef();
}

CLSymbol::CLSymbol(CVXTokenType key, CLScript* value) : CLSymbol(KeywordNode(key), value) {
  _KeyKeyword = key;
}

CLSymbol::~CLSymbol() {
  Release(_pKey);
  Release(_pValue);
}

uint32_t CLSymbol::GetTag() { return _pKey ? _pKey->GetTag() : 0; }

char* CLSymbol::GetName() { return _pKey ? _pKey->GetName() : nullptr; }

CLScript* CLSymbol::SetValue(CLScript* value) {
  if (_pValue && value && _pValue->Set(value)) return _pValue;
  if (value) value->AddRef();
  Release(_pValue);
  _pValue = value;
  return _pValue;
}

int CLSymbol::WriteKey(CVXParser& parser, int depth) {
  if (KeyWithEquals key{}; KeyWithEqualsOf(_KeyKeyword, &key))
    return parser.Write(TOK_BLANK, key.text, key.length);
  if (_pKey)
    if (int result = _pKey->Write(parser, depth)) return result;
  return WriteFixed(parser, TOK_EQUALS, "=");
}

int CLSymbol::Write(CVXParser& parser, int depth) {
  if (int result = WriteKey(parser, depth)) return result;
  return _pValue ? _pValue->Write(parser, depth) : 0;
}

int CLSymbol::WriteFreeing(CVXParser& parser, int depth) {
  if (int result = WriteKey(parser, depth)) return result;
  CLScript* value = _pValue;
  _pValue = nullptr;
  return WriteAndRelease(value, parser, depth);
}

CLScript* CLSymbol::Copy() {
  CLIdentifier* key = _pKey ? static_cast<CLIdentifier*>(_pKey->Copy()) : nullptr;
  return new CLSymbol(key, _pValue ? _pValue->Copy() : nullptr);
}

CLScript* CLSymbol::Eval(CLObject* object) {
  if (_pValue == nullptr) return this;
  CLScript* result = _pValue->Eval(object);
  return _pValue->GetKind() == LS_EVALUATED ? result : this;
}

CLBinaryOperation::CLBinaryOperation(CLScript* left, CLScript* right)
    : _pLeft(left), _pRight(right) {
  if (_pLeft) _pLeft->AddRef();
  if (_pRight) _pRight->AddRef();
}

CLBinaryOperation::~CLBinaryOperation() {
  Release(_pLeft);
  Release(_pRight);
}

int CLAssignment::Write(CVXParser& parser, int depth) {
  if (_pLeft)
    if (int result = _pLeft->Write(parser, depth)) return result;
  if (int result = WriteFixed(parser, TOK_EQUALS, "=")) return result;
  return _pRight ? _pRight->Write(parser, depth) : 0;
}
