// The file dialog: listing a folder, the events of its parts, drawing and the chosen path.
#include "graphics/FileDialog.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "WindowsCompat/Paths.h"
#include "core/File.h"
#include "core/Point.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Btn.h"
#include "graphics/DisplayList.h"
#include "graphics/EditBox.h"
#include "graphics/InputData.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/event.h"

namespace {

// Lets the user pick or type a file name in a folder and reports the outcome through _Done and
// _Confirmed. GetDir turns folder entries into list lines whose value carries a kind in the upper
// 16 bits and a running number in the lower. Update offers each event to Cancel, OK, the list and
// the name field in that order, and picking a file copies its name into the field. GetSelected
// then joins _Folder and the field's text, so the field and not the list decides the result.
struct DirEntry {
  std::string name;
  bool folder;
  bool file;
};

// The entries of a folder, sorted by name, so every machine lists them alike.
std::vector<DirEntry> ReadFolder(const std::string& path) {
  std::vector<DirEntry> entries;
  DIR* dir = opendir(path.c_str());
  // A folder that cannot be opened looks the same as an empty one.
  if (dir == nullptr) return entries;
  while (dirent* entry = readdir(dir)) {
    const char* name = Windows::GetGameSuitablePath(entry->d_name);
    // An entry that the system reports as neither a directory nor a regular file, such as a
    // symbolic link, gets neither flag and is not listed.
    entries.push_back(
        {name ? name : entry->d_name, entry->d_type == DT_DIR, entry->d_type == DT_REG});
  }
  closedir(dir);
  // The comparison goes by bytes, so capital letters come before small ones.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

void LabelButton(const char* key, CVXBtn* button, CFont* font) {
  CFrontEndPageBase::DrawTextOnButton(key, button, font);
}

}  // namespace

// The background is borrowed and only gives the position. The buttons and the name field are
// placed once here, so moving the background afterwards does not carry them along.
CFileDialog::CFileDialog(const char* title, CSprite* background, const char* name,
                         const char* folder, const char* extension)
    : _pBackground(background), _Title(title ? title : ""), _Extension(extension ? extension : "") {
  _pFont = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond20bold.bmp") : nullptr;
  _pCancel = new CVXBtn("gfx\\interface\\btn_saveload.bmp", 0, 0);
  _pCancel->Individualize();
  LabelButton("CANCEL", _pCancel, _pFont);
  _pOK = new CVXBtn("gfx\\interface\\btn_saveload.bmp", 0, 0);
  _pOK->Individualize();
  LabelButton("OK", _pOK, _pFont);
  CImage* fieldImage = background && background->GetDestinationImage()
                           ? background->GetDestinationImage()
                           : pBackBuffer;
  _pName = new CEditBox(0, 260, 260, 128, _pFont, fieldImage, name);
  _pName->SetColor("%777");
  // Keeps dots, colons and slashes from being typed, so the field takes a bare name.
  _pName->SetNoSeparators(true);
  DoListBox();
  int sx, sy;
  Origin(&sx, &sy);
  _pOK->MoveTo(sx + 240 - _pOK->GetWidth() / 2, sy + 380);
  _pCancel->MoveTo(sx + 114 - _pCancel->GetWidth() / 2, sy + 380);
  _pName->MoveTo(sx + 42, sy + 335);
  // The platform gives no current directory: without a folder the data folder itself is shown.
  _Folder = folder ? folder : "";
  // GoBack(true) only asks whether there is a folder above; the parent line is left out at the
  // top.
  if (GoBack(true)) AddLine("%070[ . . ]", KIND_PARENT << 16);
  // Two passes, so that the folders stand above the files.
  GetDir(_Folder.c_str(), _Extension.c_str(), true);
  GetDir(_Folder.c_str(), _Extension.c_str(), false);
  _pList->ResetPos();
  _Done = false;
}

CFileDialog::~CFileDialog() {
  delete _pCancel;
  delete _pOK;
  delete _pName;
  delete _pList;
}

void CFileDialog::Origin(int* x, int* y) const {
  *x = *y = 0;
  if (_pBackground) _pBackground->GetPosition(x, y);
}

// Throws the old list away with its lines, so no pointer to a line may be kept across this call.
// The height is 13 text rows, or 260 pixels without a font.
void CFileDialog::DoListBox() {
  delete _pList;
  const int height = (_pFont ? _pFont->GetHeight() : 20) * 13;
  _pList = new CNewListBox(260, height, LISTBOX_DEFAULT, 0);
  _pList->_pFont = _pFont;
  _pList->_Centred = false;
  int sx, sy;
  Origin(&sx, &sy);
  _pList->MoveTo(sx + 42, sy + 64);
  // The dialog draws the list and passes it events itself; an entry in the display list would have
  // it served twice.
  if (gpDisplayList) gpDisplayList->RemoveThis(_pList);
}

void CFileDialog::AddLine(const std::string& text, int value) {
  _pList->AddString(text.substr(0, kLineLength).c_str(), value, true, NOID);
}

// The extension is given without its dot. A null or empty folder means the mod folder if one is
// set, else the working directory.
int CFileDialog::GetDir(const char* folder, const char* extension, bool folders) {
  const std::string pattern = std::string(".") + (extension ? extension : "");
  std::string path;
  if (szModDir[0] != 0)
    path = folder && *folder ? std::string(szModDir) + "\\" + folder : std::string(szModDir);
  else
    path = folder && *folder ? folder : ".";
  // Folders are kept with backslashes in _Folder, while opendir needs forward slashes.
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::vector<DirEntry> entries =
      ReadFolder(Windows::GetFileSystemSuitablePath(path.c_str()));
  int number = 0;
  auto add = [&](const std::string& text, int kind) {
    // The third line added gets number 2, so a folder there has the value (KIND_FOLDER << 16) | 2,
    // and SelectedKind shifts the number away again.
    AddLine(text, (kind << 16) | (number++ & 0xFFFF));
  };
  if (folders)
    for (const DirEntry& e : entries)
      if (e.folder && !e.name.empty() && e.name[0] != '.') add("%373[" + e.name + "]", KIND_FOLDER);
  for (const DirEntry& e : entries) {
    const size_t at = e.name.find(pattern);
    // The pattern must close the name: for ".sav", "game.sav" passes with 4 + 4 = 8, while
    // "game.sav.bak" fails because its length is 12.
    if (at == std::string::npos || at + pattern.size() != e.name.size()) continue;
    if (folders && e.folder && e.name[0] != '.') add("%373[" + e.name + "]", KIND_FOLDER);
    // The four characters "%766" are a colour code in front of the name, which Update cuts off
    // again.
    if (!folders && e.file) add("%766" + e.name.substr(0, e.name.find('.')), KIND_FILE);
  }
  return 1;
}

// Rebuilds the list from _Folder, so a change of folder has to be made before the call.
void CFileDialog::ReadDir() {
  DoListBox();
  if (GoBack(true)) AddLine("%070[ . . ]", KIND_PARENT << 16);
  GetDir(_Folder.c_str(), _Extension.c_str(), true);
  GetDir(_Folder.c_str(), _Extension.c_str(), false);
  _pList->ResetPos();
}

// "saves\\old" becomes "saves"; from "saves" there is no way up, so the result is false and the
// folder stays. With `test` set nothing is changed.
bool CFileDialog::GoBack(bool test) {
  const size_t at = _Folder.rfind('\\');
  if (at == std::string::npos || at == 0) return false;
  if (!test) _Folder.erase(at);
  return true;
}

void CFileDialog::AddSelected() {
  auto* line = dynamic_cast<CSelectableListBoxString*>(_pList->GetSelection());
  if (line == nullptr) return;
  const std::string text = line->GetFullText();
  // The last closing bracket is taken, so a folder name may contain one itself. In "%373[old]" the
  // brackets are at 4 and 8, which gives "old"; a file line without brackets changes nothing.
  const size_t open = text.find('['), close = text.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close <= open) return;
  _Folder += text.substr(open + 1, close - open - 1);
}

