// SPDX-License-Identifier: MIT
#include "cli/PasswordRows.h"

#include "cli/PasswordHash.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace Cli {
namespace {

// Enough pieces per core that cores which finish early take over the rest, as slow hashes
// need; at most so many rows per piece that a fast one still costs little to hand over.
constexpr qsizetype PiecesPerCore = 8;
constexpr qsizetype MostRowsPerPiece = 1024;

struct Piece {
    std::span<PasswordRow> rows;
    bool first;
    QString text;
};

} // namespace

QString HashAndLayOut(std::vector<PasswordRow>& rows, const HashRequest& request, const RowsLayOut& layOut, bool first,
                      const std::function<bool()>& stopped, const std::function<void()>& rowDone)
{
    // Without hashes the layout is too little work to hand to other threads, and a string
    // freed on another thread than its own costs the allocator more than the layout saves.
    if (request.formats.isEmpty())
        return layOut(rows, first);

    const auto count = qsizetype(rows.size());
    const qsizetype cores = std::max(1, QThread::idealThreadCount());
    const qsizetype pieceRows = std::clamp(count / (cores * PiecesPerCore), qsizetype(1), MostRowsPerPiece);
    std::vector<Piece> pieces;
    for (qsizetype at = 0; at < count; at += pieceRows)
        pieces.push_back(
            {std::span<PasswordRow>(rows).subspan(std::size_t(at), std::size_t(std::min(pieceRows, count - at))),
             first && at == 0,
             {}});
    if (pieces.empty())
        pieces.push_back({{}, first, {}});

    QtConcurrent::blockingMap(pieces, [&](Piece& piece) {
        for (PasswordRow& row : piece.rows) {
            if (stopped && stopped())
                return;
            row.hashes.reserve(request.formats.size());
            for (const HashFormat format : request.formats) {
                // The default cost for the formats that have none.
                const std::optional<qint64> cost = InfoOf(format).cost ? request.cost : std::nullopt;
                row.hashes << HashPassword(format, row.password, cost);
            }
            if (rowDone)
                rowDone();
        }
        piece.text = layOut(piece.rows, piece.first);
        // Freed on the thread that made them, which the allocator does fastest; the passwords,
        // made on the calling thread, are replaced there when the rows are used again.
        for (PasswordRow& row : piece.rows)
            row.hashes.clear();
    });

    qsizetype size = 0;
    for (const Piece& piece : pieces)
        size += piece.text.size();
    QString text;
    text.reserve(size);
    for (const Piece& piece : pieces)
        text += piece.text;
    return text;
}

} // namespace Cli
