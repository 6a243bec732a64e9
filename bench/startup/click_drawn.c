/* Clicks a point of the screen and prints the milliseconds until the first and the last drawing
 * inside a rectangle of it, the last being followed by a quiet time with no more.
 * Usage: click_drawn <x> <y> <rect WxH+X+Y> <quiet ms>
 * The pointer is moved there first and left to settle, so hover effects are not timed. The click
 * is the XTEST button event that xdotool sends; sent from here, no process start is timed with
 * it. Drawing is what the DAMAGE extension reports on the root window: any window's pixels that
 * change on the screen, the moment the server has them, without polling screenshots. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "damage.h"

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* XTEST's fake input, the requests xdotool sends; its headers are missing here too. */
int XTestFakeButtonEvent(Display*, unsigned int button, Bool press, unsigned long delay);
int XTestFakeMotionEvent(Display*, int screen, int x, int y, unsigned long delay);

/* Root coordinates of a damaged area: its window's place on the screen plus the area. */
static int hits(Display* d, const DamageNotifyEvent* e, int rx, int ry, int rw, int rh) {
    int wx = 0, wy = 0;
    Window child;
    if (e->drawable != DefaultRootWindow(d))
        XTranslateCoordinates(d, e->drawable, DefaultRootWindow(d), 0, 0, &wx, &wy, &child);
    const int x = wx + e->area.x, y = wy + e->area.y;
    return x < rx + rw && x + e->area.width > rx && y < ry + rh && y + e->area.height > ry;
}

int main(int argc, char** argv) {
    int rx, ry, rw, rh;
    if (argc != 5 || sscanf(argv[3], "%dx%d+%d+%d", &rw, &rh, &rx, &ry) != 4) {
        fprintf(stderr, "usage: click_drawn <x> <y> <WxH+X+Y> <quiet ms>\n");
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const double quiet = atof(argv[4]);
    Display* d = XOpenDisplay(NULL);
    if (!d) { fprintf(stderr, "no X display\n"); return 1; }
    int damageEvent, damageError;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "no DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(d, DefaultRootWindow(d), kDamageReportRawRectangles);
    XTestFakeMotionEvent(d, -1, x, y, 0);
    XSync(d, False);
    /* Hover texts and highlights come and go before the click. */
    for (double until = now_ms() + 300; now_ms() < until;) {
        while (XPending(d)) { XEvent e; XNextEvent(d, &e); }
        usleep(1000);
    }
    const double start = now_ms();
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
    double first = -1, last = -1;
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == damageEvent && hits(d, (DamageNotifyEvent*)&e, rx, ry, rw, rh)) {
                last = now_ms() - start;
                if (first < 0) first = last;
            }
        }
        const double t = now_ms() - start;
        if ((last >= 0 && t - last > quiet) || t > 10000) break;
        usleep(200);
    }
    XCloseDisplay(d);
    if (last < 0) { fprintf(stderr, "nothing was drawn there\n"); return 1; }
    printf("%.1f %.1f\n", first, last);
    return 0;
}
