// datagen <folder>: writes the synthetic data folder.
#include <cstdio>
#include <string>

#include "tools/datagen/DataGenerator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen <data folder>\n");
    return 2;
  }
  std::string error;
  if (!datagen::GenerateDataFolder(argv[1], error)) {
    std::fprintf(stderr, "datagen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
