// Time under the window, watched with timer descriptors: the refresh period on the clock that
// counts suspended time, so that a resume ends an overdue period at once (GLib's timeouts run on
// the monotonic clock, which stops during a suspend), and a watch on the wall clock that wakes up
// when the clock is set.
#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "app/gtk/program.h"

namespace {

constexpr time_t RefreshSeconds = 30;

struct TimerSource {
    int descriptor = -1;
    guint watch = 0;
};

TimerSource refresh;
TimerSource wallClock;
void (*clockEventHandler)(ClockEvent) = nullptr;

void stopSource(TimerSource& source) {
    if (source.watch != 0) g_source_remove(source.watch);
    if (source.descriptor >= 0) close(source.descriptor);
    source = {};
}

// An absolute expiry a century away, which never comes: the watch is only for the clock being set.
bool armWallClockWatch() {
    constexpr time_t Century = time_t{100} * 366 * 86400;
    itimerspec never{};
    clock_gettime(CLOCK_REALTIME, &never.it_value);
    never.it_value.tv_sec += Century;
    return timerfd_settime(wallClock.descriptor, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
}

gboolean onRefreshExpired(gint descriptor, GIOCondition, gpointer) {
    std::uint64_t expirations = 0;
    if (read(descriptor, &expirations, sizeof expirations) > 0 && clockEventHandler != nullptr) {
        clockEventHandler(ClockEvent::RefreshTick);
    }
    return G_SOURCE_CONTINUE;
}

// A set clock cancels the timer: its read fails with ECANCELED, and the watch is armed again.
gboolean onWallClockSet(gint descriptor, GIOCondition, gpointer) {
    std::uint64_t expirations = 0;
    if (read(descriptor, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
        armWallClockWatch();
        if (clockEventHandler != nullptr) clockEventHandler(ClockEvent::WallClockSet);
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void startClockWatch(void (*handler)(ClockEvent)) {
    clockEventHandler = handler;
    if (wallClock.descriptor >= 0) return;
    wallClock.descriptor = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wallClock.descriptor < 0) return;  // the refresh alone then notices a set clock
    if (!armWallClockWatch()) {
        stopSource(wallClock);
        return;
    }
    wallClock.watch = g_unix_fd_add(wallClock.descriptor, G_IO_IN, onWallClockSet, nullptr);
}

void stopClockWatch() {
    stopRefresh();
    stopSource(wallClock);
    clockEventHandler = nullptr;
}

void startRefresh() {
    if (refresh.descriptor >= 0) return;
    refresh.descriptor = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (refresh.descriptor < 0) return;
    itimerspec period{};
    period.it_value.tv_sec = RefreshSeconds;
    period.it_interval.tv_sec = RefreshSeconds;
    if (timerfd_settime(refresh.descriptor, 0, &period, nullptr) != 0) {
        stopSource(refresh);
        return;
    }
    refresh.watch = g_unix_fd_add(refresh.descriptor, G_IO_IN, onRefreshExpired, nullptr);
}

void stopRefresh() { stopSource(refresh); }
