// SPDX-License-Identifier: MIT
#include "commands/GenerateBatch.h"

#include "commands/OutputLine.h"
#include "digest/Md5Hex.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Commands {

namespace {

// What a digest line holds beyond its password: TAB TAB "MD5:[" 32 digits "]" CR LF.
constexpr QLatin1StringView DigestOpening("\t\tMD5:[");
constexpr QLatin1StringView DigestClosing("]\r\n");
constexpr qsizetype DigestDigits = 32;
constexpr qsizetype DigestLineExtra = DigestOpening.size() + DigestDigits + DigestClosing.size();

// Enough lines per piece of work that handing it to a thread costs little beside it, and
// enough pieces per thread that threads which finish early take over the rest.
constexpr qsizetype LinesPerPieceAtLeast = 1024;
constexpr qsizetype PiecesPerThread = 8;

// The passwords of a batch, one after another in one text, and where each one starts;
// starts has one entry more than there are passwords, the end of the last.
struct MadePasswords {
    QString characters;
    std::vector<qsizetype> starts{0};

    qsizetype Count() const { return static_cast<qsizetype>(starts.size()) - 1; }
};

struct LineRange {
    qsizetype first;
    qsizetype end;
};

QChar* CopyLatin1(QLatin1StringView text, QChar* out)
{
    for (const char c : text)
        *out++ = QLatin1Char(c);
    return out;
}

// Writes lines [range.first, range.end) into text, whose line i begins at lineStart + the
// characters of the passwords before it + i * DigestLineExtra.
void WriteDigestLines(const MadePasswords& made, LineRange range, qsizetype lineStart, QChar* text)
{
    QChar* out = text + lineStart + made.starts[static_cast<std::size_t>(range.first)] + range.first * DigestLineExtra;
    for (qsizetype i = range.first; i < range.end; ++i) {
        const qsizetype from = made.starts[static_cast<std::size_t>(i)];
        const qsizetype length = made.starts[static_cast<std::size_t>(i) + 1] - from;
        const QChar* password = made.characters.constData() + from;
        // The digest reads the password where it lies, without a copy.
        const QString digest = MD5_core::Md5Hex(QString::fromRawData(password, length));
        out = std::copy_n(password, length, out);
        out = CopyLatin1(DigestOpening, out);
        out = std::copy_n(digest.constData(), DigestDigits, out);
        out = CopyLatin1(DigestClosing, out);
    }
}

// The lines of made appended to outputText, the digests computed on threads threads.
QString WithDigestLines(QString outputText, const MadePasswords& made, int threads)
{
    const qsizetype lineStart = outputText.size();
    const qsizetype count = made.Count();
    outputText.resize(lineStart + made.characters.size() + count * DigestLineExtra);
    QChar* text = outputText.data();

    const int used = threads == DigestOnAllCores ? std::max(1, QThread::idealThreadCount()) : threads;
    const qsizetype pieceLines = std::max(LinesPerPieceAtLeast, count / (qsizetype{used} * PiecesPerThread) + 1);
    if (used == 1 || count <= pieceLines) {
        WriteDigestLines(made, {0, count}, lineStart, text);
        return outputText;
    }

    std::vector<LineRange> pieces;
    for (qsizetype first = 0; first < count; first += pieceLines)
        pieces.push_back({first, std::min(count, first + pieceLines)});
    const auto writePiece = [&](const LineRange& piece) { WriteDigestLines(made, piece, lineStart, text); };
    // All cores: Qt's shared pool, whose threads outlive one batch. A given number: a pool of
    // that many threads of its own.
    if (threads == DigestOnAllCores) {
        QtConcurrent::blockingMap(pieces, writePiece);
    } else {
        QThreadPool pool;
        pool.setMaxThreadCount(used);
        QtConcurrent::blockingMap(&pool, pieces, writePiece);
    }
    return outputText;
}

} // namespace

BatchResult GenerateBatch(QString outputText, qint64 count, const PasswordRequest& request,
                          const PasswordMaker& makePassword, BatchProgress* progress, int digestThreads)
{
    if (count < 0)
        throw std::invalid_argument("GenerateBatch: the count must be 0 or more");
    if (digestThreads < 0)
        throw std::invalid_argument("GenerateBatch: the number of threads must be 0 or more");
    if (!makePassword)
        throw std::invalid_argument("GenerateBatch: no password maker");

    BatchResult result;
    MadePasswords made;
    if (request.withDigest)
        made.starts.reserve(static_cast<std::size_t>(count) + 1);
    for (qint64 done = 0; done < count;) {
        const QString password = makePassword(request.type, request.lengthText);
        if (request.withDigest) {
            made.characters += password;
            made.starts.push_back(made.characters.size());
        } else {
            AppendOutputLine(outputText, password, false);
        }
        ++done;
        result.lines = done;
        if (progress && !progress->Advance(done, count)) {
            result.cancelled = done < count;
            break;
        }
    }
    result.text = request.withDigest && result.lines > 0 ? WithDigestLines(std::move(outputText), made, digestThreads)
                                                         : std::move(outputText);
    return result;
}

} // namespace Commands
