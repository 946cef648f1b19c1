#pragma once
// Helpers of the script tests: lexers and parsers over text in memory, the keyword index, and
// a clean set of links to the other subsystems for every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/Global.h"

// A stream over a copy of the text (fmemopen keeps no copy of its own).
inline std::FILE* MemoryStream(const std::string& text, std::string& storage) {
  storage = text;
  if (storage.empty()) return ::fmemopen(nullptr, 1, "w+");  // an empty stream
  return ::fmemopen(storage.data(), storage.size(), "r");
}

struct MemoryLexer {
  explicit MemoryLexer(const std::string& text)
      : lexer(MemoryStream(text, storage), "memory.txt") {}
  std::string storage;
  CLexer lexer;
};

struct MemoryParser {
  explicit MemoryParser(const std::string& text) {
    std::FILE* stream = MemoryStream(text, storage);
    parser = new CVXParser(new CLexer(stream, "memory.txt"));
  }
  ~MemoryParser() { delete parser; }
  MemoryParser(const MemoryParser&) = delete;
  MemoryParser& operator=(const MemoryParser&) = delete;
  CVXParser& operator*() { return *parser; }
  CVXParser* operator->() { return parser; }
  std::string storage;
  CVXParser* parser = nullptr;
};

// A parser whose file is a temporary stream; Written() gives the bytes so far.
struct WritingParser {
  WritingParser() : stream(std::tmpfile()), parser(new CLexer(stream, "written.txt")) {}
  std::string Written() {
    std::fflush(stream);
    long size = std::ftell(stream);
    std::string bytes(static_cast<size_t>(size), '\0');
    std::rewind(stream);
    size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    bytes.resize(got);
    std::fseek(stream, 0, SEEK_END);
    return bytes;
  }
  std::FILE* stream;
  CVXParser parser;
};

// A script tree's text as the parser writes it; the tree is released.
inline std::string Written(CLScript* node) {
  WritingParser out;
  node->AddRef();
  out.parser.WriteScript(node);
  CLScript::Release(node);
  return out.Written();
}

// The keys of the outermost block of a written text, in order.
inline std::vector<std::string> TopLevelKeys(const std::string& text) {
  MemoryLexer source(text);
  std::vector<std::string> keys;
  int depth = 0;
  std::string previous;
  while (source.lexer.getTok() != 0) {
    const CToken& token = source.lexer.GetToken();
    if (token.type == TOK_EOF) break;
    if (token.type == TOK_LBRACE) ++depth;
    if (token.type == TOK_RBRACE) --depth;
    if (token.type == TOK_EQUALS && depth == 1) keys.push_back(previous);
    previous = token.text;
  }
  return keys;
}

// The message of the release assertion that the call throws, or "" when it returns.
template <class F>
std::string AssertionOf(F&& call) {
  try {
    call();
  } catch (const CReleaseAssertion& assertion) {
    return assertion.what();
  }
  return "";
}

// The world state's fields that the top-level reader fills, kept and put back.
class SavedWorldFields {
 public:
  SavedWorldFields() {
    std::memcpy(_name, gGlobal.m_ScenarioName, sizeof _name);
    std::memcpy(_panel, gGlobal.m_PanelText, sizeof _panel);
    _country = gGlobal.m_SavedCountry;
  }
  ~SavedWorldFields() {
    std::memcpy(gGlobal.m_ScenarioName, _name, sizeof _name);
    std::memcpy(gGlobal.m_PanelText, _panel, sizeof _panel);
    gGlobal.m_SavedCountry = _country;
  }

 private:
  char _name[sizeof gGlobal.m_ScenarioName];
  char _panel[sizeof gGlobal.m_PanelText];
  int32_t _country;
};

// Every test starts with the keyword index and no links to other subsystems but the world state.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CLexer::InitTokens();
    _saved = gScriptLinks;
    gScriptLinks = CScriptLinks();
    LinkWorldStateToScript();  // the world state is always there
  }
  void TearDown() override { gScriptLinks = _saved; }

 private:
  CScriptLinks _saved;
  SavedWorldFields _world;
};
