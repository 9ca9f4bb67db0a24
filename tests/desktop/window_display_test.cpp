// Which of SDL's drivers may show the window, and the reason given when
// none can: by the display variables, set, empty or missing.
#include <gtest/gtest.h>

#include "platform/desktop/window_display.h"

namespace {

struct DisplayCase {
  const char* Display;
  const char* Wayland;
  const char* Drivers;
  const char* Reason;
};

const DisplayCase Cases[] = {
    {nullptr, nullptr, "", "no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
    {"", "", "", "no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
    {":0", nullptr, "x11", "no display server answers at DISPLAY=:0"},
    {":0", "", "x11", "no display server answers at DISPLAY=:0"},
    {nullptr, "wayland-0", "wayland", "no display server answers at WAYLAND_DISPLAY=wayland-0"},
    {"host:1.0", "wayland-1", "x11,wayland",
     "no display server answers at WAYLAND_DISPLAY=wayland-1 or DISPLAY=host:1.0"},
};

TEST(WindowDisplay, DriversAndReasonFollowTheDisplayVariables) {
  for (const DisplayCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << "DISPLAY=" << (c.Display ? c.Display : "(unset)")
                                    << " WAYLAND_DISPLAY=" << (c.Wayland ? c.Wayland : "(unset)"));
    EXPECT_EQ(WindowVideoDrivers(c.Display, c.Wayland), c.Drivers);
    EXPECT_EQ(NoDisplayReason(c.Display, c.Wayland), c.Reason);
  }
}

}  // namespace
