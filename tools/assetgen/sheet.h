// The sprite sheet: every board cell, button, label, digit and the pointer.
#pragma once

#include "canvas.h"

void DrawSheet(Picture& sheet);
