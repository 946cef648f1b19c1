#pragma once
// CSong: the music handler, which keeps four play lists and starts a random song of the list that
// fits the game's situation whenever no song plays.
#include "core/List.h"

enum PlayList { PLAYLIST_LOBBY = 0, PLAYLIST_WAR = 1, PLAYLIST_PEACE = 2, PLAYLIST_CUSTOM = 3 };

class CSong {
 public:
  CSong();
  ~CSong();
  CSong(const CSong&) = delete;
  CSong& operator=(const CSong&) = delete;

  // Replaces a list with the song names of a play-list file of the music folder. The name must
  // be a plain file name: one with a folder part, "..", or no text leaves the list empty.
  void LoadPlayList(PlayList list, const char* file);
  void ClearPlayList(PlayList list);
  bool HasCustomSong() const;
  void SwitchSong();
  // Once per frame.
  void Update();
  int Volume(int volume);

  const CList<char*>& GetList(PlayList list) const { return m_PlayLists[list]; }

 private:
  const char* m_CurrentSong = nullptr;
  CList<char*> m_PlayLists[4];
};

extern CSong* gpSongHandler;
// True until the first song is chosen: that one is the first of its list.
extern bool first;

void CreateSongHandler();
void RemoveSongHandler();

// True for a plain file name (no folder part, no "..", at most 255 characters, not empty).
bool IsPlainMusicName(const char* name);