// -1 means that no selectable line is selected, which Update treats as leave to use the typed
// name.
int CFileDialog::SelectedKind() const {
  auto* line = dynamic_cast<CSelectableListBoxString*>(_pList->GetSelection());
  return line ? line->_Value >> 16 : -1;
}

// The caller owns the returned array and frees it with delete[]. Folder "saves" and name "game"
// give "saves\\game"; no extension is added.
char* CFileDialog::GetSelected() const {
  // The typed name is a name in the folder: keys that type control bytes, and separators that
  // would lead out of the folder, are left out.
  std::string name;
  for (const char* p = _pName->GetText(); p && *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 32 && c != 127 && c != '/' && c != '\\') name += *p;
  }
  const std::string path = _Folder + "\\" + name;
  char* result = new char[path.size() + 1];
  std::memcpy(result, path.c_str(), path.size() + 1);
  return result;
}

int CFileDialog::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  int r = _pCancel->Update(event);
  if (r != 0) {
    if (in.type == _CVXEVT_MOUSELBUP_) {
      _Done = true;
      _Confirmed = false;
    }
    return r;
  }
  r = _pOK->Update(event);
  if (_pOK->IsClicked()) {
    const int kind = SelectedKind();
    // With a folder or the parent line selected, OK does not end the dialog.
    if (kind == -1 || kind == KIND_FILE) _Done = _Confirmed = true;
    return r;
  }
  r = _pList->Update(event);
  if (r != 0) {
    const bool release = in.type == _CVXEVT_MOUSELBUP_,
               twice = in.type == _CVXEVT_MOUSELBDOUBLECLICK_;
    // Once the kind is KIND_FILE a selection surely exists, so the cast below needs no null test.
    if ((release || twice) && SelectedKind() == KIND_FILE) {
      const std::string text =
          static_cast<CNewListBoxString*>(_pList->GetSelection())->GetFullText();
      // Skips the colour code: "%766game" puts "game" into the field.
      _pName->StoreString(text.size() > 4 ? text.c_str() + 4 : "");
      if (twice) _Done = _Confirmed = true;
    }
    return r;
  }
  r = _pName->Update(event);
  // Enter in the name field counts as OK, whatever is selected in the list.
  if (r != 0 && _pName->IsEntered()) _Done = _Confirmed = true;
  return r;
}

