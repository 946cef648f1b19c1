// CDPlayer: opening the CD audio device, reading the tracks, playing, pausing and the clock.
#include "graphics/CDAudioPlayer.h"

#include <cstdarg>
#include <vector>

#include "WindowsCompat/Time.h"
#include "WindowsCompat/stubs.h"
#include "core/Random.h"
#include "session/StartUp.h"

using Windows::DWORD;
using Windows::UINT;

// Plays CD tracks through MCI commands and keeps its own clock of the playing track. The
// constructor opens the device and then reads the track lengths, which Play, the shuffles and
// IsPlaying depend on. Every shuffle ends in Play, which starts the clock; IsPlaying compares that
// clock with the stored length and does not ask the device. The device id is shared by the whole
// file, and all commands and clock readings go through two replaceable function pointers.
CDPlayer* gpCD = nullptr;

DWORD (*CDPlayer::sSendCommand)(UINT, UINT, uintptr_t, uintptr_t) = Windows::mciSendCommandA;
DWORD (*CDPlayer::sTime)() = Windows::timeGetTime;

namespace {

UINT gDeviceID = 0;
MCI_OPEN_PARMSA gOpenParms;
MCI_STATUS_PARMS gStatusParms;
char gDriveName[12];

// MCI takes the window to notify in the low word of the callback value.
uintptr_t NotifyWindow() { return reinterpret_cast<uintptr_t>(MainWindowsHwnd) & 0xFFFF; }

DWORD MakeTMSF(int track, int minute, int second, int frame) {
  // Track 2 at 3 minutes, 25 seconds and 10 frames packs to 0x0A190302.
  return DWORD(track & 0xFF) | DWORD(minute & 0xFF) << 8 | DWORD(second & 0xFF) << 16 |
         DWORD(frame & 0xFF) << 24;
}

// The track numbers of a -1-ended argument list; at most the disc's maximum.
std::vector<int> TrackList(int track, va_list rest) {
  std::vector<int> tracks;
  // Callers must end the list with -1; a list that starts with -1 comes back empty.
  while (track != -1 && tracks.size() < CD_MAX_TRACKS) {
    tracks.push_back(track);
    track = va_arg(rest, int);
  }
  return tracks;
}

}  // namespace

CDPlayer::CDPlayer() {
  // A non-zero id would make OpenDevice return without opening anything.
  gDeviceID = 0;
  OpenDevice();
  ReadCDInfo();
}

CDPlayer::~CDPlayer() { CloseDevice(); }

UINT CDPlayer::GetDeviceID() const { return gDeviceID; }

int CDPlayer::GetTrackLength(int track) const {
  return track >= 1 && track <= m_nTracks ? m_Length[track] : 0;
}

DWORD CDPlayer::OpenDevice() {
  if (m_bDisabled || gDeviceID != 0) return gDeviceID;
  gOpenParms = MCI_OPEN_PARMSA{};
  gOpenParms.lpstrDeviceType = MCI_DEVTYPE_CD_AUDIO;
  DWORD result = sSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                              reinterpret_cast<uintptr_t>(&gOpenParms));
  if (result != 0) return result;
  gDeviceID = gOpenParms.wDeviceID;
  MCI_SET_PARMS set{};
  // Play builds its positions as track, minute, second and frame, so the device must read them in
  // that format.
  set.dwTimeFormat = MCI_FORMAT_TMSF;
  return sSendCommand(gDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<uintptr_t>(&set));
}

int CDPlayer::ReadCDInfo() {
  if (m_bDisabled) return 0;
  gStatusParms = MCI_STATUS_PARMS{};
  gStatusParms.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
  if (sSendCommand(gDeviceID, MCI_STATUS, MCI_STATUS_ITEM,
                   reinterpret_cast<uintptr_t>(&gStatusParms)) != 0)
    return 0;
  uintptr_t count = gStatusParms.dwReturn;
  // The cap bounds the loop below and later indexes into the length arrays, which count tracks
  // from 1.
  m_nTracks = int16_t(count > CD_MAX_TRACKS ? CD_MAX_TRACKS : count);
  for (int track = 1; track <= m_nTracks; ++track) {
    // Cleared for each track, so a query that writes no result gives length 0, not the previous
    // track's.
    gStatusParms = MCI_STATUS_PARMS{};
    gStatusParms.dwItem = MCI_STATUS_LENGTH;
    gStatusParms.dwTrack = DWORD(track);
    sSendCommand(gDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_TRACK,
                 reinterpret_cast<uintptr_t>(&gStatusParms));
    // Minutes, seconds and frames in the low three bytes.
    const uintptr_t msf = gStatusParms.dwReturn;
    m_LengthMinutes[track] = int16_t(msf & 0xFF);
    m_LengthSeconds[track] = int16_t((msf >> 8) & 0xFF);
    m_LengthFrames[track] = int16_t((msf >> 16) & 0xFF);
    // 3 minutes and 25 seconds give 205. The frames are dropped, so the clock can end a track up
    // to a second early.
    m_Length[track] = int16_t(m_LengthMinutes[track] * 60 + m_LengthSeconds[track]);
  }
  return m_nTracks;
}

