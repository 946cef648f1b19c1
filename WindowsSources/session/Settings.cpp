// The options record "config.vx" and the scenario's named parse options.
#include "session/Settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/File.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/WorldLinks.h"

// Keeps the options record in memory, moves it to and from disk as raw bytes, and holds the list
// of named parse options that scripts test. A file replaces the record only after its header has
// matched, and its message flags are then handed to the message handler. Saving goes the other
// way: it first pulls the handler's flags into the record, so the handler must already hold the
// loaded flags when a save follows a load. Parse options live apart from the record and are not
// written with it.
CSettings* gpSettings = nullptr;

namespace {

bool IsParseOptionLink(const char* name) {
  return gpSettings != nullptr && gpSettings->IsParseOption(name);
}

// The options file's name under the mod folder when one is set.
std::string ModdedName(const char* fileName) {
  // With szModDir "winter" and fileName "config.vx" the result is "winter\config.vx".
  if (szModDir[0] == '\0') return fileName;
  return std::string(szModDir) + "\\" + fileName;
}

// A failed write leaves the previous file whole.
bool WriteRecord(const std::string& name, const void* data, size_t size) {
  return ReplaceFile(DataFilePath(name.c_str()), data, size);
}

void TakeMessageSettings(SOptionsRecord& record) {
  if (gWorldLinks.UpdateMessageSettings)
    gWorldLinks.UpdateMessageSettings(record);
  else
    ReportNotBuilt("CMessageHandler::UpdateSettings");
}

void GiveMessageSettings(const SOptionsRecord& record) {
  if (gWorldLinks.InitMessages)
    gWorldLinks.InitMessages(record);
  else
    ReportNotBuilt("CMessageHandler::InitMessages");
}

}  // namespace

// ---- Parse options ----

int CParseOption::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    // A nested block is skipped whole, so the keys inside it are not taken for this option's own.
    if (value.type == TOK_LBRACE) {
      parser.SkipBlock();
      continue;
    }
    switch (parser.GetKey().type) {
      case KW_TAG: Kestrel::CopyText(m_Name, value.text); break;
      case KW_STATUS: m_On = value.type == KW_YES; break;
      case KW_NAME: {
        const char* text = TextStrings.GetString(value.text);
        // When the text table has no entry for the key, the key itself becomes the display name.
        Kestrel::CopyText(m_DisplayName,
                          std::strcmp(text, UNKNOWN_STRING) == 0 ? value.text : text);
        break;
      }
      default: break;
    }
  }
  return 0;
}

// ---- The record ----

CSettings::CSettings() : _pRecord(new SOptionsRecord) {
  // The whole record goes to disk byte for byte, so unset fields and padding must hold defined
  // values.
  std::memset(_pRecord, 0, sizeof *_pRecord);
  _pRecord->header[0] = OPTIONS_VERSION;
  _pRecord->header[1] = OPTIONS_SIZE;
  _pRecord->header[2] = MESSAGE_TYPE_COUNT;
  InstallSettingsLinks();
}

// Without an options record every option is off.
void InstallSettingsLinks() { gScriptLinks.IsParseOption = &IsParseOptionLink; }

CSettings::~CSettings() {
  delete _pRecord;
  _Options.RemoveAll();
}

bool CSettings::Load(const char* fileName) {
  const std::string name = ModdedName(fileName);
  std::FILE* probe = fopen_fixed(name.c_str(), "rb");
  if (probe == nullptr) return false;
  std::fclose(probe);
  // A short or foreign file is refused whole: the record is replaced only by a complete one.
  SOptionsRecord read;
  std::memset(&read, 0, sizeof read);
  CFile file(fileName);
  if (!file.Read(&read, sizeof read)) return false;
  // A mismatch in any of the three words returns before the copy, so the options in use stay as
  // they were.
  if (read.header[0] != OPTIONS_VERSION || read.header[1] != OPTIONS_SIZE ||
      read.header[2] != MESSAGE_TYPE_COUNT)
    return false;
  *_pRecord = read;
  TerminateTexts();
  return true;
}

