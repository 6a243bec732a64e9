/* Starts a program and prints the milliseconds until its first window is mapped, its peak
 * resident memory (kB) once it has settled, and the milliseconds until the first drawing on the
 * screen after that map (the first frame; -1 if the server has no DAMAGE extension).
 * Usage: first_window <settle ms> <program> [args…]
 * Run it on a fresh X server: the first window mapped after the start is taken as the program's,
 * and nothing else draws there. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "damage.h"

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static long peak_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = strtol(line + 6, NULL, 10);
    fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first_window <settle ms> <program> [args...]\n");
        return 2;
    }
    int settle = atoi(argv[1]);
    Display* d = XOpenDisplay(NULL);
    if (!d) { fprintf(stderr, "no X display\n"); return 1; }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    int damageEvent = -1, damageError;
    /* On the root window, drawing into any window on the screen is reported. */
    if (XDamageQueryExtension(d, &damageEvent, &damageError))
        XDamageCreate(d, DefaultRootWindow(d), kDamageReportRawRectangles);
    else
        damageEvent = -1;
    XSync(d, False);
    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double mapped = -1, drawn = -1;
    while (mapped < 0 || (damageEvent >= 0 && drawn < 0)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && mapped < 0) mapped = now_ms() - start;
            else if (damageEvent >= 0 && e.type == damageEvent && mapped >= 0 && drawn < 0)
                drawn = now_ms() - start;
        }
        if (now_ms() - start > 30000) break;
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        usleep(500);
    }
    usleep((useconds_t)settle * 1000);
    long kb = peak_kb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    if (mapped < 0) { fprintf(stderr, "no window was mapped\n"); return 1; }
    printf("%.1f %ld %.1f\n", mapped, kb, drawn);
    return 0;
}