void CDPlayer::Play(short track) {
  if (m_bDisabled || track < 1 || track > m_nTracks) return;
  MCI_PLAY_PARMS play{};
  play.dwCallback = NotifyWindow();
  play.dwFrom = MakeTMSF(track, 0, 0, 0);
  // The end lies in the same track, so playback does not run on into the next one.
  play.dwTo =
      MakeTMSF(track, m_LengthMinutes[track], m_LengthSeconds[track], m_LengthFrames[track]);
  if (sSendCommand(gDeviceID, MCI_PLAY, MCI_NOTIFY | MCI_FROM | MCI_TO,
                   reinterpret_cast<uintptr_t>(&play)) != 0)
    return;
  // Reached only when the device accepted the command; after a failure the earlier track and clock
  // stand.
  m_StartTime = sTime();
  m_PauseTime = 0;
  m_bPaused = false;
  m_CurrentTrack = track;
  m_LastTrack = track;
}

void CDPlayer::PlayFromList(const int* tracks, int count) {
  // Keeps the remainder below from dividing by zero when the list is empty.
  if (count <= 0) return;
  Play(short(tracks[vxcosmeticrand() % count]));
}

// A disc without tracks has nothing to choose from: nothing plays.
void CDPlayer::Shuffle() {
  if (m_bDisabled || m_nTracks <= 0) return;
  // Tracks count from 1: a random 25 on a disc of 12 tracks gives 25 % 12 + 1 = 2.
  Play(short(vxcosmeticrand() % m_nTracks + 1));
}

void CDPlayer::Shuffle(int track, ...) {
  va_list rest;
  va_start(rest, track);
  std::vector<int> tracks = TrackList(track, rest);
  va_end(rest);
  if (m_bDisabled) return;
  PlayFromList(tracks.data(), int(tracks.size()));
}

void CDPlayer::ShuffleExc(int track, ...) {
  va_list rest;
  va_start(rest, track);
  std::vector<int> excluded = TrackList(track, rest);
  va_end(rest);
  if (m_bDisabled) return;
  std::vector<int> tracks;
  // Excluding 2 and 4 on a disc of five leaves 1, 3 and 5; excluding every track plays nothing.
  for (int t = 1; t <= m_nTracks; ++t) {
    bool listed = false;
    for (int e : excluded) listed = listed || e == t;
    if (!listed) tracks.push_back(t);
  }
  PlayFromList(tracks.data(), int(tracks.size()));
}

// A resumed track's start moves on by the pause, so the clock still ends it on time.
void CDPlayer::PauseResume() {
  if (m_bDisabled) return;
  MCI_GENERIC_PARMS parms{};
  if (m_bPaused) {
    if (sSendCommand(gDeviceID, MCI_RESUME, 0, reinterpret_cast<uintptr_t>(&parms)) != 0) return;
    // Started at 1000, paused at 5000 and resumed at 9000, the start becomes 5000, so 4000 ms have
    // elapsed, as at the pause.
    m_StartTime += sTime() - m_PauseTime;
    m_bPaused = false;
    m_PauseTime = 0;
  } else {
    if (sSendCommand(gDeviceID, MCI_PAUSE, 0, reinterpret_cast<uintptr_t>(&parms)) != 0) return;
    m_bPaused = true;
    m_PauseTime = sTime();
  }
}

void CDPlayer::Stop() {
  if (m_bDisabled) return;
  MCI_GENERIC_PARMS parms{};
  sSendCommand(gDeviceID, MCI_STOP, 0, reinterpret_cast<uintptr_t>(&parms));
  // IsPlaying now answers 0, while m_LastTrack still holds the track.
  m_CurrentTrack = 0;
}

int CDPlayer::IsPlaying() {
  if (m_bDisabled || m_CurrentTrack < 1 || m_CurrentTrack > m_nTracks) return 0;
  const uint32_t until = m_bPaused ? m_PauseTime : sTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x100 is
  // 512 ms.
  const uint32_t elapsed = until - m_StartTime;
  return elapsed < uint32_t(m_Length[m_CurrentTrack]) * 1000u ? m_CurrentTrack : 0;
}

void CDPlayer::CloseDevice() {
  if (m_bDisabled || gDeviceID == 0) return;
  MCI_GENERIC_PARMS parms{};
  sSendCommand(gDeviceID, MCI_STOP, 0, reinterpret_cast<uintptr_t>(&parms));
  m_CurrentTrack = 0;
  sSendCommand(gDeviceID, MCI_CLOSE, 0, reinterpret_cast<uintptr_t>(&parms));
  // Zero lets OpenDevice open the device again and makes a second close do nothing.
  gDeviceID = 0;
}

void InitCDROMDrive() {}

const char* GetCDROMDrive() { return gDriveName; }
