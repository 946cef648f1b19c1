// The message handler: the type table, the forms of ShowMessage, the texts and their delivery.
#include "messages/MessageHandler.h"

#include <cstdio>
#include <cstring>

#include "core/Date.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "graphics/Sound.h"
#include "mapview/Player.h"
#include "messages/EventMessage.h"
#include "messages/HistoryLog.h"
#include "messages/MessageBoxes.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/StartUp.h"

namespace {

// Turns a message type and its texts into a history line, a box or both. The ShowMessage forms
// pick which texts go to the box and which to the log and hand them to Show, except that an event
// type opens its own message. Show gets a format from FormatMessageA, fills it with InsertTexts
// and passes the result to DoMessage for delivery. All of them read the current flags in the
// static table _MessType, and Show clears a type's box flag for a moment to get the log version,
// so the order of its steps matters.
constexpr bool LogOf(int mode) { return mode >= MODE_LOG; }
// The modes are ordered so that each includes the ones below it: MODE_PAUSE (4) also gives log and
// box, MODE_BOX (3) also gives log, and MODE_HIDDEN (1) gives none.
constexpr bool BoxOf(int mode) { return mode >= MODE_BOX; }
constexpr bool PauseOf(int mode) { return mode == MODE_PAUSE; }

// The forms whose log text takes its two texts the other way round.
bool SwapsLogTexts(MessageType type) {
  return type == MT_THEYSNCOM || type == MT_THEYSLCOM || type == MT_THEYSACOM;
}

// Building or extending a std::string from a null pointer is undefined, so texts that may be null
// pass through here.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// Sounds of a boxed message: the convoy losses have two of their own.
constexpr int kSoundMessage = 23;
constexpr int kSoundConvoy1 = 12;
constexpr int kSoundConvoy2 = 13;

}  // namespace

