// Statements kept as read for the subsystems that cannot take them yet.
#include "savefiles/KeptStatements.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "country/CountryDB.h"
#include "script/Script.h"
#include "script/lexer.h"

namespace {

struct KeptStatement {
  uint32_t key;
  CLScript* value;  // held (count raised)
};

std::map<int64_t, std::vector<KeptStatement>>& Kept() {
  static std::map<int64_t, std::vector<KeptStatement>> kept;
  return kept;
}

bool IsKeyword(CVXTokenType type) { return type >= TOK_FIRST_KEYWORD && type <= TOK_LAST_KEYWORD; }

CLScript* Literal(const CToken& token) {
  if (IsKeyword(token.type)) return new CLIdentifier(token.type);
  // A number's own text (an identifier with its own word writes it as it stands).
  if (token.type == TOK_NUMBER) return new CLIdentifier(token.text);
  // A country's tag is written unquoted, as the blocks write tags.
  if (std::strlen(token.text) == 3 && CCountryDB::TagToID(token.text) != 0)
    return new CLIdentifier(token.text);
  return new CLString(token.text);
}

constexpr int kMaxDepth = 64;

// Drops the rest of a list whose "{" was read, its "}" included.
void SkipList(CLexer& lexer) {
  for (int depth = 1; depth > 0;) {
    CToken* next = lexer.peek();
    if (next->type == TOK_EOF) return;
    lexer.getTok();
    if (next->type == TOK_LBRACE) ++depth;
    if (next->type == TOK_RBRACE) --depth;
  }
}

// The rest of a list whose "{" was read, its "}" included; the end of the file ends it. Lists
// nested deeper than any block the game writes are dropped rather than followed down.
CLSList* ReadList(CLexer& lexer, int depth) {
  CLSList* list = new CLSList;
  if (depth > kMaxDepth) {
    SkipList(lexer);
    return list;
  }
  for (;;) {
    CToken* next = lexer.peek();
    if (next->type == TOK_EOF) return list;
    lexer.getTok();
    if (next->type == TOK_RBRACE) return list;
    const CToken first = *next;
    CLScript* node = nullptr;
    if (first.type == TOK_LBRACE) {
      node = ReadList(lexer, depth + 1);
    } else if (lexer.peek()->type == TOK_EQUALS) {
      lexer.getTok();
      if (lexer.peek()->type == TOK_EOF) {
        list->Append(Literal(first));
        return list;
      }
      lexer.getTok();
      const CToken value = lexer.GetToken();
      CLIdentifier* key =
          IsKeyword(first.type) ? new CLIdentifier(first.type) : new CLIdentifier(first.text);
      node =
          new CLSymbol(key, value.type == TOK_LBRACE ? ReadList(lexer, depth + 1) : Literal(value));
    } else {
      node = Literal(first);
    }
    list->Append(node);
  }
}

}  // namespace

CLScript* ReadKeptValue(CVXParser& parser) {
  const CToken& value = parser.GetValue();
  if (value.type == TOK_LBRACE) return ReadList(*parser.GetLexer(), 0);
  return Literal(value);
}

void KeepStatement(int64_t owner, CVXParser& parser) {
  const uint32_t key = parser.GetKey().type;
  CLScript* value = ReadKeptValue(parser);
  value->AddRef();
  Kept()[owner].push_back(KeptStatement{key, value});
}

void KeepValue(int64_t owner, uint32_t key, CLScript* value) {
  value->AddRef();
  Kept()[owner].push_back(KeptStatement{key, value});
}

void AppendKeptStatements(CLSList* list, int64_t owner, uint32_t key) {
  auto found = Kept().find(owner);
  if (found == Kept().end()) return;
  for (const KeptStatement& kept : found->second)
    if (kept.key == key)
      list->Append(new CLSymbol(static_cast<CVXTokenType>(key), kept.value->Copy()));
}

int CountKeptStatements(int64_t owner, uint32_t key) {
  auto found = Kept().find(owner);
  if (found == Kept().end()) return 0;
  int count = 0;
  for (const KeptStatement& kept : found->second)
    if (kept.key == key) ++count;
  return count;
}

bool HasKeptStatement(int64_t owner, uint32_t key) {
  auto found = Kept().find(owner);
  if (found == Kept().end()) return false;
  for (const KeptStatement& kept : found->second)
    if (kept.key == key) return true;
  return false;
}

void ClearKeptStatements(int64_t owner) {
  auto found = Kept().find(owner);
  if (found == Kept().end()) return;
  for (KeptStatement& kept : found->second) CLScript::Release(kept.value);
  Kept().erase(found);
}

void ClearKeptStatements() {
  for (auto& [owner, statements] : Kept())
    for (KeptStatement& kept : statements) CLScript::Release(kept.value);
  Kept().clear();
}
