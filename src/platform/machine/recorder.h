// Writes the input the machine takes as a script for the headless
// runner: played there in a copy of the same game directory, it gives the
// same readings, so the same screens and the same outcome.
//
// Lines are produced only when something changes; readings that bring
// nothing new are counted and written as one "reads N".
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// Receives the script text as it is produced, a line or more at a time.
using RecordSink = void (*)(const char* text, size_t length);
// Ends the record once the last text is in: false when it could not be
// written whole.
using RecordEnd = bool (*)();

void StartRecording(RecordSink sink, RecordEnd end = nullptr);
// Writes the readings still counted; the recording then ends. False when
// the record's end says it could not be written whole.
bool StopRecording();

// Called by the machine as it takes input and answers readings.
void RecordReading();
void RecordPointer(int32_t x, int32_t y);
void RecordButton(bool down);
void RecordKey(const uint8_t* codes, int count);
void RecordBreak();
void RecordClose();
// What the program told the player, as a comment (a replay skips it).
void RecordStatus(const StatusReport& report);
