// The player's side of the window tests, through the X server itself:
//   sdl_x11_tool close WINDOW           asks the window to close, as a window
//                                       manager's close button does
//   sdl_x11_tool pointer X Y            puts the pointer at (X, Y) on the screen
//   sdl_x11_tool check WINDOW FILE.ppm CHECK...
//       takes a screenshot of the window (kept in FILE.ppm) and tests it:
//       pic:FX,FY=RRGGBB      the pixel at that fraction of the 4:3 picture
//                             area (the window less its letterbox bars)
//       abs:FX,FY=RRGGBB      the pixel at that fraction of the whole window
//       count:FX0,FY0,FX1,FY1,RRGGBB>=N (or <=N)
//                             how many pixels of that picture-area box have
//                             the colour
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "x11_shot.h"

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  const unsigned char* rgb = nullptr;
};

bool Take(const char* display, unsigned long window, Shot& shot) {
  if (!TakeWindowShot(display, window, shot.width, shot.height, shot.pixels)) return false;
  shot.rgb = shot.pixels.data();
  return true;
}

void Save(const Shot& shot, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", shot.width, shot.height);
  std::fwrite(shot.rgb, 1, size_t(shot.width) * shot.height * 3, file);
  std::fclose(file);
}

// The 4:3 area the picture is drawn into.
void PictureArea(const Shot& shot, double& x, double& y, double& w, double& h) {
  if (shot.width * 3 > shot.height * 4) {
    h = shot.height;
    w = shot.height * 4 / 3;
    x = (shot.width - int(w)) / 2;
    y = 0;
  } else {
    w = shot.width;
    h = shot.width * 3 / 4;
    x = 0;
    y = (shot.height - int(h)) / 2;
  }
}

bool Near(const unsigned char* p, unsigned color) {
  const int want[3] = {int(color >> 16) & 255, int(color >> 8) & 255, int(color) & 255};
  for (int c = 0; c < 3; ++c) {
    if (std::abs(p[c] - want[c]) > 3) return false;
  }
  return true;
}

bool Check(const Shot& shot, const std::string& check) {
  double ax, ay, aw, ah;
  PictureArea(shot, ax, ay, aw, ah);
  double f[4];
  unsigned color = 0;
  char relation[3] = {};
  long limit = 0;
  if (std::sscanf(check.c_str(), "pic:%lf,%lf=%x", &f[0], &f[1], &color) == 3 ||
      std::sscanf(check.c_str(), "abs:%lf,%lf=%x", &f[0], &f[1], &color) == 3) {
    const bool whole = check.compare(0, 4, "abs:") == 0;
    const int x = whole ? int(f[0] * shot.width) : int(ax + f[0] * aw);
    const int y = whole ? int(f[1] * shot.height) : int(ay + f[1] * ah);
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) {
      std::printf("%s: (%d, %d) is outside the %dx%d window\n", check.c_str(), x, y, shot.width,
                  shot.height);
      return false;
    }
    const unsigned char* p = shot.rgb + (size_t(y) * shot.width + x) * 3;
    if (Near(p, color)) return true;
    std::printf("%s: pixel (%d, %d) is %02X%02X%02X\n", check.c_str(), x, y, p[0], p[1], p[2]);
    return false;
  }
  if (std::sscanf(check.c_str(), "count:%lf,%lf,%lf,%lf,%x%2[<>=]%ld", &f[0], &f[1], &f[2], &f[3],
                  &color, relation, &limit) == 7) {
    long count = 0;
    for (int y = int(ay + f[1] * ah); y < int(ay + f[3] * ah) && y < shot.height; ++y) {
      for (int x = int(ax + f[0] * aw); x < int(ax + f[2] * aw) && x < shot.width; ++x) {
        count += Near(shot.rgb + (size_t(y) * shot.width + x) * 3, color);
      }
    }
    const bool ok = std::strcmp(relation, ">=") == 0 ? count >= limit : count <= limit;
    if (!ok) std::printf("%s: %ld pixels have the colour\n", check.c_str(), count);
    return ok;
  }
  std::printf("cannot read the check %s\n", check.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sdl_x11_tool close|check|pointer ...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "sdl_x11_tool: no display\n");
    return 2;
  }
  const Window window = Window(std::strtoul(argv[2], nullptr, 0));
  int status = 0;
  if (std::strcmp(argv[1], "pointer") == 0 && argc == 4) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, std::atoi(argv[2]),
                 std::atoi(argv[3]));
    XSync(display, False);
  } else if (std::strcmp(argv[1], "close") == 0) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
  } else if (std::strcmp(argv[1], "check") == 0 && argc >= 4) {
    Shot shot;
    if (!Take(DisplayString(display), window, shot)) {
      std::fprintf(stderr, "sdl_x11_tool: cannot take a screenshot of window %s\n", argv[2]);
      status = 2;
    } else {
      Save(shot, argv[3]);
      for (int i = 4; i < argc; ++i) status |= Check(shot, argv[i]) ? 0 : 1;
    }
  } else {
    std::fprintf(stderr, "sdl_x11_tool: unknown command %s\n", argv[1]);
    status = 2;
  }
  XCloseDisplay(display);
  return status;
}
