#include "dialogs/localclock.h"

#include <QDateTime>

namespace {

LocalClock& Clock() {
    static LocalClock clock;
    return clock;
}

} // namespace

std::tm LocalNow() {
    if (Clock())
        return Clock()();
    const QDateTime now = QDateTime::currentDateTime();
    std::tm result{};
    result.tm_year = now.date().year() - 1900;
    result.tm_mon = now.date().month() - 1;
    result.tm_mday = now.date().day();
    result.tm_hour = now.time().hour();
    result.tm_min = now.time().minute();
    result.tm_sec = now.time().second();
    return result;
}

LocalClock SetLocalClock(LocalClock clock) {
    LocalClock old = std::move(Clock());
    Clock() = std::move(clock);
    return old;
}
