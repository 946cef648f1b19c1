// CSimpleSound: effects in 128 mixer slots, one music track, and the soundtrack pump.
#include "GameWrapper/SimpleSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GameWrapper/GameEntryPoints.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace {

constinit Kestrel::Logging gLog("sound", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);
CSimpleSound* gCurrent = nullptr;

constexpr int kMixRate = 22050;

// The mixer's volume (0-128) for a movie volume (0-256).
int MixerVolume(int movieVolume) { return movieVolume * MIX_MAX_VOLUME / 256; }

std::string DiskPath(char const* file) {
  std::string path = Windows::winToMacPathCW(file ? file : "");
  return Windows::GetFileSystemSuitablePath(path.c_str());
}

bool FileOpens(std::string const& path) {
  std::FILE* f = Kestrel::OpenRegularFile(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The system's sound library prints lines of its own while SDL looks for a device; they go to
// the debug log, so a machine without a device shows just the one warning of the service.
__attribute__((format(printf, 5, 6))) void AudioLibraryLine(char const* file, int line,
                                                            char const* function, int code,
                                                            char const* format, ...) {
  if (!gLog.debugEnabled()) return;
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  gLog.debug("sound library: %s (%s:%d %s, %d)", text, file ? file : "", line,
             function ? function : "", code);
}

void QuietAudioLibrary() {
  using Handler = void (*)(char const*, int, char const*, int, char const*, ...);
  static bool done = false;
  if (done) return;
  done = true;
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(&AudioLibraryLine);
}

}  // namespace

CSoundtrackLinks gSoundtrackLinks;

int Kestrel::SoundVolumeScale(int volume) {
  long scaled = long(volume) * 256 / 100;
  if (scaled < 0) return 0;
  if (scaled > 256) return 256;
  return int(scaled);
}

CSimpleSound::CSimpleSound() {
  QuietAudioLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    gLog.warn("no audio: %s", SDL_GetError());
  } else {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, 1024) != 0) {
      gLog.warn("cannot open the audio device: %s", Mix_GetError());
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      mAudioOpen = true;
      Mix_AllocateChannels(NUM_BUFFERS_SOURCES);
    }
  }
  gCurrent = this;
}

CSimpleSound::~CSimpleSound() {
  for (Slot& slot : mSounds) ReleaseSlot(slot);
  StopMusic();
  if (mAudioOpen) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (gCurrent == this) gCurrent = nullptr;
}

CSimpleSound* CSimpleSound::Current() { return gCurrent; }

void CSimpleSound::ReleaseSlot(Slot& slot) {
  if (slot.chunk) {
    int index = int(&slot - mSounds);
    if (mAudioOpen) Mix_HaltChannel(index);
    Mix_FreeChunk(slot.chunk);
  }
  slot = Slot{};
}

int CSimpleSound::AddSound(int handle, char* file, Voices) {
  // Ids outside the 128 slots are reported and ignored, never used as an index.
  if (handle < 0 || handle >= NUM_BUFFERS_SOURCES) {
    KW_assert_failed("handle < NUM_BUFFERS_SOURCES", __FILE__, __LINE__);
    return 0;
  }
  Slot& slot = mSounds[handle];
  if (slot.chunk || slot.muted) KW_assert_failed("!mSounds[handle]", __FILE__, __LINE__);
  std::string path = DiskPath(file);
  if (!FileOpens(path)) return 0;
  ReleaseSlot(slot);
  mPlaying[handle] = false;

  // The file goes whole to the mixer, which reads its header and converts its samples; a file
  // that is no sound it can read leaves the slot empty. Without a device the slot holds the sound
  // unheard: playing it is no fault.
  if (!mAudioOpen) {
    slot.muted = true;
    return 1;
  }
  std::FILE* sound = Kestrel::OpenRegularFile(path, "rb");
  if (sound == nullptr) return 1;
  SDL_RWops* stream = SDL_RWFromFP(sound, SDL_TRUE);
  if (stream == nullptr) {
    std::fclose(sound);
    return 1;
  }
  // Closed here: the mixer leaves a stream it could not read open even when asked to close it.
  slot.chunk = Mix_LoadWAV_RW(stream, 0);
  SDL_RWclose(stream);
  if (!slot.chunk) {
    gLog.warn("cannot load sound %s: %s", path.c_str(), Mix_GetError());
    return 1;
  }
  Mix_VolumeChunk(slot.chunk, MixerVolume(slot.volume));
  return 1;
}

