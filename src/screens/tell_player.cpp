/*
 * Bundles a status and the move columns with the Settings values read at call time.
 */
#include "screens/tell_player.h"

#include "engine/settings.h"

void TellPlayer(PlayerStatus status, int16_t yourColumn, int16_t computerColumn) {
  ReportStatus(StatusReport{status, Settings.Columns, Settings.Rows, Settings.WinLength,
                            Settings.Level, yourColumn, computerColumn});
}
