// Numbers of the program's resources (drophaven.rc.in), shared with the code.
#pragma once

#define GameIconResource 1
