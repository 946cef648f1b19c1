#pragma once
// The message handler: the table of the 150 message types with their text keys, box kinds and
// display flags, and the one way every part of the game tells the player something. A message
// is dropped, written to the history band, or written there and shown in a box, as its type's
// current flags say; the settings screen that edits the flags belongs to the handler too.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/VXID.h"
#include "graphics/Drawable.h"

struct SOptionsRecord;

enum MessageType : int {
#define VX_MESSAGE(number, key, kind, mode) MT_##key = number,
#include "messages/MessageTypes.def"
#undef VX_MESSAGE
};
constexpr int MESSAGE_TYPES = 150;

enum BoxType : int {
  BOX_NORMAL = 0,  // one button
  BOX_GOTO = 1,    // a second button centres the map on a province
  BOX_DETAIL = 2,  // a second button shows the object the message names
  BOX_EVENT = 3,   // no type has it
  BOX_TAB = 4,     // answered in a popup; the handler opens no box
};

// Display modes as the settings screen and the properties dialog offer them.
enum : int { MODE_HIDDEN = 1, MODE_LOG = 2, MODE_BOX = 3, MODE_PAUSE = 4 };

struct SMessageDefine {
  SMessageDefine(MessageType type, BoxType kind, bool log, bool box, bool pause, const char* key);

  // 1 when log is off, else 4 with pause, else 3 with box, else 2.
  int GetMode() const;
  // Sets the current flags by a display mode (mode 1 leaves the box flag as it is).
  void SetMode(int mode);
  void Backup();
  void Restore();
  void SetDefault();

  uint32_t m_Type;
  uint32_t m_BoxType;
  uint8_t m_DefaultBox, m_DefaultLog;
  uint8_t m_Box, m_Log;
  uint8_t m_BackupBox, m_BackupLog;
  uint8_t m_DefaultPause, m_Pause, m_BackupPause;
  const char* m_Key;
};

class CMessageHandEntry;
class CNewListBox;
class CNewRadioButton;
class CSprite;
class CVXGenericButton;

class CMessageHandler : public CDrawable {
 public:
  CMessageHandler() = default;
  // Removes the settings screen if it is open.
  ~CMessageHandler() override;

  // Texts a, b, ... in the order of the type's texts: a goes to the box alone, the others to
  // both the box and the log line.
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c,
                   const char* d, CVXID id, int state);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c,
                   CVXID id, int state);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, CVXID id,
                   int state);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c,
                   const char* d, const char* e, int province);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c,
                   const char* d, int province);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c,
                   int province);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, int province);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c,
                   const char* d);
  void ShowMessage(MessageType type, int country, const char* a, const char* b, const char* c);
  void ShowMessage(MessageType type, int country, const char* a, const char* b);

  // The type's box text (header and parts joined by ';') or log text, with the form of address
  // put in; false, with out untouched, when the type is switched off.
  static bool FormatMessageA(MessageType type, std::string& out);
  // Each "%t" becomes the local player's form of address.
  static void InsertTitle(std::string& text);
  // The same in a terminated buffer of size bytes; what does not fit is cut.
  static void InsertTitle(char* text, size_t size);
  // Delivers one finished text: a box when the type's box flag is set, else a history line.
  void DoMessage(MessageType type, int country, const char* text, int province, CVXID id,
                 int state);
  static bool IsTab(MessageType type);
  static bool IsValid(int type) { return type >= 0 && type < MESSAGE_TYPES; }
  // The current pause setting of a type; false for a number outside the table.
  static bool IsPaused(int type) { return IsValid(type) && _MessType[type].m_Pause; }

  // The options record's three flag arrays into the table, and back.
  static void InitMessages(const SOptionsRecord& record);
  static void UpdateSettings(SOptionsRecord& record);

  // The settings screen, laid out on the options box's page.
  void InitSetup(CSprite* page);
  // 0 while the screen is closed; 1 when OK or CANCEL closed it.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // Selects the radio button of the selected type's mode.
  void UpdateButtons();
  void RemoveSetup();

  bool IsSetupOpen() const { return _Active; }
  int GetSelectedType() const { return _SelectedType; }
  CNewListBox* GetSetupList() const { return _pList; }
  CNewRadioButton* GetSetupRadio() const { return _pRadio; }
  // 0 OK, 1 CANCEL, 2 DEFAULT.
  CVXGenericButton* GetSetupButton(int n) const { return _pButtons[n]; }

  static SMessageDefine _MessType[MESSAGE_TYPES];

  // The rows that order the settings screen.
  struct SSetupRow {
    int type;
    int kind;  // 0 a type's line, 1 a heading, 2 the end
    const char* key;
    const char* font;
  };
  static const SSetupRow* _SetupList();

 private:
  // Fills the format text's "%s" places with the texts in order.
  void Show(MessageType type, int country, std::initializer_list<const char*> box,
            std::initializer_list<const char*> log, int province, CVXID id, int state);
  // Shows the selected type's mode on the radio buttons and its line; button 1 is off for tabs.
  void ShowSelectedMode();

  int32_t _SX = 0, _SY = 0, _SW = 0, _SH = 0;
  CMessageHandEntry* _pSelectedLine = nullptr;
  int32_t _SelectedType = -1;
  CNewListBox* _pList = nullptr;
  CNewRadioButton* _pRadio = nullptr;
  CVXGenericButton* _pButtons[3] = {};
  CSprite* _pBackground = nullptr;
  bool _Active = false;
};

extern CMessageHandler gMessageHandler;

// Puts the texts into the "%s" places of a format in order; "%%" is a percent sign. A place
// with no text left, or any other placeholder, is kept as written: a text is never read past
// what the caller gave.
std::string InsertTexts(const std::string& format, std::initializer_list<const char*> texts);
// The text of a key made from a format and the type's key ("%s_LOG", "%s_HEADER", ...).
std::string MessageKeyText(const char* format, const char* key);
