#pragma once
// The script tree: every saved object hands its block to the writer as a tree of these nodes.
// Nodes are shared by reference count: whoever takes a node raises its count, whoever lets it go
// lowers it and deletes it when the count falls below 1.
#include <cstddef>
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"
#include "core/VXID.h"
#include "script/lexer.h"

class CVXParser;
class CLObject;
class CLList;
class CLSList;
class CLStatementList;
class CLIdentifier;
class CLLiteral;
class CLSymbol;
class CLStatement;

// Node kinds.
enum : uint32_t {
  LS_SYMBOL = 0,
  LS_LIST = 2,
  LS_INTEGER = 4,
  LS_FLOAT = 5,
  LS_BOOL = 6,
  LS_STRING = 7,
  LS_EVALUATED = 9,
  LS_IDENTIFIER = 10,
};

class CLScript {
 public:
  explicit CLScript(uint32_t kind) : _Kind(kind) {}
  CLScript(const CLScript&) = delete;
  CLScript& operator=(const CLScript&) = delete;
  virtual ~CLScript() = default;

  // Nodes come from free lists kept by size: a saved game makes and frees millions of them.
  static void* operator new(size_t size);
  static void operator delete(void* node, size_t size);

  virtual uint32_t GetTag();
  virtual int32_t GetInteger();
  virtual float GetFloat();
  virtual bool GetBool();
  virtual char* GetString();
  virtual CLList* GetList();
  virtual CLSList* GetSList();
  virtual CLScript* GetQuote();
  virtual CLIdentifier* GetIdentifier();
  virtual char* GetName();
  virtual CVXID& GetID();
  virtual CLObject* GetObjectA();
  virtual void* GetBPtr();
  virtual CLScript* GetValue();
  virtual CLScript* SetValue(CLScript* value);
  virtual bool Set(CLScript* other);
  virtual bool IsBuiltIn();
  virtual bool IsLiteral();
  virtual bool IsSymbol();
  virtual bool IsStatement();
  virtual bool IsDeclaration();
  virtual bool IsInterrupted();
  virtual CLLiteral* GetLiteral();
  virtual CLSymbol* GetSymbol();
  virtual CLStatement* GetStatement();
  virtual CLScript* GetDeclaration();
  virtual CLSymbol* LookupSymbol(char* name);
  virtual int Write(CVXParser& parser, int depth);
  virtual CLScript* Copy();
  virtual CLScript* Eval(CLObject* object);
  virtual CLScript* Execute(CLObject* object);

  uint32_t GetKind() const { return _Kind; }
  int32_t GetCount() const { return _nRef; }
  // Taking and letting go. Release deletes the node when its count falls below 1.
  void AddRef() { ++_nRef; }
  static void Release(CLScript* node);
  // Writes the node and lets go of it, the caller's reference given up. What the tree alone
  // holds is freed as soon as its text is out, while it is still in the cache: a saved game's
  // trees are written once and freed.
  static int WriteAndRelease(CLScript* node, CVXParser& parser, int depth);

  // Frees the tree state kept between files (none is kept: trees are freed as they are written).
  static void Cleanup() {}

 protected:
  // Writes the node as Write does, its only holder about to free it: what the node holds may
  // be let go on the way.
  virtual int WriteFreeing(CVXParser& parser, int depth) { return Write(parser, depth); }

  uint32_t _Kind;
  int32_t _nRef = 0;
};

// The interface of every object written to or read from script files.
class CLScripter {
 public:
  virtual ~CLScripter() = default;
  virtual CLScript* GetScript() const = 0;
  virtual void SetScript(CLScript* script) = 0;
};

class CLLiteral : public CLScript {
 public:
  using CLScript::CLScript;
  bool IsLiteral() override { return true; }
  CLLiteral* GetLiteral() override { return this; }
};

class CLInteger : public CLLiteral {
 public:
  explicit CLInteger(int32_t value) : CLLiteral(LS_INTEGER), _Value(value) {}
  int32_t GetInteger() override { return _Value; }
  bool Set(CLScript* other) override;
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override { return new CLInteger(_Value); }

 private:
  int32_t _Value;
};

class CLFloat : public CLLiteral {
 public:
  explicit CLFloat(float value) : CLLiteral(LS_FLOAT), _Value(value) {}
  float GetFloat() override { return _Value; }
  bool Set(CLScript* other) override;
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override { return new CLFloat(_Value); }

 private:
  float _Value;
};

class CLBool : public CLLiteral {
 public:
  explicit CLBool(bool value) : CLLiteral(LS_BOOL), _Value(value ? 1 : 0) {}
  bool GetBool() override { return _Value != 0; }
  bool Set(CLScript* other) override;
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override { return new CLBool(_Value != 0); }

 private:
  uint8_t _Value;
};

// A quoted text, a heap copy owned by the node. A quote inside the text is written doubled, so
// a name given by a player can never end the string early; the reader turns it back.
class CLString : public CLLiteral {
 public:
  explicit CLString(const char* text);
  ~CLString() override;
  char* GetString() override { return _pText; }
  bool Set(CLScript* other) override;
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override { return new CLString(_pText); }
  virtual void SetString(const char* text);

 private:
  char* _pText;
};

// A text pointer of the program (bound): written as nothing.
class CLBString : public CLLiteral {
 public:
  explicit CLBString(char** text) : CLLiteral(LS_STRING), _ppText(text) {}
  char* GetString() override;
  bool Set(CLScript* other) override;
  CLScript* Copy() override { return new CLBString(_ppText); }
  virtual void SetString(const char* text);

 private:
  char** _ppText;
};

