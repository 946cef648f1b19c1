// The game program.
#include <cstdio>

int main() {
  std::printf("Veltara 2\n");
  return 0;
}
