#pragma once
// Reads script text back into a generic script tree, so a written block can be written again
// and compared byte for byte. Keywords become keyword identifiers (yes/no and months included),
// numbers integers or floats, strings strings.
#include <cstring>

#include "core/Text.h"
#include "script/Parser.h"
#include "script/Script.h"

inline CLScript* TreeLiteral(const CToken& token);

// The rest of a list whose "{" was read, its "}" included.
inline CLSList* ReadTreeList(CLexer& lexer) {
  CLSList* list = new CLSList;
  for (;;) {
    CToken* next = lexer.peek();
    if (next->type == TOK_EOF) return list;
    lexer.getTok();
    if (next->type == TOK_RBRACE) return list;
    CToken first = *next;
    CLScript* node = nullptr;
    if (first.type == TOK_LBRACE) {
      node = ReadTreeList(lexer);
    } else if (lexer.peek()->type == TOK_EQUALS) {
      lexer.getTok();
      lexer.getTok();
      CToken value = lexer.GetToken();
      CLIdentifier* key = first.type >= TOK_FIRST_KEYWORD && first.type <= TOK_LAST_KEYWORD
                              ? new CLIdentifier(first.type)
                              : new CLIdentifier(first.text);
      node = new CLSymbol(key, value.type == TOK_LBRACE ? ReadTreeList(lexer) : TreeLiteral(value));
    } else {
      node = TreeLiteral(first);
    }
    list->Append(node);
  }
}

inline CLScript* TreeLiteral(const CToken& token) {
  if (token.type >= TOK_FIRST_KEYWORD && token.type <= TOK_LAST_KEYWORD)
    return new CLIdentifier(token.type);
  if (token.type == TOK_NUMBER) {
    if (std::strchr(token.text, '.')) return new CLFloat(qln_atof(token.text));
    return new CLInteger(ScriptAtoi(token.text));
  }
  return new CLString(token.text);
}

// The block value of the parser's last statement ("{" was read).
inline CLSList* ReadTreeBlock(CVXParser& parser) { return ReadTreeList(*parser.GetLexer()); }

// Writes the node at the depth into a temporary file and returns the bytes.
inline std::string WrittenBytes(CLScript* node, int depth = 0) {
  std::FILE* stream = std::tmpfile();
  std::string bytes;
  {
    CVXParser parser(new CLexer(stream, "tree"));
    node->Write(parser, depth);
    std::fflush(stream);
    bytes.resize(static_cast<size_t>(std::ftell(stream)));
    std::rewind(stream);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
  }
  return bytes;
}

// Holds a root so the tree is freed at the end of the scope.
struct TreeHolder {
  explicit TreeHolder(CLScript* node) : root(node) {
    if (root) root->AddRef();
  }
  ~TreeHolder() { CLScript::Release(root); }
  TreeHolder(const TreeHolder&) = delete;
  TreeHolder& operator=(const TreeHolder&) = delete;
  CLScript* root;
};
