// What a player sees of the game on the desktop, read from the X server for
// the desktop tests:
//   desktop_look picture WINDOW PICTURE PALETTE
//       whether the window shows the picture file in the palette file's
//       colours (nearly every pixel; the picture fills the window's 4:3 area)
//   desktop_look sprite WINDOW SHEET PALETTE NUMBER X Y
//       whether the sprite stands at picture point (X, Y): nearly all of its
//       visible pixels, in the game palette (entry 0 black, as the game sets it)
//   desktop_look icon WINDOW PNG
//       whether the window's icon (_NET_WM_ICON) holds the PNG's pixels
//   desktop_look colours WINDOW FILE
//       whether the window shows the picture file (PNG, BMP) at any size, as
//       a dialog stretches its bitmap: nearly all of the picture's colours
//   desktop_look digest WINDOW      prints a digest of the window's pixels,
//                                   to wait for it to change
//   desktop_look find REGEX         prints the first top-level window whose
//                                   title matches (in UTF-8, as SDL names its
//                                   message boxes, which xdotool cannot read)
//   desktop_look class WINDOW       prints the window's class, "name,class"
//   desktop_look close WINDOW       asks the window to close, as a window
//                                   manager's close button does
// Exit code 0 when it holds, 1 when not (with what was found on stdout), 2
// when the question cannot be asked.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "video/sprite_table.h"

namespace {

// A window that went away between two questions is an answer, not a crash.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  return int(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

bool Take(Display* display, Window window, Shot& shot) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                            unsigned(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.rgb.resize(size_t(shot.width) * shot.height * 3);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      unsigned char* out = &shot.rgb[(size_t(y) * shot.width + x) * 3];
      out[0] = static_cast<unsigned char>(Channel(p, image->red_mask));
      out[1] = static_cast<unsigned char>(Channel(p, image->green_mask));
      out[2] = static_cast<unsigned char>(Channel(p, image->blue_mask));
    }
  XDestroyImage(image);
  return true;
}

std::vector<unsigned char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

// The last 768 bytes as the game reads them: the top six bits, shown widened.
bool ReadPalette(const char* path, bool blackZero, unsigned char rgb[768]) {
  const std::vector<unsigned char> bytes = ReadFile(path);
  if (bytes.size() < 768) return false;
  for (int i = 0; i < 768; ++i) rgb[i] = static_cast<unsigned char>((bytes[bytes.size() - 768 + i] >> 2) * 255 / 63);
  if (blackZero) rgb[0] = rgb[1] = rgb[2] = 0;
  return true;
}

// Where picture pixel (x, y) shows: the middle of its block in the largest
// centred 4:3 area of the window.
void WindowPoint(const Shot& shot, int x, int y, int& wx, int& wy) {
  int w = shot.width, h = shot.height;
  if (w * 3 > h * 4) w = h * 4 / 3; else h = w * 3 / 4;
  wx = (shot.width - w) / 2 + (2 * x + 1) * w / 640;
  wy = (shot.height - h) / 2 + (2 * y + 1) * h / 400;
}

bool Near(const unsigned char* a, const unsigned char* b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > 8) return false;
  return true;
}

int Picture(const Shot& shot, const char* picturePath, const char* palettePath) {
  const std::vector<unsigned char> picture = ReadFile(picturePath);
  unsigned char palette[768];
  if (picture.size() < 64000 || !ReadPalette(palettePath, false, palette)) return 2;
  int matched = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      int wx, wy;
      WindowPoint(shot, x, y, wx, wy);
      matched += Near(shot.At(wx, wy), &palette[3 * picture[y * 320 + x]]);
    }
  std::printf("%d of 64000 pixels match\n", matched);
  return matched >= 63000 ? 0 : 1;
}

int Sprite(const Shot& shot, const char* sheetPath, const char* palettePath, int number, int x,
           int y) {
  const std::vector<unsigned char> sheet = ReadFile(sheetPath);
  unsigned char palette[768];
  if (sheet.size() < 64000 || !ReadPalette(palettePath, true, palette)) return 2;
  for (const SpriteDefinition& sprite : SpriteTable) {
    if (sprite.Number != number) continue;
    int seen = 0, matched = 0;
    for (int row = 0; row < sprite.H; ++row)
      for (int col = 0; col < sprite.W; ++col) {
        const unsigned char p = sheet[(sprite.Y + row) * 320 + sprite.X + col];
        if (p == 0 || x + col >= 320 || y + row >= 200) continue;
        int wx, wy;
        WindowPoint(shot, x + col, y + row, wx, wy);
        ++seen;
        matched += Near(shot.At(wx, wy), &palette[3 * p]);
      }
    std::printf("sprite %d: %d of %d pixels match\n", number, matched, seen);
    return seen > 0 && matched * 100 >= seen * 95 ? 0 : 1;
  }
  return 2;
}

