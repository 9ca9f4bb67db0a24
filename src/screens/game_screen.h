// The game screen.
#pragma once

// One game against the computer, until Back is clicked; BackPage holds the
// menu's background again when it returns.
void PlayGame();