void CSimpleSound::RemoveSound(int) {}

void CSimpleSound::Play(int id, PlayType type, int, int) {
  if (id < 0 || id >= NUM_BUFFERS_SOURCES) {
    KW_assert_failed("id < NUM_BUFFERS_SOURCES", __FILE__, __LINE__);
    return;
  }
  if (type != _Once_) KW_assert_failed("type == _Once_", __FILE__, __LINE__);
  if (!mSounds[id].chunk) {
    if (!mSounds[id].muted) KW_assert_failed("mSounds[id]", __FILE__, __LINE__);
    return;
  }
  // Playing a channel again halts it first: the sound restarts from its beginning.
  if (Mix_PlayChannel(id, mSounds[id].chunk, 0) < 0) {
    gLog.warn("cannot play sound %d: %s", id, Mix_GetError());
    return;
  }
  mPlaying[id] = true;
}

void CSimpleSound::Stop(int) {}
void CSimpleSound::Pause(int) {}
void CSimpleSound::Resume(int) {}
void CSimpleSound::Pitch(int, int) {}
void CSimpleSound::Pan(int, int) {}
void CSimpleSound::PeriodicMusicUpdate() {}

void CSimpleSound::Volume(int id, int volume) {
  if (id < 0 || id >= NUM_BUFFERS_SOURCES || !mSounds[id].chunk) return;
  mSounds[id].volume = Kestrel::SoundVolumeScale(volume);
  Mix_VolumeChunk(mSounds[id].chunk, MixerVolume(mSounds[id].volume));
}

void CSimpleSound::Volume(int volume) {
  for (int id = 0; id < NUM_BUFFERS_SOURCES; ++id) Volume(id, volume);
}

bool CSimpleSound::IsPlaying(int id) {
  if (id < 0 || id >= NUM_BUFFERS_SOURCES || !mSounds[id].chunk || !mPlaying[id]) return false;
  if (!Mix_Playing(id)) mPlaying[id] = false;
  return mPlaying[id];
}

bool CSimpleSound::HasSound(int id) const {
  return id >= 0 && id < NUM_BUFFERS_SOURCES && mSounds[id].chunk != nullptr;
}

int CSimpleSound::SlotVolume(int id) const { return HasSound(id) ? mSounds[id].volume : 0; }

bool CSimpleSound::MusicSwitchedOff() const {
  bool const* flag = mNoMusicFlag ? mNoMusicFlag : Kestrel::gameEntryPoints().settings.noMusic;
  return flag && *flag;
}

int CSimpleSound::MusicPlay(char const* file) {
  if (MusicSwitchedOff()) return 0;
  StopMusic();
  std::string path = DiskPath(file);
  if (!FileOpens(path)) return 0;
  if (mAudioOpen) {
    mMusic = Mix_LoadMUS(path.c_str());
    if (!mMusic) {
      gLog.warn("cannot load the music %s: %s", path.c_str(), Mix_GetError());
    } else if (Mix_PlayMusic(mMusic, 0) == 0) {
      Mix_VolumeMusic(MixerVolume(mMusicVolume));
      mMusicPlaying = true;
    }
  }
  return 1;
}

void CSimpleSound::StopMusic() {
  if (mMusic) {
    Mix_HaltMusic();
    Mix_FreeMusic(mMusic);
    mMusic = nullptr;
  }
  mMusicPlaying = false;
}

void CSimpleSound::MusicVolume(int volume) {
  if (!mMusic) return;
  mMusicVolume = Kestrel::SoundVolumeScale(volume);
  Mix_VolumeMusic(MixerVolume(mMusicVolume));
}

bool CSimpleSound::MusicPlaying() {
  if (!mMusic || !mMusicPlaying) return false;
  if (!Mix_PlayingMusic()) mMusicPlaying = false;
  return mMusicPlaying;
}

// The mixer plays on its own thread; there is no task pass to give it.
void CSimpleSound::MusicUpdate() {}

void TickleQTSoundtrack() {
  CSimpleSound* sound = CSimpleSound::Current();
  if (sound && !sound->MusicSwitchedOff()) sound->MusicUpdate();
  if (gSoundtrackLinks.NetworkReceiveTick) {
    gSoundtrackLinks.NetworkReceiveTick();
  } else {
    static bool reported = false;
    if (!reported) gLog.info("the network session's receive is not registered");
    reported = true;
  }
}