// A text buffer of the program (bound), sized by its owner: written as nothing.
class CLBString2 : public CLLiteral {
 public:
  CLBString2(char* buffer, int size) : CLLiteral(LS_STRING), _pBuffer(buffer), _Size(size) {}
  char* GetString() override { return _pBuffer; }
  bool Set(CLScript* other) override;
  CLScript* Copy() override { return new CLBString2(_pBuffer, _Size); }
  virtual void SetString(const char* text);

 private:
  char* _pBuffer;
  int _Size;
};

class CLIdentifier : public CLLiteral {
 public:
  explicit CLIdentifier(CVXTokenType token) : CLLiteral(LS_IDENTIFIER), _Token(token) {}
  explicit CLIdentifier(const char* word);
  ~CLIdentifier() override;
  uint32_t GetTag() override { return _Token; }
  CLIdentifier* GetIdentifier() override { return this; }
  char* GetName() override { return _pWord; }
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override;

 private:
  CVXTokenType _Token;
  char* _pWord = nullptr;
};

// An id: a country id is written as the country's tag, any other as { type = t id = n } on
// one line.
class CLID : public CLIdentifier {
 public:
  explicit CLID(const CVXID& id) : CLIdentifier(static_cast<CVXTokenType>(KW_ID)), _ID(id) {}
  CVXID& GetID() override { return _ID; }
  bool Set(CLScript* other) override;
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override { return new CLID(_ID); }

 private:
  CVXID _ID;
};

// One entry of a dated id list: the date's statements and the "}" that ends them, then the id's
// number. The list's reader opens no block for the date, so the node writes no "{" for it.
class CLTimeID : public CLLiteral {
 public:
  CLTimeID(const CDate& date, uint32_t number)
      : CLLiteral(LS_IDENTIFIER), _Date(date), _Number(number) {}
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override { return new CLTimeID(_Date, _Number); }

 private:
  CDate _Date;
  uint32_t _Number;
};

class CLBID : public CLIdentifier {
 public:
  explicit CLBID(CVXID* id) : CLIdentifier(static_cast<CVXTokenType>(KW_ID)), _pID(id) {}
  CVXID& GetID() override { return *_pID; }
  bool Set(CLScript* other) override;
  int Write(CVXParser&, int) override { return 0; }
  CLScript* Copy() override { return new CLBID(_pID); }

 private:
  CVXID* _pID;
};

class CLList : public CLLiteral {
 public:
  CLList() : CLLiteral(LS_LIST) {}
  CLList* GetList() override { return this; }
  virtual CLStatementList* GetStatementList() { return nullptr; }
  virtual int Append(CLScript* node) = 0;
  virtual int GetSize() const = 0;
  virtual void Delete(CLScript* node) = 0;
  virtual bool Contains(CLScript* node) const = 0;
  virtual void ForEach(CLSList* statements) = 0;
};

class CLSList : public CLList, public CList<CLScript*> {
 public:
  CLSList() = default;
  ~CLSList() override;
  CLSList* GetSList() override { return this; }
  int Append(CLScript* node) override;
  int GetSize() const override { return _Count; }
  // Lets go of the first cell's node that holds it. While the list is locked the cell is only
  // marked and its node stays alive and readable; it is let go when Unlock removes the cell.
  void Delete(CLScript* node) override;
  bool Contains(CLScript* node) const override;
  void ForEach(CLSList* statements) override;
  using CList<CLScript*>::ForEach;
  bool Remove(Iterator it) override;
  // Takes over the elements of a list (which is then freed) or appends any other node.
  void Merge(CLScript* node);
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override;

 protected:
  int WriteFreeing(CVXParser& parser, int depth) override;

 private:
  template <bool kFreeing>
  int WriteCells(CVXParser& parser, int depth);
};

class CLStatementList : public CLSList {
 public:
  CLStatementList* GetStatementList() override { return this; }
  bool IsInterrupted() override { return _Interrupted != 0; }
  int Append(CLScript* node) override;
  void Delete(CLScript* node) override;
  bool Contains(CLScript* node) const override;
  void SetInterrupted(bool on) { _Interrupted = on ? 1 : 0; }

 private:
  uint32_t _Interrupted = 0;
};

// key = value.
class CLSymbol : public CLScript {
 public:
  CLSymbol(CLIdentifier* key, CLScript* value);
  CLSymbol(CVXTokenType key, CLScript* value);
  ~CLSymbol() override;
  uint32_t GetTag() override;
  CLIdentifier* GetIdentifier() override { return _pKey; }
  char* GetName() override;
  CLScript* GetValue() override { return _pValue; }
  CLScript* SetValue(CLScript* value) override;
  bool IsSymbol() override { return true; }
  CLSymbol* GetSymbol() override { return this; }
  int Write(CVXParser& parser, int depth) override;
  CLScript* Copy() override;
  CLScript* Eval(CLObject* object) override;

 protected:
  int WriteFreeing(CVXParser& parser, int depth) override;

 private:
  int WriteKey(CVXParser& parser, int depth);

  CLIdentifier* _pKey;
  CLScript* _pValue;
  // The keyword of a key made from one (the shared node of KeywordNode), else 0.
  CVXTokenType _KeyKeyword = 0;
};

class CLStatement : public CLScript {
 public:
  CLStatement() : CLScript(LS_SYMBOL) {}
  bool IsStatement() override { return true; }
  CLStatement* GetStatement() override { return this; }
};

class CLBinaryOperation : public CLStatement {
 public:
  CLBinaryOperation(CLScript* left, CLScript* right);
  ~CLBinaryOperation() override;

 protected:
  CLScript* _pLeft;
  CLScript* _pRight;
};

// left = right.
class CLAssignment : public CLBinaryOperation {
 public:
  using CLBinaryOperation::CLBinaryOperation;
  int Write(CVXParser& parser, int depth) override;
};
