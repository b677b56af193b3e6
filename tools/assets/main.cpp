// nomlet_assets OUTPUT_DIR: writes the game's pictures and sounds into OUTPUT_DIR.
#include <exception>
#include <iostream>

#include "generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nomlet_assets OUTPUT_DIR\n";
    return 2;
  }
  try {
    nomlet::art::WriteAssets(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "nomlet_assets: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
