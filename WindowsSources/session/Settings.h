#pragma once
// The player's options: one fixed 624-byte record kept in "config.vx" between runs, and the
// named on/off options that a scenario offers and the script directives test.
#include <cstddef>
#include <cstdint>

#include "core/List.h"

class CVXParser;

constexpr int MESSAGE_TYPE_COUNT = 150;

// The whole content of "config.vx", little-endian, as it lies in memory.
struct SOptionsRecord {
  uint32_t header[3];  // 306, 624, 150: the record's version
  uint32_t reserved;
  uint8_t logFlags[MESSAGE_TYPE_COUNT];
  uint8_t boxFlags[MESSAGE_TYPE_COUNT];
  uint8_t pauseFlags[MESSAGE_TYPE_COUNT];
  char playerName[64];
  char lastIp[32];
  uint8_t padding[2];
  int32_t aiAggressiveness;
  int32_t difficulty;    // 0 to 4
  int32_t gameSpeed;     // 0 to 7
  int32_t shareCountry;  // several players may choose the same country
  int32_t soundVolume;   // 0 to 100
  int32_t musicVolume;
  int32_t autosave;  // 0 to 4
  int32_t showHints;
  int32_t lastHint;
  int32_t unitCounters;
  int32_t autoResourceConvoys;
  int32_t autoSupplyConvoys;
  int32_t autoConvoyMaintenance;
  int32_t autoLeaderAssignment;
  int32_t autoLeaderPromotion;
};
static_assert(sizeof(SOptionsRecord) == 624);
static_assert(offsetof(SOptionsRecord, logFlags) == 16 &&
              offsetof(SOptionsRecord, boxFlags) == 166 &&
              offsetof(SOptionsRecord, pauseFlags) == 316);
static_assert(offsetof(SOptionsRecord, playerName) == 466 &&
              offsetof(SOptionsRecord, lastIp) == 530);
static_assert(offsetof(SOptionsRecord, aiAggressiveness) == 564 &&
              offsetof(SOptionsRecord, gameSpeed) == 572);
static_assert(offsetof(SOptionsRecord, soundVolume) == 580 &&
              offsetof(SOptionsRecord, autosave) == 588);
static_assert(offsetof(SOptionsRecord, autoLeaderPromotion) == 620);

constexpr uint32_t OPTIONS_VERSION = 306;
constexpr uint32_t OPTIONS_SIZE = 624;

class CParseOption {
 public:
  CParseOption() = default;
  // Reads one option block up to and including its "}"; 0.
  int ParseFields(CVXParser& parser);

  char m_Name[256] = {};
  char m_DisplayName[256] = {};
  bool m_On = false;
};

class CSettings {
 public:
  static constexpr const char* FILE_NAME = "config.vx";

  CSettings();
  ~CSettings();
  CSettings(const CSettings&) = delete;
  CSettings& operator=(const CSettings&) = delete;

  // Loads "config.vx"; a missing, short or foreign file gives the defaults, which are saved.
  void Init();
  void InitSettings();
  void SaveSettings();
  // Takes the record from another options file when it exists and its header matches.
  void GetOptions(const char* fileName);
  // Writes the record to the named file. False when it could not be written; the previous
  // file of that name is then kept.
  bool SetOptions(const char* fileName);
  void SetPlayerName(const char* name);
  void SetLastIp(const char* address);

  CParseOption* GetOption(const char* name);
  // The existing option of that name (the caller keeps the new one), or null once the list has
  // taken the new option.
  CParseOption* AddParseOption(CParseOption* option);
  CParseOption* SetParseOption(const char* name, bool on);
  bool IsParseOption(const char* name);
  void ClearParseOptions();

  SOptionsRecord& Record() { return *_pRecord; }
  const SOptionsRecord& Record() const { return *_pRecord; }
  CList<CParseOption*>& ParseOptions() { return _Options; }

 private:
  // Reads the named file into the record when its header matches; true then.
  bool Load(const char* fileName);
  void TerminateTexts();

  SOptionsRecord* _pRecord;
  CList<CParseOption*> _Options;
};

extern CSettings* gpSettings;

// The script reader's question about the parse options, answered by gpSettings.
void InstallSettingsLinks();
