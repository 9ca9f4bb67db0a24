// The program entry: one run from the settings file to the sign-off.
#include "screens/program.h"

#include "files/settings_file.h"
#include "platform/platform.h"
#include "screens/menu.h"
#include "screens/startup.h"
#include "video/pages.h"

namespace {

void SignOff() {
  ConsoleClear();
  ConsoleWriteLine("Thanks for playing Drophaven.");
  ConsoleWriteLine("Drophaven is made by the Drophaven developers.");
}

// Closing the window is the player's way of saying Quit from any screen, so it
// ends the run exactly as Quit does, settings saved.
void CloseRun() {
  if (PagesAcquired()) ShutDown();
  SaveSettings();
  SignOff();
  EndProcess(0);
}

}  // namespace

void RunDrophaven() {
  SetCloseHandler(CloseRun);
  BuildRowTable();
  LoadSettings();
  StartUp();
  MenuLoop();
  ShutDown();
  SaveSettings();
  SignOff();
  EndProcess(0);
}
