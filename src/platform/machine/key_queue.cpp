// The keyboard queue: key codes in the order they were typed, whole keys only.
#include "platform/machine/machine.h"
#include "platform/machine/recorder.h"

bool MachineQueueKey(const uint8_t* codes, int count) {
  // A full queue drops the key, as a full keyboard buffer did; an extended
  // key never loses its second code.
  if (count < 1 || Machine.KeyCount + count > KeyQueueSize) return false;
  for (int i = 0; i < count; ++i)
    Machine.Keys[(Machine.KeyFirst + Machine.KeyCount++) % KeyQueueSize] = codes[i];
  RecordKey(codes, count);
  return true;
}

bool MachineKeyQueueEmpty() { return Machine.KeyCount == 0; }

// The test never takes input: keys arrive only at readings and key reads. A
// pending break counts as a waiting key, so the next key read takes it.
bool KeyWaiting() { return Machine.KeyCount > 0 || Machine.BreakPending != 0; }

uint8_t ReadKeyCode() {
  MachineCheckBreak();
  while (Machine.KeyCount == 0) {
    if (Machine.Backend.TakeInput == nullptr) EndProcess(124);   // nothing could ever come
    MachineTakeInput(InputMoment::KeyRead);
    MachineCheckBreak();
  }
  const uint8_t code = Machine.Keys[Machine.KeyFirst];
  Machine.KeyFirst = (Machine.KeyFirst + 1) % KeyQueueSize;
  --Machine.KeyCount;
  return code;
}
