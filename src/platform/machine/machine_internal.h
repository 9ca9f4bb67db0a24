// Procedures shared by the machine's own files.
#pragma once

// Button changes still waiting for a reading are dropped (see mouse_driver).
void ForgetQueuedPresses();
