#pragma once
// Combat sound patterns: SRow scripts, the CPattern that runs one for a battle, the CPatternList
// that the game clock's timer advances, and the four scripts of the battles.
#include <cstdint>

#include "WindowsCompat/CriticalSection.h"
#include "core/List.h"
#include "core/Point.h"

enum PatternCommand : uint32_t {
  PATTERN_PLAY = 0,
  PATTERN_END = 1,
  PATTERN_JUMP = 2,
  PATTERN_WAIT = 3
};

struct SRow {
  uint32_t command;
  uint8_t argument;  // play: steps after the effect; jump: the row to go on at; wait: steps
  uint32_t note;     // not used by the player
  int32_t sounds[3];
  uint8_t volume;  // for patterns without a map position
  uint8_t pan;
  int8_t choices;  // how many of the three ids to choose from; 0 = always the first
};

extern SRow _LandCombatPattern[];
extern SRow _NavalCombatPattern[];
extern SRow _AirCombatPattern[];
extern SRow _BombardPattern[];

class CPattern {
 public:
  CPattern(SRow* rows, int period, CPoint position);
  // Starts the script again.
  void Init();
  // One timer call; false when the script has ended.
  bool UpdateSong(CPoint listener);
  // How loud the pattern is for a listener: 0-192 by distance, the row's volume without a
  // position.
  int Loudness(CPoint listener) const;

  int GetLastSound() const { return m_LastSound; }
  int GetCurrentRow() const { return m_CurrentRow; }

 private:
  SRow* m_pRows;
  int m_CurrentRow = 0;
  int m_Wait = 1;
  int m_LastSound = 0;
  int m_TickCounter = 1;
  int m_Period;
  CPoint m_Position;
};

class CPatternList : public CList<CPattern*> {
 public:
  CPatternList();
  ~CPatternList() override;
  void AddPattern(CPattern* pattern);
  void RemovePattern(CPattern* pattern);
  // Advances every pattern for the listener at the centre of the map view; one that ends is
  // removed and deleted.
  void UpdatePatterns();
  void UpdatePatterns(CPoint listener);

 private:
  Windows::CRITICAL_SECTION m_Lock;
};

extern CPatternList PatternPlayer;
