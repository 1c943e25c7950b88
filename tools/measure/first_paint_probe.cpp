// The X side of tools/measure/desktop_timing.sh: starts a program and watches its window from outside, so
// that the measured program needs no switch of any kind.
//
//   first-paint-probe paint NAME X Y RRGGBB -- COMMAND [ARGUMENT...]
//       notes the time, starts COMMAND and polls the X server every 2 ms until the program's
//       top-level window (its _NET_WM_PID is the started process and its name is NAME) is viewable
//       and the pixel at (X, Y) of it has the colour RRGGBB. GTK shows a frame all at once (it
//       paints into a buffer and copies it to the window), so that colour there means the first
//       frame is complete. Prints "PID MILLISECONDS POLLS" and leaves the program running,
//       its standard output going nowhere.
//   first-paint-probe hide PID NAME
//       asks that window to close, as a window manager's close box does (WM_DELETE_WINDOW), and
//       waits until it is no longer mapped. Prints the milliseconds it took.
// Exit status 0 on success; 1 with a message on stderr when the window never got there within
// 30 s or the program ended first (the started program is then ended too).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long PollNanoseconds = 2'000'000;
constexpr double DeadlineMs = 30'000;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void sleepOnePoll() {
    const timespec interval{0, PollNanoseconds};
    nanosleep(&interval, nullptr);
}

// The window may go away between two requests; such errors only mean "not yet" or "gone".
int ignoreError(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) XFree(data);
    return pid;
}

bool hasName(Display* display, Window window, const char* name) {
    char* own = nullptr;
    const bool same = XFetchName(display, window, &own) != 0 && own != nullptr && std::strcmp(own, name) == 0;
    if (own != nullptr) XFree(own);
    return same;
}

// The program's top-level window of that name (without a window manager, a child of the root).
Window findWindow(Display* display, long pid, const char* name) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (windowPid(display, children[i]) == pid && hasName(display, children[i], name)) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

int mapState(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return IsUnmapped;
    return attributes.map_state;
}

bool pixelIs(Display* display, Window window, int x, int y, unsigned long colour) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == colour;
}

int fail(const char* message, pid_t child) {
    std::fprintf(stderr, "first-paint-probe: %s\n", message);
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

int paint(const char* name, int x, int y, unsigned long colour, char** command) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return fail("cannot open the display", 0);
    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) return fail("cannot start the program", 0);
    if (child == 0) {
        // The probe's own output is read by the caller until it ends; the program's must not hold it.
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing >= 0) dup2(nothing, STDOUT_FILENO);
        execvp(command[0], command);
        std::fprintf(stderr, "first-paint-probe: cannot run %s\n", command[0]);
        _exit(127);
    }
    Window window = 0;
    long polls = 0;
    for (;;) {
        ++polls;
        if (window == 0) window = findWindow(display, child, name);
        if (window != 0 && mapState(display, window) == IsViewable && pixelIs(display, window, x, y, colour)) break;
        if (waitpid(child, nullptr, WNOHANG) == child) return fail("the program ended before its first frame", 0);
        if (nowMs() - start > DeadlineMs) return fail("no first frame within 30 s", child);
        sleepOnePoll();
    }
    std::printf("%d %.1f %ld\n", static_cast<int>(child), nowMs() - start, polls);
    XCloseDisplay(display);
    return 0;
}

int hide(long pid, const char* name) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return fail("cannot open the display", 0);
    const Window window = findWindow(display, pid, name);
    if (window == 0 || mapState(display, window) != IsViewable) return fail("no visible window to close", 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const double start = nowMs();
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0) return fail("cannot send the close message", 0);
    XFlush(display);
    while (mapState(display, window) == IsViewable) {
        if (kill(static_cast<pid_t>(pid), 0) != 0) return fail("the program ended instead of hiding", 0);
        if (nowMs() - start > DeadlineMs) return fail("the window did not hide within 30 s", 0);
        sleepOnePoll();
    }
    std::printf("%.1f\n", nowMs() - start);
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    XSetErrorHandler(ignoreError);
    if (argc >= 8 && std::strcmp(argv[1], "paint") == 0 && std::strcmp(argv[6], "--") == 0) {
        return paint(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::strtoul(argv[5], nullptr, 16), argv + 7);
    }
    if (argc == 4 && std::strcmp(argv[1], "hide") == 0) return hide(std::atol(argv[2]), argv[3]);
    std::fprintf(stderr,
                 "usage: first-paint-probe paint NAME X Y RRGGBB -- COMMAND [ARGUMENT...]\n"
                 "       first-paint-probe hide PID NAME\n");
    return 1;
}
