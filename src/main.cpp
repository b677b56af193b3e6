// Nomlet: the arcade maze game in its own window.
#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/run.h"
#include "ui/form.h"

int main() {
  try {
    return plat::RunWindow(nomlet::frmNomlet);
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "nomlet: %s\n", e.what());
    return 1;
  }
}
