// drophaven-headless [SCRIPT]: the whole game, driven by a script.
#include "platform/headless/headless_state.h"
#include "screens/program.h"

int main(int argc, char** argv) { return HeadlessMain(argc, argv, RunDrophaven); }
