// Nomlet in a web page: the arcade maze game on the page's canvas.
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/web/run.h"
#include "ui/form.h"

int main() {
  // The page shows the canvas at a whole multiple itself.
  setenv("NOMLET_SCALE", "1", 0);
  try {
    plat::RunPage(nomlet::frmNomlet);
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "nomlet: %s\n", e.what());
    return 1;
  }
  return 0;  // the page runs the game from here on
}
