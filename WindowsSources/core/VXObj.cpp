// The root of the named game objects.
#include "core/VXObj.h"

#include <cstring>

namespace {

char* CopyText(const char* text) {
  if (text == nullptr) text = "";
  const size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

CVXObj::CVXObj() : _pName(CopyText("")) {}

CVXObj::CVXObj(const char* name) : _pName(CopyText(name)) {}

CVXObj::CVXObj(const CVXObj& other) : _pName(CopyText(other._pName)) {}

CVXObj& CVXObj::operator=(const CVXObj& other) {
  SetName(other._pName);
  return *this;
}

CVXObj::~CVXObj() { delete[] _pName; }

int CVXObj::Update(CVXEvent*) { return 0; }

int CVXObj::ParseFields(CVXParser&) { return -2; }

const char* CVXObj::GetName() const { return _pName; }

char* CVXObj::SetName(const char* name) {
  // Copy before freeing, so that the object's own name may be given.
  char* copy = CopyText(name);
  delete[] _pName;
  _pName = copy;
  return _pName;
}
