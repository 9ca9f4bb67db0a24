#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* XDisplay = nullptr;
Window XWindow = 0;
int RealWidth = 0, RealHeight = 0;
volatile bool Gone = false;
int (*EarlierHandler)(Display*, XErrorEvent*) = nullptr;

// Once another program destroys the window, every request about it fails;
// Xlib's own handler would end the process with code 1 and lose the
// settings. Those errors are the window's end, taken as a close.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->resourceid == XWindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    Gone = true;
    return 0;
  }
  if (Gone) return 0;   // SDL's own requests after the end
  return EarlierHandler != nullptr ? EarlierHandler(display, error) : 0;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XDisplay = info.info.x11.display;
  XWindow = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(XDisplay, XWindow, &attributes)) {
    RealWidth = attributes.width;
    RealHeight = attributes.height;
  }
  EarlierHandler = XSetErrorHandler(OnXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11WindowManagerPresent() {
  if (XDisplay == nullptr) return true;
  // A window manager that follows the desktop conventions announces itself
  // on the root window.
  const Atom check = XInternAtom(XDisplay, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(XDisplay, DefaultRootWindow(XDisplay), check, 0, 1,
                                        False, XA_WINDOW, &type, &format, &items, &after,
                                        &data) == Success &&
                     type == XA_WINDOW && items == 1;
  if (data != nullptr) XFree(data);
  return found;
}

bool X11RealWindowSize(int& width, int& height) {
  if (XDisplay == nullptr || RealWidth <= 0 || RealHeight <= 0) return false;
  width = RealWidth;
  height = RealHeight;
  return true;
}

bool X11WindowGone() { return Gone; }

void X11TakeEvent(const SDL_Event& event) {
  if (XDisplay == nullptr || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == ConfigureNotify && x.xconfigure.window == XWindow) {
    RealWidth = x.xconfigure.width;
    RealHeight = x.xconfigure.height;
  } else if (x.type == DestroyNotify && x.xdestroywindow.window == XWindow) {
    Gone = true;
  }
}

#else

void WatchX11Window(SDL_Window*) {}
bool X11WindowManagerPresent() { return true; }
bool X11RealWindowSize(int&, int&) { return false; }
bool X11WindowGone() { return false; }
void X11TakeEvent(const SDL_Event&) {}

#endif
