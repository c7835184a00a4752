/* Waits until one pixel of the X screen has a given colour, polling every
 * millisecond, and prints the milliseconds since the given start time (the
 * CLOCK_REALTIME nanoseconds of the launch). Exit 1 on timeout.
 * Usage: waitpixel X Y RRGGBB START_NS TIMEOUT_MS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long NowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char** argv) {
    if (argc != 6)
        return 2;
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const unsigned long want = strtoul(argv[3], NULL, 16);
    const long long start = atoll(argv[4]);
    const long long timeout = atoll(argv[5]) * 1000000LL;
    Display* display = NULL;
    while (!(display = XOpenDisplay(NULL))) {
        if (NowNs() - start > timeout)
            return 1;
        usleep(1000);
    }
    const Window root = DefaultRootWindow(display);
    for (;;) {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
        if (image)
            XDestroyImage(image);
        const long long now = NowNs();
        if (pixel == want) {
            printf("%lld\n", (now - start) / 1000000LL);
            return 0;
        }
        if (now - start > timeout)
            return 1;
        usleep(1000);
    }
}
