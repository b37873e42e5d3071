// SPDX-License-Identifier: MIT
#include "commands/LineWriter.h"

#include "digest/Md5Hex.h"
#include "generator/DrawPassword.h"
#include "platform/AnsiCodePage.h"
#include "platform/ChaChaRandomSource.h"
#include "platform/RandomSource.h"
#include "platform/TimeOfDay.h"
#include "platform/WipeMemory.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

namespace Commands {

namespace {

template <class Unit>
Unit* CopyAscii(std::string_view text, Unit* out)
{
    for (const char c : text)
        *out++ = Kernel::Drawing::AsUnit<Unit>(c);
    return out;
}

qsizetype LineExtraUnits(LineFormat format)
{
    return (format.withDigest ? DigestExtra : 0) + qsizetype(LineEndText(format.end).size());
}

// The digest's part of a line after its password: TAB TAB "MD5:[" digits "]".
template <class Unit>
Unit* CopyDigest(const QString& hex, Unit* out)
{
    out = CopyAscii(DigestOpening, out);
    for (qsizetype i = 0; i < DigestDigits; ++i)
        *out++ = static_cast<Unit>(hex[i].unicode());
    return CopyAscii(DigestClosing, out);
}

// A password given as text, as the units of the output: UTF-16 as it is, bytes as UTF-8.
template <class Unit>
void AppendText(const QString& text, WipedBuffer<Unit>& out)
{
    if constexpr (std::is_same_v<Unit, char16_t>) {
        std::copy_n(text.utf16(), text.size(), out.Extend(text.size()));
    } else {
        QByteArray bytes = text.toUtf8();
        std::copy_n(bytes.constData(), bytes.size(), out.Extend(bytes.size()));
        Platform::WipeUnsharedBytes(bytes);
    }
}

// The rest of a line whose password is text: the digest if wanted, then the line end.
template <class Unit>
void AppendLineAfter(const QString& password, LineFormat format, WipedBuffer<Unit>& out)
{
    Unit* end = out.Extend(LineExtraUnits(format));
    if (format.withDigest)
        end = CopyDigest(MD5_core::Md5Hex(password), end);
    CopyAscii(LineEndText(format.end), end);
}

template <class Unit>
class FunctionLineWriter final : public LineWriter<Unit> {
public:
    FunctionLineWriter(const PasswordMaker::MakeOne& make, Kernel::PassType type, const QString& lengthText,
                       LineFormat format)
        : make_(make)
        , type_(type)
        , lengthText_(lengthText)
        , format_(format)
    {
    }

    void Write(qint64 lines, WipedBuffer<Unit>& out) override
    {
        for (qint64 i = 0; i < lines; ++i) {
            QString password = make_(type_, lengthText_);
            AppendText(password, out);
            AppendLineAfter(password, format_, out);
            Platform::WipeUnsharedText(password);
        }
    }

private:
    const PasswordMaker::MakeOne& make_;
    const Kernel::PassType type_;
    const QString& lengthText_;
    const LineFormat format_;
};

// The lines of one Write whose digits are still to be written, as offsets into the buffer,
// which may move as it grows: their digests are made a group at a time, side by side.
template <class Unit>
class PendingDigests {
public:
    // A line's password at passwordAt, of length units, and the room for its digits at digitsAt;
    // a full group is filled at once.
    void Add(WipedBuffer<Unit>& out, qsizetype passwordAt, qsizetype length, qsizetype digitsAt)
    {
        lines_[count_++] = {passwordAt, length, digitsAt};
        if (count_ == lines_.size())
            Fill(out);
    }

    // Writes the digits of every line added since the last fill.
    void Fill(WipedBuffer<Unit>& out)
    {
        std::array<MD5_core::AsciiMessage<Unit>, MD5_core::Md5HexGroupSize> messages;
        for (std::size_t i = 0; i < count_; ++i) {
            const Line& line = lines_[i];
            messages[i] = {out.Data() + line.passwordAt, static_cast<std::size_t>(line.length),
                           out.Data() + line.digitsAt};
        }
        MD5_core::Md5HexOfAsciiMessages<Unit>(std::span(messages.data(), count_));
        count_ = 0;
    }

private:
    struct Line {
        qsizetype passwordAt, length, digitsAt;
    };
    std::array<Line, MD5_core::Md5HexGroupSize> lines_{};
    std::size_t count_ = 0;
};

template <class Unit, class Source>
class GeneratedLineWriter final : public LineWriter<Unit> {
public:
    GeneratedLineWriter(const Kernel::PasswordShape& shape, Source& source, const Platform::TimeOfDay& clock,
                        LineFormat format)
        : shape_(shape)
        , source_(source)
        , clock_(clock)
        , format_(format)
        , extra_(LineExtraUnits(format))
    {
        // The window's digests are those of the system's code page. Its ASCII passwords need no
        // table, but a system that lacks the page's converter fails here, before the first line,
        // as Md5Hex fails on it everywhere else.
        if constexpr (std::is_same_v<Unit, char16_t>) {
            if (format.withDigest)
                Platform::AnsiCodeTableFor(Platform::SystemAnsiCodePage());
        }
    }