// Rows are indexed by MessageType, so the entries in MessageTypes.def must be numbered from 0 in
// their order of appearance. A wrong count does not compile, as SMessageDefine has no default
// constructor, but a wrong order does and would pair types with foreign flags and keys.
SMessageDefine CMessageHandler::_MessType[MESSAGE_TYPES] = {
#define VX_MESSAGE(number, key, kind, mode)                                                     \
  SMessageDefine(MT_##key, static_cast<BoxType>(kind), LogOf(mode), BoxOf(mode), PauseOf(mode), \
                 #key),
#include "messages/MessageTypes.def"
#undef VX_MESSAGE
};

CMessageHandler gMessageHandler;

// Current, default and backup flags start out equal, so a Restore with no Backup before it gives
// the table's own mode. The key pointer is kept as it is and must outlive the row; the table
// passes string literals.
SMessageDefine::SMessageDefine(MessageType type, BoxType kind, bool log, bool box, bool pause,
                               const char* key)
    : m_Type(static_cast<uint32_t>(type)),
      m_BoxType(static_cast<uint32_t>(kind)),
      m_DefaultBox(box),
      m_DefaultLog(log),
      m_Box(box),
      m_Log(log),
      m_BackupBox(box),
      m_BackupLog(log),
      m_DefaultPause(pause),
      m_Pause(pause),
      m_BackupPause(pause),
      m_Key(key) {}

int SMessageDefine::GetMode() const {
  // Log is tested first because SetMode(MODE_HIDDEN) may leave the box flag at 1; such a row still
  // counts as hidden.
  if (!m_Log) return MODE_HIDDEN;
  if (m_Pause) return MODE_PAUSE;
  return m_Box ? MODE_BOX : MODE_LOG;
}

void SMessageDefine::SetMode(int mode) {
  switch (mode) {
    case MODE_HIDDEN:
      m_Log = 0;
      m_Pause = 0;
      break;
    case MODE_LOG:
      m_Box = 0;
      m_Log = 1;
      m_Pause = 0;
      break;
    case MODE_BOX:
      m_Box = 1;
      m_Log = 1;
      m_Pause = 0;
      break;
    case MODE_PAUSE: m_Box = m_Log = m_Pause = 1; break;
    // Any other number leaves the flags as they were.
    default: break;
  }
}

// There is one level of backup: a second call overwrites the first.
void SMessageDefine::Backup() {
  m_BackupBox = m_Box;
  m_BackupLog = m_Log;
  m_BackupPause = m_Pause;
}

void SMessageDefine::Restore() {
  m_Box = m_BackupBox;
  m_Log = m_BackupLog;
  m_Pause = m_BackupPause;
}

void SMessageDefine::SetDefault() {
  m_Box = m_DefaultBox;
  m_Log = m_DefaultLog;
  m_Pause = m_DefaultPause;
}

// With the single text "A", the format "%s lost %s, 50%%" becomes "A lost %s, 50%". Inserted texts
// are not scanned again, so a percent sign inside a name stays as it is.
std::string InsertTexts(const std::string& format, std::initializer_list<const char*> texts) {
  std::string out;
  out.reserve(format.size());
  auto next = texts.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '%' && i + 1 < format.size()) {
      const char kind = format[i + 1];
      if (kind == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (kind == 's' && next != texts.end()) {
        out += OrEmpty(*next++);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string MessageKeyText(const char* format, const char* key) {
  // A longer key name is cut to 127 characters and then looked up in its cut form.
  char name[128];
  std::snprintf(name, sizeof name, format, key);
  return TextStrings.GetString(name);
}

bool CMessageHandler::FormatMessageA(MessageType type, std::string& out) {
  if (!IsValid(type)) return false;
  const SMessageDefine& row = _MessType[type];
  if (!row.m_Log) return false;
  // The box flag at the moment of the call picks the text, which is what Show relies on when it
  // clears the flag.
  if (row.m_Box) {
    out = MessageKeyText("%s_HEADER", row.m_Key);
    out += ';';
    out += MessageKeyText("%s_1", row.m_Key);
    for (const char* part : {"%s_2", "%s_3", "%s_4", "%s_5", "%s_6"}) {
      const std::string text = MessageKeyText(part, row.m_Key);
      // The first empty part ends the text: with header "H", parts "A" and "B" and an empty third,
      // the result is "H;A;B" even if a fourth part has text.
      if (text.empty()) break;
      out += ';';
      out += text;
    }
  } else {
    out = MessageKeyText("%s_LOG", row.m_Key);
  }
  InsertTitle(out);
  return true;
}

void CMessageHandler::InsertTitle(std::string& text) {
  size_t at = text.find("%t");
  if (at == std::string::npos) return;
  const float points = gpPlayer ? gpPlayer->m_VictoryPoints : 0.0f;
  // Each full 100 points moves one form up, within 1 to 6: 250 points give n = 2 and form 3, 499
  // give form 5, 500 and more give form 6. Without a player the points are 0, which gives form 1.
  const int n = static_cast<int>(points / 100.0f);
  const int form = n <= 0 ? 1 : (n >= 5 ? 6 : n + 1);
  char key[32];
  std::snprintf(key, sizeof key, "MESS_MASTERCALL%d", form);
  const std::string title = TextStrings.GetString(key);
  // The search goes on behind the inserted title, so a title holding "%t" is not expanded again.
  while (at != std::string::npos) {
    text.replace(at, 2, title);
    at = text.find("%t", at + title.size());
  }
}

void CMessageHandler::InsertTitle(char* text, size_t size) {
  if (text == nullptr || size == 0) return;
  // The read stops at size - 1 even if no terminator is found. The work is done in a string
  // because a title can be longer than the two characters it replaces.
  std::string work(text, strnlen(text, size - 1));
  InsertTitle(work);
  const size_t length = std::min(work.size(), size - 1);
  std::memcpy(text, work.data(), length);
  text[length] = 0;
}

bool CMessageHandler::IsTab(MessageType type) {
  return IsValid(type) && _MessType[type].m_BoxType == BOX_TAB && _MessType[type].m_Box;
}

// Loads the current flags alone; the defaults keep the table's values, so SetDefault still leads
// back to them.
void CMessageHandler::InitMessages(const SOptionsRecord& record) {
  for (int i = 0; i < MESSAGE_TYPES; ++i) {
    _MessType[i].m_Log = record.logFlags[i];
    _MessType[i].m_Box = record.boxFlags[i];
    _MessType[i].m_Pause = record.pauseFlags[i];
  }
}

void CMessageHandler::UpdateSettings(SOptionsRecord& record) {
  for (int i = 0; i < MESSAGE_TYPES; ++i) {
    record.logFlags[i] = _MessType[i].m_Log;
    record.boxFlags[i] = _MessType[i].m_Box;
    record.pauseFlags[i] = _MessType[i].m_Pause;
  }
}

void CMessageHandler::Show(MessageType type, int country, std::initializer_list<const char*> box,
                           std::initializer_list<const char*> log, int province, CVXID id,
                           int state) {
  std::string format;
  // Drops hidden types and also keeps the index below inside the table.
  if (!FormatMessageA(type, format)) return;
  // This has to be a reference: FormatMessageA and DoMessage read the same row and must see the
  // box flag change.
  SMessageDefine& row = _MessType[type];
  std::string output;
  if (row.m_Box) {
    // A boxed message leaves its log line first: the log text is formed with the box flag off.
    row.m_Box = 0;
    FormatMessageA(type, format);
    output = InsertTexts(format, log);
    DoMessage(type, country, output.c_str(), province, id, state);
    // Set back before the second FormatMessageA, which would otherwise return the log text again,
    // and before the last DoMessage, which would write a second history line instead of opening
    // the box.
    row.m_Box = 1;
    FormatMessageA(type, format);
    output = InsertTexts(format, box);
  } else {
    output = InsertTexts(format, log);
  }
  DoMessage(type, country, output.c_str(), province, id, state);
}

void CMessageHandler::DoMessage(MessageType type, int country, const char* text, int province,
                                CVXID id, int state) {
  if (!IsValid(type)) return;
  const SMessageDefine& row = _MessType[type];
  text = OrEmpty(text);
  // The log flag is not looked at here; Show has already dropped hidden types.
  if (row.m_Box) {
    if (type == MT_CONVOYLOSS || type == MT_CONVOYLOSST)
      PlayInterfaceSound(vxcosmeticrand() % 2 == 0 ? kSoundConvoy1 : kSoundConvoy2);
    else
      PlayInterfaceSound(kSoundMessage);
    const std::string button1 = MessageKeyText("%s_BTN1", row.m_Key);
    const std::string button2 = MessageKeyText("%s_BTN2", row.m_Key);
    switch (row.m_BoxType) {
      case BOX_NORMAL: {
        auto* box = new CMessageBoxNormal(country, type);
        // In each case the text goes in before InitBox, which lays the box out and places the
        // buttons by its size. The pointer is not kept, as a box asks for its own removal by
        // returning UPDATE_DELETE_ME.
        box->InsertText(text);
        box->InitBox(button1.c_str());
        break;
      }
      case BOX_GOTO: {
        auto* box = new CMessageBoxGoto(country, type);
        box->InsertText(text);
        box->InitBox(button1.c_str(), button2.c_str(), province);
        break;
      }
      case BOX_DETAIL: {
        auto* box = new CMessageBoxDetail(country, id, type);
        box->InsertText(text);
        box->InitBox(button1.c_str(), button2.c_str(), state);
        break;
      }
      default:  // no type opens an event box; a tab waits for its popup
        break;
    }
    return;
  }
  char date[1024];
  ConvertToLocaleTime(date, CVXGame::GetCurrentDate());
  auto* record = new CHistoryLog((std::string(date) + " : " + text).c_str());
  record->m_Province = province;
  record->m_State = state;
  record->m_ID = id;
  if (gpLogHistory)
    gpLogHistory->LogText(record, type);
  else {
    // The band exists while a game is loaded; a line before that has nowhere to go.
    delete record;
    ReportNotBuilt("messages: the message history (gpLogHistory)");
  }
}

// ---- The forms ----

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c, const char* d, CVXID id, int state) {
  Show(type, country, {a, b, c, d}, {b, c, d}, -1, id, state);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c, CVXID id, int state) {
  // For texts A, B and C the box gets A, B, C in either case; the log line gets C, B for the
  // swapped types and B, C for the others.
  if (SwapsLogTexts(type))
    Show(type, country, {a, b, c}, {c, b}, -1, id, state);
  else
    Show(type, country, {a, b, c}, {b, c}, -1, id, state);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  CVXID id, int state) {
  // The forms with an id pass province -1, which a go-to box takes as nowhere to centre.
  Show(type, country, {a, b}, {b}, -1, id, state);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c, const char* d, const char* e, int province) {
  Show(type, country, {a, b, c, d, e}, {b, c, d, e}, province, NOID, -1);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c, const char* d, int province) {
  Show(type, country, {a, b, c, d}, {b, c, d}, province, NOID, -1);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c, int province) {
  // An event type opens the paged event message with the texts themselves.
  if (IsValid(type) && _MessType[type].m_BoxType == BOX_EVENT) {
    // Returns before Show, so the type's display flags and the country play no part here.
    new CEventMessage(a, b, c, province);
    return;
  }
  if (SwapsLogTexts(type))
    Show(type, country, {a, b, c}, {c, b}, province, NOID, -1);
  else
    Show(type, country, {a, b, c}, {b, c}, province, NOID, -1);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  int province) {
  // A literal 0 as the last argument picks this form, as int is the exact match; nullptr picks the
  // one with a third text.
  Show(type, country, {a, b}, {b}, province, NOID, -1);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c, const char* d) {
  Show(type, country, {a, b, c, d}, {b, c, d}, -1, NOID, -1);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b,
                                  const char* c) {
  Show(type, country, {a, b, c}, {b, c}, -1, NOID, -1);
}

void CMessageHandler::ShowMessage(MessageType type, int country, const char* a, const char* b) {
  Show(type, country, {a, b}, {b}, -1, NOID, -1);
}
