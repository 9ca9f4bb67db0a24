// The keyboard queue, filled by the script's key commands.
#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

bool KeyWaiting() { return !Machine.Keys.empty(); }

uint8_t ReadKeyCode() {
  CheckBreak();
  if (Machine.Keys.empty()) TakeCommands(TakeFor::Key);
  const uint8_t code = Machine.Keys.front();
  Machine.Keys.pop_front();
  return code;
}
