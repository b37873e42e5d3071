// SPDX-License-Identifier: MIT
#include "platform/DisplayOpening.h"

#include "platform/DisplayCheck.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace Platform {

namespace {

// A message and the place it came from, copied: the context's texts need not outlive the call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Keeps null apart from empty: a QByteArray made from a null pointer is null, so a missing file
// name is passed on as null again.
const char* TextOrNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

std::mutex heldLock;
QList<HeldMessage> held;
bool opening = false;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt aborts once a handler returns from a fatal message, so this branch must not return.
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayMessage, stderr);
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> lock(heldLock);
    held.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

DisplayOpening::DisplayOpening()
{
    // Checked before installing: a second opening would save HoldOrEnd as its previous handler.
    if (opening)
        throw std::logic_error("DisplayOpening: the display is being opened already");
    opening = true;
    previous_ = qInstallMessageHandler(HoldOrEnd);
}

DisplayOpening::~DisplayOpening()
{
    // The earlier handler goes back first; otherwise the messages passed on below would come to
    // HoldOrEnd and be held again.
    qInstallMessageHandler(previous_);
    QList<HeldMessage> messages;
    {
        // Locked for the swap alone, so that no handler runs under heldLock.
        const std::lock_guard<std::mutex> lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(TextOrNull(message.file), message.line, TextOrNull(message.function),
                                         TextOrNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
    opening = false;
}

} // namespace Platform