int Colours(const Shot& shot, const char* path) {
  int width = 0, height = 0, channels = 0;
  unsigned char* image = stbi_load(path, &width, &height, &channels, 3);
  if (image == nullptr) return 2;
  const auto key = [](const unsigned char* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; };
  std::set<uint32_t> wanted, shown;
  for (int i = 0; i < width * height; ++i) wanted.insert(key(&image[3 * size_t(i)]));
  stbi_image_free(image);
  for (int i = 0; i < shot.width * shot.height; ++i) {
    const uint32_t c = key(&shot.rgb[3 * size_t(i)]);
    if (wanted.count(c) != 0) shown.insert(c);
  }
  std::printf("%zu of the picture's %zu colours shown\n", shown.size(), wanted.size());
  return shown.size() * 100 >= wanted.size() * 95 ? 0 : 1;
}

int Digest(const Shot& shot) {
  uint64_t hash = 1469598103934665603ull;   // FNV-1a
  for (unsigned char byte : shot.rgb) hash = (hash ^ byte) * 1099511628211ull;
  std::printf("%dx%d %016llx\n", shot.width, shot.height, static_cast<unsigned long long>(hash));
  return 0;
}

int Icon(Display* display, Window window, const char* pngPath) {
  int width = 0, height = 0, channels = 0;
  unsigned char* png = stbi_load(pngPath, &width, &height, &channels, 4);
  if (png == nullptr) return 2;
  Atom type;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  int status = 1;
  if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count >= 2) {
    const long* words = reinterpret_cast<const long*>(data);   // 32-bit items arrive as longs
    if (words[0] == width && words[1] == height && count >= 2 + size_t(width) * height) {
      int differ = 0;
      for (int i = 0; i < width * height; ++i) {
        const unsigned long argb = static_cast<unsigned long>(words[2 + i]) & 0xFFFFFFFFul;
        const unsigned char* p = &png[4 * i];
        const unsigned long want = (unsigned long)p[3] << 24 | (unsigned long)p[0] << 16 |
                                   (unsigned long)p[1] << 8 | p[2];
        differ += argb != want && !(p[3] == 0 && (argb >> 24) == 0);
      }
      std::printf("icon %ldx%ld, %d pixels differ\n", words[0], words[1], differ);
      status = differ == 0 ? 0 : 1;
    } else {
      std::printf("icon %ldx%ld, not %dx%d\n", words[0], words[1], width, height);
    }
  } else {
    std::printf("the window has no icon\n");
  }
  if (data != nullptr) XFree(data);
  stbi_image_free(png);
  return status;
}

std::string Title(Display* display, Window window) {
  Atom type;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
      title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    data = nullptr;
    if (!title.empty()) break;
  }
  return title;
}

int Find(Display* display, const char* pattern) {
  const std::regex wanted(pattern, std::regex::extended);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  int status = 1;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && status != 0; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display, children[i], &attributes) ||
          attributes.map_state != IsViewable) {
        continue;
      }
      if (std::regex_search(Title(display, children[i]), wanted)) {
        std::printf("%lu\n", children[i]);
        status = 0;
      }
    }
  }
  if (children != nullptr) XFree(children);
  return status;
}

int Class(Display* display, Window window) {
  XClassHint hint = {};
  if (!XGetClassHint(display, window, &hint)) {
    std::printf("no class\n");
    return 1;
  }
  std::printf("%s,%s\n", hint.res_name, hint.res_class);
  XFree(hint.res_name);
  XFree(hint.res_class);
  return 0;
}

void Close(Display* display, Window window) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: desktop_look find REGEX | picture|sprite|icon|colours|digest|class|close WINDOW ...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "desktop_look: no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  const Window window = Window(std::strtoul(argv[2], nullptr, 0));
  const std::string command = argv[1];
  int status = 2;
  if (command == "find") {
    status = Find(display, argv[2]);
  } else if (command == "icon" && argc == 4) {
    status = Icon(display, window, argv[3]);
  } else if (command == "class") {
    status = Class(display, window);
  } else if (command == "close") {
    Close(display, window);
    status = 0;
  } else if ((command == "picture" && argc == 5) || (command == "sprite" && argc == 8) ||
             (command == "colours" && argc == 4) || command == "digest") {
    Shot shot;
    if (Take(display, window, shot)) {
      if (command == "picture") {
        status = Picture(shot, argv[3], argv[4]);
      } else if (command == "colours") {
        status = Colours(shot, argv[3]);
      } else if (command == "digest") {
        status = Digest(shot);
      } else {
        status = Sprite(shot, argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]),
                        std::atoi(argv[7]));
      }
    }
  } else {
    std::fprintf(stderr, "desktop_look: cannot read the command %s\n", command.c_str());
  }
  XCloseDisplay(display);
  return status;
}
