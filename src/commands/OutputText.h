// SPDX-License-Identifier: MIT
// The output box's whole plain text, as the commands read and write it.
#pragma once

#include <QString>

namespace Commands {

class OutputText {
public:
    virtual ~OutputText() = default;

    // Line breaks are CR LF; right after SetText it returns exactly the text written.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};

} // namespace Commands
