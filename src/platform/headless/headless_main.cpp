// drophaven-headless [SCRIPT]: the whole game, driven by a script.
#include "platform/headless/headless_state.h"

#ifdef DROPHAVEN_HAVE_SCREENS
#include "screens/program.h"
#else
#include <cstdio>
#include "platform/platform.h"
// Until the screens are built there is no program to run.
[[noreturn]] static void RunDrophaven() {
  std::fputs("headless: the game is not built into this runner\n", stderr);
  EndProcess(1);
}
#endif

int main(int argc, char** argv) { return HeadlessMain(argc, argv, RunDrophaven); }
