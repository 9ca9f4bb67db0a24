#pragma once
// Reads data.dph into Settings (defaults when missing or damaged) and sets SearchDepth.
void LoadSettings();
// Replaces data.dph with the current settings.
void SaveSettings();
