// SPDX-License-Identifier: MIT
#include "commands/RunGuarded.h"

#include "commands/MessageBoxes.h"

#include <QCoreApplication>
#include <QException>

#include <cstdio>
#include <new>

namespace Commands {

namespace {

QString Translated(const char* text) { return QCoreApplication::translate(CommandFailedContext, text); }

} // namespace

QString FailureReason(const std::exception_ptr& failure)
{
    try {
        // Rethrowing is the only way to learn the type; failure must not be null, since rethrowing
        // a null pointer is undefined.
        std::rethrow_exception(failure);
    } catch (const QUnhandledException& wrapped) {
        // QUnhandledException derives from std::exception, so its handler must come before that
        // one. The recursion gives a worker's bad_alloc the same reason as a direct one, and a
        // wrapper holding nothing ends here.
        return wrapped.exception() ? FailureReason(wrapped.exception()) : QString();
    } catch (const std::bad_alloc&) {
        // Its own what() names only the class.
        return QString::fromLatin1(NotEnoughMemoryReason);
    } catch (const std::exception& thrown) {
        return QString::fromLocal8Bit(thrown.what());
    } catch (...) {
        return QString();
    }
}

bool RunGuarded(MessageBoxes& boxes, const std::function<void()>& command) noexcept
{
    std::exception_ptr failure;
    try {
        command();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Declared outside the try so that the last handler can still print it; it is empty there if
    // FailureReason itself threw.
    QString reason;
    try {
        reason = FailureReason(failure);
        // Also catches an exception whose what() is an empty string.
        if (reason.isEmpty())
            reason = Translated(UnknownFailureReason);
        boxes.Warn(Translated(CommandFailedTitle), Translated(CommandFailedText).arg(reason));
    } catch (...) {
        // No box could say it; standard error is the last place left.
        std::fprintf(stderr, "vornak: a command failed (%s), and so did its warning\n",
                     reason.toLocal8Bit().constData());
    }
    return false;
}

} // namespace Commands
