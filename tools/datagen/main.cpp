// datagen [--with-music] [--with-movies] <folder>: writes the synthetic data folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/Sounds.h"

int main(int argc, char** argv) {
  bool withMusic = false, withMovies = false;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--with-music") == 0) {
      withMusic = true;
    } else if (std::strcmp(argv[i], "--with-movies") == 0) {
      withMovies = true;
    } else if (!folder && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      folder = nullptr;
      break;
    }
  }
  if (!folder) {
    std::fprintf(stderr, "usage: datagen [--with-music] [--with-movies] <data folder>\n");
    return 2;
  }
  datagen::SetMediaOptions(withMusic, withMovies);
  std::string error;
  if (!datagen::GenerateDataFolder(folder, error)) {
    std::fprintf(stderr, "datagen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
