// Combat sound patterns: the battle scripts, one timer step of a pattern, and the played list.
#include "graphics/CombatSoundPattern.h"

#include <cmath>

#include "core/NotBuilt.h"
#include "core/Random.h"
#include "graphics/Sound.h"
#include "mapview/GameMap.h"

namespace {
// Runs the sound scripts of battles: each script is an array of SRow rows that a CPattern steps
// through, and PatternPlayer holds the running patterns. A timer call to UpdatePatterns finds the
// listener, takes the list's lock and gives each pattern one UpdateSong call. That call counts
// down ticks and steps, and once the wait is over it runs rows until one sets a new wait or the
// script ends. Patterns in the list belong to it: an ended one is deleted there, the rest in the
// destructor.
constexpr SRow Play(uint8_t steps, int a, int b, int c, uint32_t note) {
  return SRow{PATTERN_PLAY, steps, note, {a, b, c}, 128, 128, 3};
}
constexpr SRow Jump(uint8_t row) { return SRow{PATTERN_JUMP, row, 0, {0, 0, 0}, 128, 128, 0}; }
}  // namespace

// Loops from its first row; one round takes 79 steps.
SRow _LandCombatPattern[] = {
    Play(8, 6, 11, 8, 98),  Play(7, 7, 8, 6, 98),
    Play(6, 6, 9, 7, 86),   Play(14, 7, 6, 9, 98),
    Play(8, 6, 11, 10, 86), Play(8, 11, 10, 11, 98),
    Play(7, 8, 7, 6, 86),   Play(7, 10, 9, 10, 98),
    Play(14, 6, 6, 8, 86),  Jump(0),
};

// Jumps back to row 1, so row 0 is heard once as an opening and rows 1 to 3 then repeat every 51
// steps.
SRow _NavalCombatPattern[] = {
    Play(16, 3, 4, 3, 86),
    Play(17, 3, 4, 4, 86),
    Play(16, 3, 4, 3, 86),
    Play(18, 3, 4, 4, 86),
    Jump(1),
};

SRow _AirCombatPattern[] = {
    Play(16, 17, 18, 17, 86),
    Play(17, 17, 18, 18, 86),
    Play(16, 17, 18, 17, 86),
    Play(18, 17, 18, 18, 86),
    Jump(1),
};

SRow _BombardPattern[] = {
    Play(33, 0, 1, 2, 86),
    Play(30, 0, 1, 2, 86),
    Play(32, 0, 1, 2, 86),
    Jump(1),
};

CPatternList PatternPlayer;

CPattern::CPattern(SRow* rows, int period, CPoint position)
    : m_pRows(rows), m_Period(period), m_Position(position) {}

// Both counters start at 1, so the next UpdateSong call runs row 0 without waiting a period.
void CPattern::Init() {
  m_CurrentRow = 0;
  m_Wait = 1;
  m_TickCounter = 1;
}

int CPattern::Loudness(CPoint listener) const {
  // The position (-1, -1) marks a pattern without a place on the map.
  if (m_Position.x == -1 && m_Position.y == -1) return m_pRows[m_CurrentRow].volume;
  const double dx = double(listener.x) - m_Position.x;
  const double dy = double(listener.y) - m_Position.y;
  const double half = std::sqrt(dx * dx + dy * dy) * 0.5;
  // Far beyond hearing: no need to shift a value that does not fit an int.
  if (half >= 4096.0) return 0;
  // Loudness falls by one for every 8 units of distance: 800 away gives half 400, d 100 and
  // loudness 92; from 1536 on it is 0.
  const int d = int(half) >> 2;
  return d > 192 ? 0 : 192 - d;
}

bool CPattern::UpdateSong(CPoint listener) {
  if (--m_TickCounter != 0) return true;
  // Taken before any row runs, so when a jump leads to a play row, the jump row's volume counts
  // for a pattern without a position. That is why Jump fills in 128 too.
  const int loudness = Loudness(listener);
  m_TickCounter = m_Period;
  --m_Wait;
  // A script whose jumps never reach a play or wait row would spin here forever; such a script
  // ends instead.
  int rowsRun = 0;
  while (m_Wait == 0) {
    if (++rowsRun > 256) return false;
    const SRow& row = m_pRows[m_CurrentRow];
    switch (row.command) {
      case PATTERN_JUMP: m_CurrentRow = row.argument; break;
      case PATTERN_WAIT:
        m_Wait = row.argument;
        ++m_CurrentRow;
        break;
      case PATTERN_END: return false;
      case PATTERN_PLAY: {
        const int k = row.choices > 0 ? vxcosmeticrand() % row.choices : 0;
        m_LastSound = row.sounds[k < 3 ? k : 0];
        // Loudness only decides whether the effect is played; the wait below is set either way, so
        // an unheard battle keeps its rhythm.
        if (loudness > 0) {
          if (gpSound) {
            gpSound->Play(m_LastSound);
          } else {
            ReportNotBuilt("the sound object (gpSound)");
          }
        }
        m_Wait = row.argument;
        ++m_CurrentRow;
        break;
      }
      default: return false;
    }
  }
  return true;
}

CPatternList::CPatternList() { Windows::InitializeCriticalSection(&m_Lock); }

CPatternList::~CPatternList() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  RemoveAll();
  Windows::DeleteCriticalSection(&m_Lock);
}

void CPatternList::AddPattern(CPattern* pattern) {
  Windows::EnterCriticalSection(&m_Lock);
  // A pattern listed twice would be advanced twice per call and deleted twice.
  if (!Contains(pattern)) AddTail(pattern);
  Windows::LeaveCriticalSection(&m_Lock);
}

// Takes the pattern out without deleting it, unlike the end of a script in UpdatePatterns.
void CPatternList::RemovePattern(CPattern* pattern) {
  Windows::EnterCriticalSection(&m_Lock);
  Remove(pattern);
  Windows::LeaveCriticalSection(&m_Lock);
}

void CPatternList::UpdatePatterns() {
  // Without a map view no placed battle is within hearing; the scripts still run.
  CPoint listener{-100000, -100000};
  if (!CGameMap::GetViewCentre(&listener)) listener = CPoint{-100000, -100000};
  UpdatePatterns(listener);
}

void CPatternList::UpdatePatterns(CPoint listener) {
  Windows::EnterCriticalSection(&m_Lock);
  for (auto it = Head(); !it.IsNone();) {
    // Fetched first, because the current entry may be removed below.
    auto next = it.Next();
    CPattern* pattern = it.Get();
    if (!pattern->UpdateSong(listener)) {
      Remove(it);
      delete pattern;
    }
    it = next;
  }
  Windows::LeaveCriticalSection(&m_Lock);
}
