// The start-up baseline on bare Xlib: one window, mapped, and a line of text
// and a frame drawn on every Expose. A key press draws a second line. What
// a toolkit costs on top of the X server shows against this.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "baseline-xlib: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 517, 387, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "baseline-xlib");
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    XMapWindow(display, window);

    const char text[] = "baseline";
    const char pressed[] = "pressed";
    bool wasPressed = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
            break;
        if (event.type == KeyPress)
            wasPressed = true;
        else if (event.type != Expose || event.xexpose.count != 0)
            continue;
        XDrawRectangle(display, window, gc, 120, 340, 289, 37);
        XDrawString(display, window, gc, 20, 40, text, int(std::strlen(text)));
        if (wasPressed)
            XDrawString(display, window, gc, 20, 60, pressed, int(std::strlen(pressed)));
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