// Text read from a file may fill its array to the last byte. Forcing a final zero keeps later
// string reads inside the field, at most 63 characters for the name and 31 for the address.
void CSettings::TerminateTexts() {
  _pRecord->playerName[sizeof _pRecord->playerName - 1] = '\0';
  _pRecord->lastIp[sizeof _pRecord->lastIp - 1] = '\0';
}

void CSettings::Init() {
  if (!Load(FILE_NAME)) {
    InitSettings();
    return;
  }
  // Must come before SaveSettings, which copies the handler's flags back into the record and would
  // otherwise overwrite the ones just loaded.
  GiveMessageSettings(*_pRecord);
  SaveSettings();
}

void CSettings::InitSettings() {
  SOptionsRecord& r = *_pRecord;
  r.header[0] = OPTIONS_VERSION;
  r.header[1] = OPTIONS_SIZE;
  r.header[2] = MESSAGE_TYPE_COUNT;
  std::memset(r.playerName, 0, sizeof r.playerName);
  std::memset(r.lastIp, 0, sizeof r.lastIp);
  std::memset(r.padding, 0, sizeof r.padding);
  Kestrel::CopyText(r.playerName, "Player");
  // The message flags have no constants here: their defaults are whatever the handler holds now.
  TakeMessageSettings(r);
  r.difficulty = 2;
  r.aiAggressiveness = 1;
  r.gameSpeed = 2;
  r.shareCountry = 0;
  r.soundVolume = 100;
  r.musicVolume = 100;
  r.autosave = 1;
  r.showHints = 1;
  r.lastHint = 1;
  r.unitCounters = 0;
  r.autoSupplyConvoys = 1;
  r.autoResourceConvoys = 1;
  r.autoConvoyMaintenance = 1;
  r.autoLeaderAssignment = 1;
  r.autoLeaderPromotion = 0;
  r.reserved = 0;
  SaveSettings();
}

void CSettings::SaveSettings() { SetOptions(FILE_NAME); }

bool CSettings::SetOptions(const char* fileName) {
  TakeMessageSettings(*_pRecord);
  TerminateTexts();
  // The mod folder's copy is tried first. If that write fails, or no mod is set, the file goes
  // under its plain name, and the result is that of the last attempt.
  if (szModDir[0] != '\0' && WriteRecord(ModdedName(fileName), _pRecord, sizeof *_pRecord))
    return true;
  return WriteRecord(fileName, _pRecord, sizeof *_pRecord);
}

void CSettings::GetOptions(const char* fileName) {
  // A null name or a refused file changes nothing. An accepted record is also saved to
  // "config.vx", so it lasts into the next run.
  if (fileName == nullptr || !Load(fileName)) return;
  GiveMessageSettings(*_pRecord);
  SaveSettings();
}

void CSettings::SetPlayerName(const char* name) {
  // Clearing the field first keeps the tail of a longer old name out of the saved file.
  std::memset(_pRecord->playerName, 0, sizeof _pRecord->playerName);
  Kestrel::CopyText(_pRecord->playerName, name ? name : "");
}

void CSettings::SetLastIp(const char* address) {
  std::memset(_pRecord->lastIp, 0, sizeof _pRecord->lastIp);
  Kestrel::CopyText(_pRecord->lastIp, address ? address : "");
}

CParseOption* CSettings::GetOption(const char* name) {
  // Case is ignored, so "Foo" and "foo" are one option and AddParseOption refuses the second.
  for (auto it = _Options.Head(); !it.IsNone(); it = it.Next())
    if (Windows::stricmp(it.Get()->m_Name, name) == 0) return it.Get();
  return nullptr;
}

CParseOption* CSettings::AddParseOption(CParseOption* option) {
  if (CParseOption* existing = GetOption(option->m_Name)) return existing;
  _Options.AddTail(option);
  return nullptr;
}

CParseOption* CSettings::SetParseOption(const char* name, bool on) {
  CParseOption* option = GetOption(name);
  if (option) option->m_On = on;
  return option;
}

bool CSettings::IsParseOption(const char* name) {
  CParseOption* option = GetOption(name);
  return option != nullptr && option->m_On;
}

void CSettings::ClearParseOptions() {
  // The list holds plain pointers, so stepping on after a delete is valid. RemoveAll then drops
  // the stale pointers; those obtained earlier from GetOption are dead too.
  for (auto it = _Options.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  _Options.RemoveAll();
}
