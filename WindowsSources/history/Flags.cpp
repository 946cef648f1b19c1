// The event flags: reading, asking, setting and writing.
#include "history/Flags.h"

#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "script/Parser.h"
#include "script/lexer.h"

CFlag::CFlag(const char* name, int16_t value) : m_Value(value) {
  // A longer name is cut to the field: the flag is known by its first 255 characters.
  Kestrel::CopyText(m_Name, name);
}

// The table owns its flags, so they are freed with it.
CFlags::~CFlags() { DeleteAll(); }

// Overrides the table's own Add so that callers using the base class also keep one flag per name.
void CFlags::Add(const char* key, CFlag* flag) { Insert(key, flag); }

// Takes ownership of the flag in all cases: it is either stored or deleted. Callers must go on
// with the returned pointer, not the one passed in.
CFlag* CFlags::Insert(const char* key, CFlag* flag) {
  if (flag == nullptr || key == nullptr || key[0] == '\0') {
    delete flag;
    return nullptr;
  }
  CFlag* held = Get(key);
  // Get does not see additions made under a lock. Without this search, x = 1 and x = 5 in one
  // block would queue two flags; now the queued one takes the 5.
  if (held == nullptr && IsLocked()) {
    for (auto it = _Pending.Head(); !it.IsNone(); it = it.Next())
      if (Windows::stricmp(it.Get()->key, key) == 0) held = it.Get()->value;
  }
  if (held != nullptr) {
    held->m_Value = flag->m_Value;
    delete flag;
    return held;
  }
  // The call names the base class because the virtual Add leads back here and would recurse
  // without end.
  CTernary<CFlag*>::Add(key, flag);
  return flag;
}

CFlag* CFlags::NewFlag(const char* name, int16_t value) {
  CFlag* flag = new CFlag(name, value);
  // The key is the flag's own, possibly cut, name, so key and flag agree.
  return Insert(flag->m_Name, flag);
}

CFlag* CFlags::Find(const char* name, bool* existed) {
  char key[CFlag::NAME_SIZE];
  // Cut in the same way as a stored name, so that a name of 300 characters finds its flag again.
  Kestrel::CopyText(key, name);
  CFlag* flag = Get(key);
  *existed = flag != nullptr;
  // An empty name makes nothing and returns null, with existed false; callers must allow for that.
  if (flag == nullptr && key[0] != '\0') flag = NewFlag(key, 0);
  return flag;
}

// Unlike IsFlagSet and IsGreaterThan, this asks without creating the flag.
bool CFlags::DoesFlagExist(const char* name) {
  char key[CFlag::NAME_SIZE];
  Kestrel::CopyText(key, name);
  return Get(key) != nullptr;
}

bool CFlags::IsFlagSet(const char* name) {
  bool existed = false;
  CFlag* flag = Find(name, &existed);
  // existed is true only when a flag was found, so it also guards the pointer.
  return existed && flag->m_Value > 0;
}

bool CFlags::IsGreaterThan(const char* name, int16_t value) {
  bool existed = false;
  CFlag* flag = Find(name, &existed);
  return existed && flag->m_Value >= value;
}

void CFlags::SetFlag(const char* name, int16_t value) {
  bool existed = false;
  if (CFlag* flag = Find(name, &existed)) flag->m_Value = value;
}

void CFlags::IncFlag(const char* name, int16_t delta) {
  bool existed = false;
  // The sum is made unsigned and cut to 16 bits: 32767 plus 1 gives -32768.
  if (CFlag* flag = Find(name, &existed))
    flag->m_Value =
        static_cast<int16_t>(static_cast<uint16_t>(flag->m_Value) + static_cast<uint16_t>(delta));
}

// The flag stays in the table with the value 0 and is still written by GetScript.
void CFlags::ClearFlag(const char* name) { SetFlag(name, 0); }

int CFlags::ParseFields(CVXParser& parser) {
  // While the table is locked, new flags wait; the single way out of the loop unlocks it.
  Lock();
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) {
      // The end of the file ends the block as its brace would.
      Unlock();
      return result == PARSE_DONE ? 0 : result;
    }
    const CToken& value = parser.GetValue();
    int16_t number = 0;
    // Yes gives 1, no keeps 0, and a number is cut to 16 bits: 70000 becomes 4464.
    if (value.type == KW_YES)
      number = 1;
    else if (value.type != KW_NO)
      number = static_cast<int16_t>(ScriptAtoi(value.text));
    if (value.type == TOK_LBRACE) parser.SkipBlock();
    NewFlag(parser.GetKey().text, number);
  }
}

void CFlags::AppendScript(CLSList* list, const Node* node) {
  if (node == nullptr) return;
  AppendScript(list, node->lower);
  // Nodes inside a name carry no flag. Lower, own, equal, higher is the order that sorts the
  // names, with "ab" before "abc".
  if (node->value != nullptr && node->value->m_Name[0] != '\0')
    list->Append(
        new CLSymbol(new CLIdentifier(node->value->m_Name), new CLInteger(node->value->m_Value)));
  AppendScript(list, node->equal);
  AppendScript(list, node->higher);
}

CLScript* CFlags::GetScript() const {
  CLSList* list = new CLSList;
  AppendScript(list, _pRoot);
  return list;
}
