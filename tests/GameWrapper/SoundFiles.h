#pragma once
// Test helpers for sound files: a temporary folder, WAVs made by sox, and WAVs built by hand.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace soundtest {

inline std::filesystem::path TempFolder(const std::string& name) {
  auto dir =
      std::filesystem::temp_directory_path() / ("sound_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A sine of the given length made by sox; empty path when sox failed.
inline std::string SoxWav(const std::filesystem::path& dir, const std::string& name, int rate,
                          int channels, int bits, double seconds, const char* type = "wav") {
  auto path = (dir / (name + "." + type)).string();
  std::string command = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) +
                        " -b " + std::to_string(bits) + " -e " +
                        (bits == 8 ? "unsigned-integer" : "signed-integer") + " -t " + type + " '" +
                        path + "' synth " + std::to_string(seconds) + " sine 440";
  return std::system(command.c_str()) == 0 ? path : std::string();
}

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void PutId(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk with its pad byte when the size is odd.
inline void PutChunk(std::vector<uint8_t>& b, const char* id, const std::vector<uint8_t>& data,
                     bool pad = true) {
  PutId(b, id);
  Put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (pad && (data.size() & 1)) b.push_back(0);
}

inline std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, uint16_t(channels * bits / 8));
  Put16(f, bits);
  return f;
}

// "RIFF", the size of what follows, "WAVE" and the chunks.
inline std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks, int sizeError = 0) {
  std::vector<uint8_t> b;
  PutId(b, "RIFF");
  Put32(b, uint32_t(int(chunks.size()) + 4 + sizeError));
  PutId(b, "WAVE");
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

}  // namespace soundtest
