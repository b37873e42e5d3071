// SPDX-License-Identifier: MIT
#include "RtfReader.h"

#include "platform/AnsiCodePage.h"

#include <QHash>
#include <QList>

#include <cstdint>
#include <limits>

namespace {

// A group's state, inherited by the groups inside it.
struct GroupState {
    int unicodeSkip = 1; // \ucN: fallback characters after each \uN
    enum { Body, FontTable, Ignored } destination = Body;
    bool first = true; // no token read in this group yet
};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit that a byte of the code page stands for; U+FFFD for a byte it leaves undefined.
QChar DecodeByte(unsigned char byte, int codePage)
{
    if (byte < 0x80)
        return QChar(byte);
    if (!Platform::IsAnsiCodePage(codePage))
        return QChar(0xFFFD);
    static QHash<int, QList<char16_t>> decoders;
    QList<char16_t>& decoder = decoders[codePage];
    if (decoder.isEmpty()) {
        decoder.fill(0xFFFD, 256);
        const Platform::AnsiCodeTable& table = Platform::AnsiCodeTableFor(codePage);
        for (std::size_t unit = table.size(); unit-- > 0;)
            if (table[unit] != '?')
                decoder[table[unit]] = static_cast<char16_t>(unit);
    }
    return QChar(decoder[byte]);
}

// Destinations whose text is not part of the body.
bool IsIgnoredDestination(const QByteArray& word)
{
    static const QByteArray names[] = {"colortbl", "stylesheet", "info",      "pict",      "header",
                                       "footer",   "footnote",   "generator", "listtable", "listoverridetable"};
    for (const QByteArray& name : names)
        if (word == name)
            return true;
    return false;
}

class Reader {
public:
    explicit Reader(const QByteArray& document) : doc_(document) {}

    RtfReadResult Read()
    {
        if (!doc_.startsWith("{\\rtf1"))
            return Fail("the document does not begin with {\\rtf1");
        while (pos_ < doc_.size()) {
            if (closed_) {
                if (doc_[pos_] != '\r' && doc_[pos_] != '\n')
                    return Fail("something follows the document's group");
                ++pos_;
                continue;
            }
            if (!Step())
                return {std::nullopt, error_};
        }
        if (!closed_)
            return Fail("the document's group is not closed");
        return {content_, {}};
    }

private:
    RtfReadResult Fail(const QString& why)
    {
        error_ = why + QStringLiteral(" (at byte %1)").arg(pos_);
        return {std::nullopt, error_};
    }
    bool Error(const QString& why)
    {
        Fail(why);
        return false;
    }

    GroupState& Group() { return groups_.last(); }
    // \ansi without \ansicpg means Windows-1252.
    int CodePage() const { return content_.ansiCodePage < 0 ? 1252 : content_.ansiCodePage; }

    // One token: a brace, a control word or symbol, a line break or a text character.
    bool Step()
    {
        const char c = doc_[pos_];
        if (c == '{') {
            ++pos_;
            skip_ = 0;
            GroupState inner = groups_.isEmpty() ? GroupState{} : Group();
            inner.first = true;
            groups_.append(inner);
            return true;
        }
        if (c == '}') {
            ++pos_;
            skip_ = 0;
            if (groups_.isEmpty())
                return Error("a closing brace without its opening one");
            groups_.removeLast();
            closed_ = groups_.isEmpty();
            return true;
        }
        if (groups_.isEmpty())
            return Error("text outside the document's group");
        if (c == '\r' || c == '\n') {
            ++pos_;
            return true;
        }
        if (c == '\\')
            return Control();
        ++pos_;
        Group().first = false;
        return Character(DecodeByte(static_cast<unsigned char>(c), CodePage()));
    }

    bool Character(QChar c)
    {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (Group().destination == GroupState::Body)
            content_.text += c;
        else if (Group().destination == GroupState::FontTable)
            content_.fontTable += c;
        return true;
    }

