// What the backend asks of the page it runs in. In the browser these are
// small pieces of JavaScript (web_host_js.cpp, around page.js); the native
// tests stand in for the page with their own.
#pragma once

#include <cstdint>

enum class PageWait : int {
  Frame,   // until the browser's next animation frame
  Input,   // until the next input event
};

extern "C" {
// Draws a picture of width x height pixels, 4 bytes each (red, green, blue,
// alpha in memory), into the canvas, which takes that size.
void HostShowPicture(const uint32_t* pixels, int width, int height);
// Puts the canvas at this rectangle of the page's viewport (device pixels);
// over a graphics picture the system pointer is hidden.
void HostPlacePicture(int x, int y, int width, int height, int graphics);
// Gives the browser its turn; returns when the wait is over.
void HostWait(PageWait wait);
// An event was queued: a program that waits for input must wake.
void HostInputArrived();
void HostToggleFullScreen();
// What the program last told the player: the page's title, the status in a
// line of its own and what follows it, and a screen reader's announcement.
void HostShowStatus(const char* title, const char* headline, const char* details,
                    const char* announcement);
// The bytes the program's normal end would write to data.dph, whenever they
// change (nullptr: it would write none), for the page to keep at once.
void HostKeepSettings(const uint8_t* bytes, int size);
// The program ends with this code; the console's last lines, oldest first.
void HostEnded(int exitCode, const char* const* lines, int count);
}
