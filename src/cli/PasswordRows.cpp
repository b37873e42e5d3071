// SPDX-License-Identifier: MIT
#include "cli/PasswordRows.h"

#include "cli/PasswordHash.h"
#include "commands/OrderedWork.h"
#include "platform/WipeMemory.h"

#include <QThread>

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

    const auto hashAndLayOut = [&](Piece& piece) {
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
    };
    // Each piece has a slot of its own, so that any thread may take any piece not yet made;
    // the texts are joined in order once all are made. Where the system gives no thread the
    // calling thread makes them all.
    const Commands::WorkerStart start = [&]() -> Commands::PieceMaker {
        return [&](qint64 index, int) { hashAndLayOut(pieces[std::size_t(index)]); };
    };
    const Commands::PieceTaker goOn = [&](qint64, int) { return !(stopped && stopped()); };
    const auto pieceCount = qint64(pieces.size());
    Commands::RunOrderedWork(
        {.pieces = pieceCount, .threads = int(std::min(cores, qsizetype(pieceCount))), .slotCount = int(pieceCount)},
        start, goOn);

    qsizetype size = 0;
    for (const Piece& piece : pieces)
        size += piece.text.size();
    QString text;
    text.reserve(size);
    for (Piece& piece : pieces) {
        text += piece.text;
        Platform::WipeUnsharedText(piece.text);
    }
    return text;
}

} // namespace Cli