    bool Control()
    {
        ++pos_;
        if (pos_ >= doc_.size())
            return Error("a backslash at the end of the document");
        const char c = doc_[pos_];
        if (IsLetter(c))
            return Word();
        ++pos_;
        const bool first = Group().first;
        Group().first = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            return Character(QChar::fromLatin1(c));
        case '\'': {
            const int high = pos_ < doc_.size() ? HexValue(doc_[pos_]) : -1;
            const int low = pos_ + 1 < doc_.size() ? HexValue(doc_[pos_ + 1]) : -1;
            if (high < 0 || low < 0)
                return Error("\\' without two hexadecimal digits");
            pos_ += 2;
            return Character(DecodeByte(static_cast<unsigned char>(high * 16 + low), CodePage()));
        }
        case '~':
            return Character(QChar(0x00A0));
        case '_':
            return Character(QChar(0x2011));
        case '-':
        case '|':
        case ':':
            return Skipped();
        case '*':
            if (!first)
                return Error("\\* not at the start of its group");
            Group().destination = GroupState::Ignored;
            return true;
        case '\r':
        case '\n':
            return Paragraph();
        default:
            return Error(QStringLiteral("an undefined control symbol \\%1").arg(QChar::fromLatin1(c)));
        }
    }

    // A symbol without text of its own still counts as one fallback character.
    bool Skipped()
    {
        if (skip_ > 0)
            --skip_;
        return true;
    }

    bool Paragraph()
    {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (Group().destination == GroupState::Body)
            content_.text += u'\n';
        return true;
    }

    bool Word()
    {
        const qsizetype start = pos_;
        while (pos_ < doc_.size() && IsLetter(doc_[pos_])) {
            if (!IsLower(doc_[pos_]))
                return Error("a control word with an upper-case letter");
            ++pos_;
        }
        const QByteArray word = doc_.mid(start, pos_ - start);
        if (word.size() > 32)
            return Error("a control word longer than 32 letters");

        std::optional<std::int64_t> parameter;
        const bool negative = pos_ < doc_.size() && doc_[pos_] == '-';
        if (negative)
            ++pos_;
        const qsizetype digitsStart = pos_;
        std::int64_t value = 0;
        while (pos_ < doc_.size() && IsDigit(doc_[pos_])) {
            if (pos_ - digitsStart >= 10)
                return Error("a control word's number with more than 10 digits");
            value = value * 10 + (doc_[pos_] - '0');
            ++pos_;
        }
        if (pos_ > digitsStart)
            parameter = negative ? -value : value;
        else if (negative)
            return Error("a minus sign without a number after a control word");
        if (parameter
            && (*parameter < std::numeric_limits<std::int32_t>::min()
                || *parameter > std::numeric_limits<std::int32_t>::max()))
            return Error("a control word's number beyond 32 bits");
        if (pos_ < doc_.size() && doc_[pos_] == ' ')
            ++pos_;

        const bool first = Group().first;
        Group().first = false;
        return Apply(word, parameter, first);
    }

    bool Apply(const QByteArray& word, std::optional<std::int64_t> parameter, bool first)
    {
        const int number = parameter ? static_cast<int>(*parameter) : -1;
        if (word == "rtf") {
            if (!first || groups_.size() != 1 || number != 1 || seenRtf_)
                return Error("\\rtf1 not at the start of the document");
            seenRtf_ = true;
            return true;
        }
        if (word == "u" && (!parameter || *parameter < -32768 || *parameter > 32767))
            return Error("\\u without a signed 16-bit number");
        // Inside a fallback every control word counts as one character.
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (word == "u") {
            Character(QChar(static_cast<char16_t>(static_cast<std::int16_t>(*parameter))));
            skip_ = Group().unicodeSkip;
            return true;
        }
        if (word == "uc") {
            if (!parameter || *parameter < 0)
                return Error("\\uc without a count");
            Group().unicodeSkip = number;
        } else if (word == "par") {
            return Paragraph();
        } else if (word == "tab") {
            return Character(QChar(u'\t'));
        } else if (word == "ansicpg") {
            content_.ansiCodePage = number;
        } else if (word == "fcharset") {
            content_.fontCharset = number;
        } else if (word == "fs" && Group().destination == GroupState::Body) {
            content_.fontHalfPoints = number;
        } else if (word == "fonttbl") {
            Group().destination = GroupState::FontTable;
        } else if (first && IsIgnoredDestination(word)) {
            Group().destination = GroupState::Ignored;
        }
        return true;
    }

    const QByteArray& doc_;
    qsizetype pos_ = 0;
    QList<GroupState> groups_;
    bool closed_ = false;
    bool seenRtf_ = false;
    int skip_ = 0; // fallback characters still to skip after a \uN
    RtfContent content_;
    QString error_;
};

} // namespace

RtfReadResult ReadRtf(const QByteArray& document) { return Reader(document).Read(); }
