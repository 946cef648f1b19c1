// CSong: play lists from the music folder and the choice of the next song.
#include "graphics/Song.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "GameWrapper/SimpleSound.h"
#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "mapview/Player.h"
#include "session/Settings.h"
#include "session/StartUp.h"

namespace {
// Reads song names from text files into four lists, picks one by the player's situation and hands
// its path to the sound service. Update drives this: whenever the service reports no music
// playing, SwitchSong chooses again. The lists own their names as heap copies, and gpSongHandler
// holds the one handler that CreateSongHandler makes.
constinit Kestrel::Logging gLog("sound", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

char* CopyName(const char* name) {
  const size_t n = std::strlen(name);
  char* copy = new char[n + 1];
  std::memcpy(copy, name, n + 1);
  return copy;
}

}  // namespace

CSong* gpSongHandler = nullptr;
// Kept outside the handler, so a handler made after a song was chosen begins with a random one.
bool first = true;

bool IsPlainMusicName(const char* name) {
  if (!name || !*name) return false;
  const size_t n = strnlen(name, 256);
  // A length of 256 means no terminator was found in that many characters; refusing it here lets
  // the string calls below run on a terminated name.
  if (n > 255) return false;
  // Two dots anywhere refuse the name, so "a..b.txt" fails as well.
  if (std::strcmp(name, ".") == 0 || std::strstr(name, "..")) return false;
  for (size_t i = 0; i < n; ++i)
    if (name[i] == '/' || name[i] == '\\' || name[i] == ':') return false;
  return true;
}

CSong::CSong() {
  LoadPlayList(PLAYLIST_LOBBY, "lobby.txt");
  LoadPlayList(PLAYLIST_WAR, "war.txt");
  LoadPlayList(PLAYLIST_PEACE, "peace.txt");
  // Needs the lists loaded above; the custom list is still empty, so it cannot be chosen yet.
  SwitchSong();
}

CSong::~CSong() {
  for (int i = 0; i < 4; ++i) ClearPlayList(PlayList(i));
}

void CSong::ClearPlayList(PlayList list) {
  CList<char*>& songs = m_PlayLists[list];
  // The list holds bare pointers, so the names from CopyName are freed before the entries go.
  for (auto it = songs.Head(); !it.IsNone(); it = it.Next()) delete[] it.Get();
  songs.RemoveAll();
}

// A list name comes from a scenario or a received event: it must stay inside the music folder.
void CSong::LoadPlayList(PlayList list, const char* file) {
  // Cleared before any check, so a refused or unopened file leaves the list empty; for the custom
  // list, SwitchSong then goes back to the other three.
  ClearPlayList(list);
  if (!IsPlainMusicName(file)) {
    gLog.warn("play list name refused: not a plain name in the music folder");
    return;
  }
  std::string path = std::string(MusicPath) + "\\" + file;
  CFile in(path.c_str());
  if (in.ErrorFlag()) return;
  char line[256];
  while (true) {
    in.ReadLine(line);
    if (in.ErrorFlag()) break;
    // Drops blank lines and names of one or two characters.
    if (std::strlen(line) < 3) continue;
    // Song names become file names too: the same rule.
    if (!IsPlainMusicName(line)) continue;
    m_PlayLists[list].AddTail(CopyName(line));
  }
}

bool CSong::HasCustomSong() const { return !m_PlayLists[PLAYLIST_CUSTOM].IsEmpty(); }

void CSong::SwitchSong() {
  if (nomusic) return;
  PlayList list = PLAYLIST_LOBBY;
  // A custom list goes before war and peace; the lobby list serves only while there is no player.
  if (HasCustomSong()) {
    list = PLAYLIST_CUSTOM;
  } else if (gpPlayer != nullptr) {
    list = gpPlayer->AmIAtWar() ? PLAYLIST_WAR : PLAYLIST_PEACE;
  }
  const CList<char*>& songs = m_PlayLists[list];
  const char* song = m_CurrentSong;
  const int n = songs.GetSize();
  // An empty list leaves first untouched, so the opening song is still the head of the next filled
  // list.
  if (n > 0) {
    int index = 0;
    if (first) {
      first = false;
    } else {
      // With 5 songs, a draw of 12 gives index 2, two steps on from the head.
      index = vxcosmeticrand() % n;
    }
    auto it = songs.Head();
    for (int i = 0; i < index; ++i) it = it.Next();
    song = it.Get();
  }
  if (!song) return;
  CSimpleSound* service = CSimpleSound::Current();
  if (!service) {
    ReportNotBuilt("the sound service");
    return;
  }
  std::string file = std::string(MusicPath) + "/" + song + ".mp3";
  service->MusicPlay(DataFilePath(file.c_str()).c_str());
  // Without an options record the music is silent.
  const int volume = gpSettings ? static_cast<int>(gpSettings->Record().musicVolume) : 0;
  service->MusicVolume(volume);
  service->MusicVolume(volume);
}

void CSong::Update() {
  CSimpleSound* service = CSimpleSound::Current();
  if (!service) return;
  service->MusicUpdate();
  // With an empty list nothing starts, so the choice is tried again at the next call.
  if (!service->MusicPlaying()) SwitchSong();
}

int CSong::Volume(int volume) {
  if (CSimpleSound* service = CSimpleSound::Current()) service->MusicVolume(volume);
  return volume;
}

void CreateSongHandler() {
  delete gpSongHandler;
  gpSongHandler = new CSong();
}

void RemoveSongHandler() {
  delete gpSongHandler;
  gpSongHandler = nullptr;
}
