// The game screen: moves by mouse, the computer's replies, the outcome, Back.
#include "e2e_fixture.h"
