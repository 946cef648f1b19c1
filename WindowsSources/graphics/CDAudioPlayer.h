#pragma once
// CDPlayer: the compact disc's audio tracks through the platform's MCI service, with the
// player's own bookkeeping of tracks, lengths and play time.
#include <cstdint>

#include "WindowsCompat/WindowsTypes.h"

constexpr int CD_MAX_TRACKS = 100;

class CDPlayer {
 public:
  CDPlayer();
  virtual ~CDPlayer();
  CDPlayer(const CDPlayer&) = delete;
  CDPlayer& operator=(const CDPlayer&) = delete;

  Windows::DWORD OpenDevice();
  int ReadCDInfo();
  void Play(short track);
  // A random track of the disc; nothing when the disc has no tracks.
  void Shuffle();
  // A random track of the list (ended by -1); nothing for an empty list. The first track is an
  // int, since the argument before the list must be of a promoted type.
  void Shuffle(int track, ...);
  // A random track of the disc that is not in the list (ended by -1).
  void ShuffleExc(int track, ...);
  void PauseResume();
  void Stop();
  // The current track while it should still be playing by the clock, else 0.
  int IsPlaying();
  void CloseDevice();
  Windows::UINT GetDeviceID() const;

  bool IsDisabled() const { return m_bDisabled; }
  void SetDisabled(bool disabled) { m_bDisabled = disabled; }
  bool IsPaused() const { return m_bPaused; }
  int GetTrackCount() const { return m_nTracks; }
  int GetTrackLength(int track) const;
  int GetCurrentTrack() const { return m_CurrentTrack; }
  int GetLastTrack() const { return m_LastTrack; }

  // The MCI call and the clock; tests stand in for the system's.
  static Windows::DWORD (*sSendCommand)(Windows::UINT device, Windows::UINT message,
                                        uintptr_t flags, uintptr_t parameters);
  static Windows::DWORD (*sTime)();

 private:
  void PlayFromList(const int* tracks, int count);

  bool m_bDisabled = false;
  bool m_bPaused = false;
  int16_t m_nTracks = 0;
  int16_t m_Length[CD_MAX_TRACKS + 1] = {};
  int16_t m_LengthMinutes[CD_MAX_TRACKS + 1] = {};
  int16_t m_LengthSeconds[CD_MAX_TRACKS + 1] = {};
  int16_t m_LengthFrames[CD_MAX_TRACKS + 1] = {};
  int16_t m_CurrentTrack = 0;
  int16_t m_LastTrack = 0;
  uint32_t m_StartTime = 0;
  uint32_t m_PauseTime = 0;
};

extern CDPlayer* gpCD;

// Start-up's CD drive set-up: the game's music comes from its music files, so nothing.
void InitCDROMDrive();
// The drive's name: a static text that nothing fills.
const char* GetCDROMDrive();

// The MCI records the player sends (the system's layout on this platform).
struct MCI_OPEN_PARMSA {
  uintptr_t dwCallback;
  Windows::UINT wDeviceID;
  uintptr_t lpstrDeviceType;
  const char* lpstrElementName;
  const char* lpstrAlias;
};
struct MCI_SET_PARMS {
  uintptr_t dwCallback;
  Windows::DWORD dwTimeFormat;
  Windows::DWORD dwAudio;
};
struct MCI_STATUS_PARMS {
  uintptr_t dwCallback;
  uintptr_t dwReturn;
  Windows::DWORD dwItem;
  Windows::DWORD dwTrack;
};
struct MCI_PLAY_PARMS {
  uintptr_t dwCallback;
  Windows::DWORD dwFrom;
  Windows::DWORD dwTo;
};
struct MCI_GENERIC_PARMS {
  uintptr_t dwCallback;
};

constexpr Windows::UINT MCI_OPEN = 0x0803, MCI_CLOSE = 0x0804, MCI_PLAY = 0x0806, MCI_STOP = 0x0808,
                        MCI_PAUSE = 0x0809, MCI_SET = 0x080D, MCI_STATUS = 0x0814,
                        MCI_RESUME = 0x0855;
constexpr uintptr_t MCI_NOTIFY = 0x1, MCI_WAIT = 0x2, MCI_FROM = 0x4, MCI_TO = 0x8,
                    MCI_TRACK = 0x10, MCI_OPEN_TYPE_ID = 0x1000, MCI_OPEN_TYPE = 0x2000,
                    MCI_SET_TIME_FORMAT = 0x400, MCI_STATUS_ITEM = 0x100;
constexpr Windows::DWORD MCI_STATUS_LENGTH = 1, MCI_STATUS_NUMBER_OF_TRACKS = 3,
                         MCI_FORMAT_TMSF = 10, MCI_DEVTYPE_CD_AUDIO = 516;
