#pragma once
// Sounds, music and movies of the data folder: the 34 effects as synthesised WAVs; with the
// options, one short MP3 song with its three play lists and the three start-up movies.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

// Set by the generator's command line before it runs; both off by default.
void SetMediaOptions(bool withMusic, bool withMovies);

bool WriteSounds(const std::filesystem::path& root, std::string& error);

// A RIFF/WAVE file of 16-bit PCM samples.
bool WriteWav16(const std::filesystem::path& path, const std::vector<int16_t>& samples,
                int channels, int rate, std::string& error);
// An MP3 of mono 16-bit samples, encoded with LAME.
bool WriteMp3(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
              std::string& error);
// A movie of the given size and length (MPEG-4 video in a QuickTime container): moving
// bars over a colour that changes with each frame.
bool WriteMovieClip(const std::filesystem::path& path, int width, int height, int frames, int fps,
                    std::string& error);

}  // namespace datagen