int CFileDialog::Draw(CVXDrawType type) {
  int sx, sy;
  Origin(&sx, &sy);
  CImage* back = pBackBuffer;
  if (back != nullptr) {
    // The area is darkened before the list is drawn, so only the picture behind it loses
    // brightness. The lines enclose the list from 58 to 334 and the name row from 334 to 354.
    back->HalfIntensity(CRect(sx + 32, sy + 58, sx + 292, sy + 334));
    back->SetLineColor(TrueToHigh(255, 255, 255));
    back->DrawLine16(CPoint{sx + 32, sy + 58}, CPoint{sx + 292, sy + 58});
    back->DrawLine16(CPoint{sx + 32, sy + 334}, CPoint{sx + 292, sy + 334});
    back->DrawLine16(CPoint{sx + 32, sy + 354}, CPoint{sx + 292, sy + 354});
    back->DrawLine16(CPoint{sx + 32, sy + 58}, CPoint{sx + 32, sy + 354});
    back->DrawLine16(CPoint{sx + 292, sy + 58}, CPoint{sx + 292, sy + 354});
    const int width = _pBackground ? _pBackground->GetWidth() : 0;
    if (_pFont)
      _pFont->PrintDropCenter(_Title.c_str(), sx + width / 2, sy + 28, back,
                              TrueToHigh(255, 255, 255));
  }
  _pCancel->Draw(type);
  _pOK->Draw(type);
  _pList->Draw(type);
  _pName->Draw(type);
  return 0;
}
