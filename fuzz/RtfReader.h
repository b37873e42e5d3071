// SPDX-License-Identifier: MIT
// A small, strict RTF reader for checking written documents: it refuses anything that is not
// well formed RTF syntax and reads back the plain text, the code page and the font settings.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct RtfContent {
    QString text;            // the body: "\n" for each \par, "\t" for \tab
    int ansiCodePage = -1;   // \ansicpgN, -1 when absent
    QString fontTable;       // the characters inside {\fonttbl ...}
    int fontCharset = -1;    // the last \fcharsetN
    int fontHalfPoints = -1; // the last \fsN of the body
};

struct RtfReadResult {
    std::optional<RtfContent> content; // nothing when the document is malformed
    QString error;                     // why, with the byte offset
};

// Accepts one group that begins with \rtf1, with balanced braces and nothing but line breaks
// after it. Control words are lowercase letters (at most 32) with an optional signed number
// and an optional space delimiter; control symbols are limited to the ones RTF defines.
// \uN is read with the \ucN fallback skip, \'hh through the code page of \ansicpg.
RtfReadResult ReadRtf(const QByteArray& document);
