// What the screens tell the player beside the picture (platform.h's
// ReportStatus), with the settings in force.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The columns are those of the moves that led to the status (0: none).
void TellPlayer(PlayerStatus status, int16_t yourColumn = 0, int16_t computerColumn = 0);
