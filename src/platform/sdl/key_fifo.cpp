/*
 * Holds key codes in a ring: with first at 255 and two codes waiting, the next goes to slot 1.
 */
#include "platform/sdl/key_fifo.h"

bool FifoPush(KeyFifo& fifo, const uint8_t* codes, int count) {
  // Checked before anything is stored, so a refused key leaves the queue unchanged.
  if (count < 0 || fifo.count + count > KeyFifoSize) return false;
  for (int i = 0; i < count; ++i) {
    fifo.codes[(fifo.first + fifo.count) % KeyFifoSize] = codes[i];
    ++fifo.count;
  }
  return true;
}

bool FifoEmpty(const KeyFifo& fifo) { return fifo.count == 0; }

uint8_t FifoPop(KeyFifo& fifo) {
  const uint8_t code = fifo.codes[fifo.first];
  fifo.first = (fifo.first + 1) % KeyFifoSize;
  --fifo.count;
  return code;
}

void FifoClear(KeyFifo& fifo) {
  fifo.first = 0;
  fifo.count = 0;
}
