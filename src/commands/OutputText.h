// SPDX-License-Identifier: MIT
// The output box's whole plain text, as the commands read and write it.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace Commands {

// What a box works out from a text before it can show it (where its lines are), made on the
// thread that made the text, so that the window's thread only takes it in. Opaque here.
class PreparedText {
public:
    virtual ~PreparedText() = default;
};

// Works out a PreparedText from a text on any thread; it touches nothing of the box.
using TextPreparer = std::function<std::unique_ptr<PreparedText>(QStringView text)>;

class OutputText {
public:
    virtual ~OutputText() = default;

    // Line breaks are CR LF; right after SetText it returns exactly the text written.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;

    // How this box prepares a text; none where it has nothing to prepare.
    virtual TextPreparer Preparer() const { return {}; }
    // SetText for a text that Preparer() has prepared; `prepared` may be null.
    virtual void SetPreparedText(const QString& text, std::unique_ptr<PreparedText> prepared)
    {
        (void)prepared;
        SetText(text);
    }
};

} // namespace Commands
