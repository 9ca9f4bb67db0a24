// Process end, the window's close handler and the break key.
#include <cstdio>
#include <cstdlib>

#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

void EndProcess(int exitCode) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(exitCode);
}

void SetCloseHandler(void (*handler)()) { Machine.CloseHandler = handler; }

// The flag is cleared first because ConsoleWriteLine calls CheckBreak itself and would otherwise
// recurse without end.
void CheckBreak() {
  if (BreakPending == 0) return;
  BreakPending = 0;
  ConsoleWriteLine("^C");
  EndProcess(255);
}

void HeadlessRequestBreak() { BreakPending = 1; }

// Only sets the flag, since printing or exiting is not allowed in a signal handler; CheckBreak
// does both later.
static void OnBreakSignal(int) { BreakPending = 1; }

void HeadlessInstallBreakKey() { std::signal(SIGINT, OnBreakSignal); }
