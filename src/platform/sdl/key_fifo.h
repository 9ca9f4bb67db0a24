// The keyboard queue: key codes in the order they were typed.
#pragma once

#include <cstdint>

inline constexpr int KeyFifoSize = 256;

struct KeyFifo {
  uint8_t codes[KeyFifoSize];
  int first, count;
};

// Appends all the codes of one key, or none of them when they do not fit
// (an extended key never loses its second code).
bool FifoPush(KeyFifo& fifo, const uint8_t* codes, int count);
bool FifoEmpty(const KeyFifo& fifo);
// The oldest code; the queue must not be empty.
uint8_t FifoPop(KeyFifo& fifo);
void FifoClear(KeyFifo& fifo);
