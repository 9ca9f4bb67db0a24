// The script as the runner's clock; shared by the runner's own files only.
#pragma once

#include <vector>

#include "platform/headless/headless_state.h"

struct ScriptClock {
  std::vector<ScriptCommand> Commands;
  size_t NextCommand;
  int32_t ReadsLeft;
};

extern ScriptClock Script;

// The machine asks for input: runs script commands until the request
// being made can be answered; ends the process when the script runs out first.
void TakeScriptInput(InputMoment moment);
