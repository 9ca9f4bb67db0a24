// StartUp and ShutDown, which bracket the menu.
#pragma once

#include <cstddef>

void StartUp();
// Runs once; a second call does nothing.
void ShutDown();
// True once StartUp has acquired the pages, so a close knows ShutDown applies.
bool PagesAcquired();
// Where StartUp gets each page's 64000 bytes (malloc); tests swap in a
// failing one to reach the out-of-memory stop.
extern void* (*AllocatePage)(size_t size);
