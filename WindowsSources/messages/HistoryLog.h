#pragma once
// The history band at the bottom of the game screen: one record per message written to the log
// (and per chat line, event choice or change of game speed), shown as word-wrapped lines of a
// scrolling list, kept in "history.txt" and on the end-of-year report's history page. A double
// click on a line leads to the place its message is about; a right click opens the display
// settings of its message type.
#include <string>
#include <vector>

#include "core/List.h"
#include "core/Point.h"
#include "core/VXID.h"
#include "graphics/NewListBox.h"

class CFont;
class CSprite;
class CVXBtn;

class CHistoryLog {
 public:
  explicit CHistoryLog(const char* text) : m_Text(text ? text : "") {}

  std::string m_Text;
  int32_t m_Province = -1;
  int32_t m_State = -1;
  CVXID m_ID = NOID;
};

// The word wrap of the history lines and the settings lines: words end at spaces (which they
// keep) and at line breaks; a line that would reach the width is closed and the next starts with
// four spaces.
std::vector<std::string> WrapLogText(CFont* font, const char* text, int width);

// One line of the band: the record's text wrapped to the entry's width.
class CGameLogEntry : public CNewListBoxEntry {
 public:
  CGameLogEntry(CFont* font, const char* text, const char* picture, int width, int);
  ~CGameLogEntry() override;

  int GetHeight() override;
  int GetWidth() override { return _TextWidth; }
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  const std::vector<std::string>& GetLines() const { return _Lines; }

  int32_t m_MessageType = -1;
  CHistoryLog* m_pRecord = nullptr;

 private:
  bool Inside(int x, int y);

  CFont* _pFont;
  int32_t _TextWidth;
  CSprite* _pPicture = nullptr;
  std::vector<std::string> _Lines;
};

class CMessageHistoryList : public CList<CHistoryLog*>, public CDrawable {
 public:
  static constexpr int kKeptRecords = 100;

  CMessageHistoryList();
  ~CMessageHistoryList() override;

  // Appends a record (type -1 for lines without a message type) and takes it over.
  void LogText(CHistoryLog* record, int type);
  // A plain text as its own record.
  void LogText(const char* text);
  void RemoveTop();
  bool IsOver(CPoint& point) const;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  // The chat input line collapses the band while it is open and gives it back after.
  void SaveAndCollapse();
  void RestoreShown();

  bool IsExpanded() const { return _Expanded; }
  int GetBandHeight() const { return _BandHeight; }
  CNewListBox* GetListBox() const { return _pListBox; }
  CVXBtn* GetMinimise() const { return _pMinimise; }
  CVXBtn* GetMaximise() const { return _pMaximise; }

 private:
  CVXBtn* _pMinimise = nullptr;
  CVXBtn* _pMaximise = nullptr;
  CNewListBox* _pListBox = nullptr;
  int32_t _BandHeight = 0;
  bool _Expanded = true;
  bool _SavedExpanded = true;
};

extern CMessageHistoryList* gpLogHistory;

// "history.txt": every line logged, each with the game date in front while a game runs; start-up
// empties it, then each line is appended.
namespace HistoryFile {
void Append(const std::string& text);
// Where the file lies: the user's folder for the game's logs.
std::string Path();
}  // namespace HistoryFile
