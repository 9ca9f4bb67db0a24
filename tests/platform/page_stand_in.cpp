/*
 * Answers the calls the web backend makes to its page by storing their arguments in one global,
 * StandIn, for the tests to look at. Waiting does more: it runs the test's DuringWait, through
 * which events can arrive, and counts waits for input until HostInputArrived sets the count back
 * to 0.
 */
#include "page_stand_in.h"

#include <cstdio>
#include <cstdlib>

#include "platform/web/web_host.h"

PageStandIn StandIn;

extern "C" {

void HostShowPicture(const uint32_t* pixels, int width, int height) {
  StandIn.Pixels.assign(pixels, pixels + width * height);
  StandIn.Width = width;
  StandIn.Height = height;
}

void HostPlacePicture(int x, int y, int width, int height, int graphics) {
  StandIn.X = x;
  StandIn.Y = y;
  StandIn.PlacedWidth = width;
  StandIn.PlacedHeight = height;
  StandIn.PointerHidden = graphics != 0;
}

// Nothing can arrive while a test waits: a program that waits for input
// over and over with none coming would wait for ever in a page.
void HostWait(PageWait wait) {
  ++StandIn.Waits[int(wait)];
  if (StandIn.DuringWait) StandIn.DuringWait();
  // Counted after DuringWait, so input that arrives there restarts the count first. Waits for a
  // frame do not count, and the 1001st fruitless wait ends the process.
  if (wait == PageWait::Input && ++StandIn.WaitsWithoutInput > 1000) {
    std::fputs("page stand-in: the program waits for input that never comes\n", stderr);
    std::exit(124);
  }
}

void HostInputArrived() { StandIn.WaitsWithoutInput = 0; }

void HostToggleFullScreen() { ++StandIn.FullScreenToggles; }

void HostShowStatus(const char* title, const char* headline, const char* details,
                    const char* announcement) {
  StandIn.Title = title;
  StandIn.Headline = headline;
  StandIn.Details = details;
  StandIn.Announcement = announcement;
}

void HostKeepSettings(const uint8_t* bytes, int size) {
  // With null bytes both ends are null, which makes the vector empty and keeps size from being
  // added to a null pointer.
  StandIn.KeptSettings.assign(bytes, bytes == nullptr ? bytes : bytes + size);
  ++StandIn.SettingsOffers;
}

void HostEnded(int exitCode, const char* const* lines, int count) {
  StandIn.EndCode = exitCode;
  StandIn.EndLines.assign(lines, lines + count);
}

}  // extern "C"
