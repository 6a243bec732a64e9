/* Presses a key through XTEST and prints the milliseconds until a part of the screen first looks
 * different, read back through shared memory every half millisecond (a read of the 4x4 board
 * takes 0.07 ms there, 6 ms through the socket).
 * Usage: key_to_change <WxH+X+Y> <key, as xdotool names it> <timeout ms>
 * Exits 1 when the part has not changed within the timeout. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

/* The one XTEST call needed, declared here: the library ships without its headers here. */
int XTestFakeKeyEvent(Display*, unsigned int keycode, Bool is_press, unsigned long delay);

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: key_to_change <WxH+X+Y> <key> <timeout ms>\n");
        return 2;
    }
    int x, y;
    unsigned w, h;
    const int all = WidthValue | HeightValue | XValue | YValue;
    if ((XParseGeometry(argv[1], &x, &y, &w, &h) & all) != all) {
        fprintf(stderr, "not a geometry: %s\n", argv[1]);
        return 2;
    }
    const double timeout = atof(argv[3]);
    Display* d = XOpenDisplay(NULL);
    if (!d) { fprintf(stderr, "no X display\n"); return 1; }
    if (!XShmQueryExtension(d)) { fprintf(stderr, "no MIT-SHM on the X server\n"); return 1; }
    const KeySym sym = XStringToKeysym(argv[2]);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0) { fprintf(stderr, "no key %s\n", argv[2]); return 2; }

    const int screen = DefaultScreen(d);
    XShmSegmentInfo shm;
    XImage* image = XShmCreateImage(d, DefaultVisual(d, screen), (unsigned)DefaultDepth(d, screen),
                                    ZPixmap, NULL, &shm, w, h);
    const size_t size = (size_t)image->bytes_per_line * (size_t)image->height;
    shm.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    shm.shmaddr = image->data = shmat(shm.shmid, NULL, 0);
    shm.readOnly = False;
    XShmAttach(d, &shm);
    XSync(d, False);
    shmctl(shm.shmid, IPC_RMID, NULL); /* gone once both sides detach */
    char* before = malloc(size);
    XShmGetImage(d, DefaultRootWindow(d), image, x, y, AllPlanes);
    memcpy(before, image->data, size);

    const double start = now_ms();
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    double changed = -1;
    while (changed < 0 && now_ms() - start < timeout) {
        usleep(500);
        XShmGetImage(d, DefaultRootWindow(d), image, x, y, AllPlanes);
        if (memcmp(before, image->data, size) != 0) changed = now_ms() - start;
    }
    XShmDetach(d, &shm);
    XSync(d, False);
    shmdt(shm.shmaddr);
    image->data = NULL;
    XDestroyImage(image);
    free(before);
    XCloseDisplay(d);
    if (changed < 0) return 1;
    printf("%.1f\n", changed);
    return 0;
}
