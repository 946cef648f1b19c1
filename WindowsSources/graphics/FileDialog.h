#pragma once
// The save and load picker: over its owner's panel, a title, the files of one folder with one
// extension (shown without it), the sub-folders, a name field and OK and CANCEL buttons. The
// owner reads done, confirmed and, on OK, the path without extension.
#include <string>

#include "graphics/Drawable.h"

class CEditBox;
class CNewListBox;
class CSprite;
class CVXBtn;
class CFont;

class CFileDialog : public CDrawable {
 public:
  enum { KIND_FOLDER = 0, KIND_FILE = 1, KIND_PARENT = 2 };
  // Line texts are cut to this many characters.
  static constexpr size_t kLineLength = 255;

  CFileDialog(const char* title, CSprite* background, const char* name, const char* folder,
              const char* extension);
  ~CFileDialog() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  // A new heap string (free with delete[]) of the folder, a backslash and the name field's text
  // without control bytes and separators, as long as they need.
  char* GetSelected() const;
  int GetDir(const char* folder, const char* extension, bool folders);
  void DoListBox();
  void ReadDir();
  bool GoBack(bool test);
  void AddSelected();

  bool IsDone() const { return _Done; }
  bool IsConfirmed() const { return _Confirmed; }
  CNewListBox* GetList() const { return _pList; }
  CEditBox* GetNameField() const { return _pName; }
  CVXBtn* GetOKButton() const { return _pOK; }
  CVXBtn* GetCancelButton() const { return _pCancel; }
  const std::string& GetFolder() const { return _Folder; }

 private:
  void AddLine(const std::string& text, int value);
  int SelectedKind() const;
  void Origin(int* x, int* y) const;

  CSprite* _pBackground;
  CVXBtn* _pCancel = nullptr;
  CVXBtn* _pOK = nullptr;
  CEditBox* _pName = nullptr;
  CNewListBox* _pList = nullptr;
  bool _Done = false;
  bool _Confirmed = false;
  std::string _Folder;
  std::string _Title;
  std::string _Extension;
  CFont* _pFont = nullptr;
};
