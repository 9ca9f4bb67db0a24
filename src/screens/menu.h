// The menu, the main loop of the run.
#pragma once

// Runs until Quit is clicked or Esc is read.
void MenuLoop();