    // Each line's digest is made with those of the lines around it, and all before the call
    // returns, so that it appends whole lines.
    void Write(qint64 lines, WipedBuffer<Unit>& out) override
    {
        PendingDigests<Unit> pending;
        for (qint64 i = 0; i < lines; ++i)
            WriteLine(out, pending);
        pending.Fill(out);
    }

private:
    void WriteLine(WipedBuffer<Unit>& out, PendingDigests<Unit>& pending)
    {
        const Kernel::PasswordStart start = Kernel::StartPassword(shape_, source_, clock_);
        if (!shape_.known) {
            AppendText(shape_.fallback, out);
            AppendLineAfter(shape_.fallback, format_, out);
            return;
        }
        if (start.length <= Kernel::PasswordGrowthStep) {
            // The whole line claimed at once, the common case: one check of the room per line.
            // Its digits are written later with the group's, in the room kept for them; a
            // password of the window's UTF-16 is ASCII, which every ANSI code page keeps, so
            // its digest is that of Md5Hex.
            const auto length = static_cast<qsizetype>(start.length);
            Unit* const password = out.Extend(length + extra_);
            Unit* end = Kernel::DrawCharacters(shape_, start, source_, password, length);
            if (!format_.withDigest) {
                CopyAscii(LineEndText(format_.end), end);
                return;
            }
            Unit* const digits = CopyAscii(DigestOpening, end);
            CopyAscii(LineEndText(format_.end), CopyAscii(DigestClosing, digits + DigestDigits));
            pending.Add(out, password - out.Data(), length, digits - out.Data());
            return;
        }
        // A password too long to claim at once grows a step at a time; the buffer may move.
        const qsizetype at = out.Size();
        for (std::int64_t made = 0; made < start.length;) {
            const auto step = static_cast<qsizetype>(std::min(start.length - made, Kernel::PasswordGrowthStep));
            Kernel::DrawCharacters(shape_, start, source_, out.Extend(step), step);
            made += step;
        }
        Unit digest[DigestExtra];
        if (format_.withDigest)
            WriteDigest(out.Data() + at, out.Size() - at, digest);
        Unit* end = out.Extend(extra_);
        if (format_.withDigest)
            end = std::copy_n(digest, DigestExtra, end);
        CopyAscii(LineEndText(format_.end), end);
    }

    // The digest's part of the line after a password that grew a step at a time, where it lies:
    // UTF-16 units are read in place as a text; bytes, ASCII as the generator draws them, are
    // digested as they are. Returns the end of what it wrote.
    static Unit* WriteDigest(const Unit* password, qsizetype length, Unit* out)
    {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            return CopyDigest(MD5_core::Md5Hex(QString::fromRawData(reinterpret_cast<const QChar*>(password), length)),
                              out);
        } else {
            out = CopyAscii(DigestOpening, out);
            MD5_core::Md5HexOfAscii(password, static_cast<std::size_t>(length), out);
            return CopyAscii(DigestClosing, out + DigestDigits);
        }
    }

    const Kernel::PasswordShape& shape_;
    Source& source_;
    const Platform::TimeOfDay& clock_;
    const LineFormat format_;
    const qsizetype extra_;
};

} // namespace

template <class Unit>
std::unique_ptr<LineWriter<Unit>> FunctionLines(const PasswordMaker::MakeOne& make, Kernel::PassType type,
                                                const QString& lengthText, LineFormat format)
{
    return std::make_unique<FunctionLineWriter<Unit>>(make, type, lengthText, format);
}

template <class Unit, class Source>
std::unique_ptr<LineWriter<Unit>> GeneratedLines(const Kernel::PasswordShape& shape, Source& source,
                                                 const Platform::TimeOfDay& clock, LineFormat format)
{
    return std::make_unique<GeneratedLineWriter<Unit, Source>>(shape, source, clock, format);
}

template <class Unit>
qsizetype LongestLineUnits(const Kernel::PasswordShape& shape, LineFormat format)
{
    qsizetype password = 0;
    if (!shape.known) {
        password = std::is_same_v<Unit, char16_t> ? shape.fallback.size() : shape.fallback.toUtf8().size();
    } else {
        constexpr std::int64_t Largest = std::numeric_limits<qsizetype>::max() / 2;
        password = static_cast<qsizetype>(std::min(shape.LongestLength(), Largest));
    }
    return password + LineExtraUnits(format);
}

template std::unique_ptr<LineWriter<char>> FunctionLines<char>(const PasswordMaker::MakeOne&, Kernel::PassType,
                                                               const QString&, LineFormat);
template std::unique_ptr<LineWriter<char16_t>> FunctionLines<char16_t>(const PasswordMaker::MakeOne&, Kernel::PassType,
                                                                       const QString&, LineFormat);
template std::unique_ptr<LineWriter<char>> GeneratedLines<char, Platform::RandomSource>(const Kernel::PasswordShape&,
                                                                                        Platform::RandomSource&,
                                                                                        const Platform::TimeOfDay&,
                                                                                        LineFormat);
template std::unique_ptr<LineWriter<char16_t>>
GeneratedLines<char16_t, Platform::RandomSource>(const Kernel::PasswordShape&, Platform::RandomSource&,
                                                 const Platform::TimeOfDay&, LineFormat);
template std::unique_ptr<LineWriter<char>>
GeneratedLines<char, Platform::ChaChaRandomSource>(const Kernel::PasswordShape&, Platform::ChaChaRandomSource&,
                                                   const Platform::TimeOfDay&, LineFormat);
template std::unique_ptr<LineWriter<char16_t>>
GeneratedLines<char16_t, Platform::ChaChaRandomSource>(const Kernel::PasswordShape&, Platform::ChaChaRandomSource&,
                                                       const Platform::TimeOfDay&, LineFormat);
template qsizetype LongestLineUnits<char>(const Kernel::PasswordShape&, LineFormat);
template qsizetype LongestLineUnits<char16_t>(const Kernel::PasswordShape&, LineFormat);

} // namespace Commands
