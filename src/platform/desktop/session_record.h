// drophaven --record FILE: the session written down as a headless script.
#pragma once

// Opens FILE, writes the starting "data.dph" of the current directory into
// a comment at its top, and records every input the machine is handed from
// now on. False, with a line on standard error, when FILE cannot be written.
bool RecordSessionTo(const char* path);
