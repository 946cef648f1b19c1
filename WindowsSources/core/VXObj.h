#pragma once
// The root of the named game objects: a name, and the three ways an object takes part in the
// game: it receives events, reads its fields from script text and tells its name.
class CVXEvent;
class CVXParser;

class CVXObj {
 public:
  CVXObj();
  explicit CVXObj(const char* name);
  CVXObj(const CVXObj& other);
  CVXObj& operator=(const CVXObj& other);
  virtual ~CVXObj();

  // 0 not handled, 1 handled and delete me, 2 handled and move me to the tail, 3 handled.
  virtual int Update(CVXEvent* event);
  // -2, a malformed statement, unless a derived object reads its fields.
  virtual int ParseFields(CVXParser& parser);
  // The name, still owned by the object; never null.
  virtual const char* GetName() const;

  // Stores a copy of the text in place of the old name and returns it.
  char* SetName(const char* name);

 private:
  char* _pName;
};
