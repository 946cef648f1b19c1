#pragma once
// The politics window's box of one-line statements about the chosen country's place in the
// world (puppets, treaties, alliances, wars, access, guarantees, claims and control), each line
// beginning with the icon of its kind; long statements wrap onto lines of their own.
#include <string>
#include <vector>

#include "graphics/NewListBox.h"

class CFont;
class CSprite;
class CVXAlliance;
class CVXCountry;
class CVXCountryList;

enum VXAllianceEntryType : int {
  ALLIANCE_ENTRY_CONTINUED = 0,
  ALLIANCE_ENTRY_GUARANTEE = 1,
  ALLIANCE_ENTRY_ACCESS = 2,
  ALLIANCE_ENTRY_ALLIANCE = 3,
  ALLIANCE_ENTRY_WAR = 4,
  ALLIANCE_ENTRY_PUPPET = 5,
  ALLIANCE_ENTRY_CLAIM = 7,
};

class CVXAllianceEntry : public CNewListBoxEntry {
 public:
  // Word-wraps the text at 325 pixels and appends the line, and one continuation line per
  // further wrapped line, to the list.
  CVXAllianceEntry(CFont* font, const char* text, VXAllianceEntryType type, CNewListBox* list,
                   CVXAlliance* alliance);
  ~CVXAllianceEntry() override;

  int Draw(CVXDrawType type) override;
  int GetHeight() override;
  int GetWidth() override { return 344; }

  // Appends the line being built and empties it; the new line's index.
  int InsertLine(std::string& buffer);
  // Adds a word to the line being built; 1 when it started a new line.
  int AddWord(const std::string& word, std::string& line);
  const std::vector<std::string>& GetLines() const { return _Lines; }
  VXAllianceEntryType GetType() const { return _Type; }

 private:
  CVXAllianceEntry(CFont* font, const std::string& line, CNewListBox* list);

  std::vector<std::string> _Lines;
  CFont* _pFont;
  CSprite* _pIcon;
  CNewListBox* _pList;
  VXAllianceEntryType _Type;
};

class CAllianceMenu : public CNewListBox {
 public:
  explicit CAllianceMenu(CVXCountry* viewer);

  const char* GetInstantRollover(int, int) override { return nullptr; }

  // The names of the list's countries but one, breaking lines at the width.
  void AddCountryList(std::string& text, CVXCountryList* list, int leaveOut, int width);
  void AddCountryList(std::string& text, const std::vector<int>& ids, int leaveOut, int width);
  void AddAlliance(CVXCountry& country, CVXAlliance& alliance);
  void AddWarAlliance(CVXCountry& country, CVXAlliance* side, CVXAlliance* enemies);
  void AddAlliances(CVXCountry& country);
  void AddClaims(CVXCountry& country);
  // Appends a statement of a kind.
  void Add(const std::string& text, VXAllianceEntryType type);

 private:
  CVXCountry* _pViewer;
};
