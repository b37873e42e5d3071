// SPDX-License-Identifier: MIT
#include "cli/Md5Subcommand.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/WriteOrReport.h"
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <QCommandLineOption>

namespace Cli {
namespace {

// The password field holds one line, so the line break that ends a piped line is not its text.
QString WithoutFinalLineBreak(QString text)
{
    // Takes off one break at most: "abc\r\n" becomes "abc", "abc\n\n" keeps its first "\n", and a
    // "\r" with no "\n" after it stays.
    if (text.endsWith(u'\n')) {
        text.chop(1);
        if (text.endsWith(u'\r'))
            text.chop(1);
    }
    return text;
}

// The code pages a digest can be computed in, for completion.
QStringList CodePageWords()
{
    QStringList words;
    // Asks the same function that Run checks --code-page with, so completion offers just the
    // numbers Run accepts.
    for (int page = 0; page < 65536; ++page) {
        if (Platform::IsAnsiCodePage(page))
            words << QString::number(page);
    }
    return words;
}

} // namespace

const QCommandLineOption Md5Subcommand::CodePageOption(QStringLiteral("code-page"),
                                                       QStringLiteral("the code page instead of the locale's: 874 or "
                                                                      "1250 to 1258"),
                                                       QStringLiteral("N"));

// The completion words are worked out here, at each construction, by trying all 65536 numbers.
// CodePageOption must already be built, so a static instance in another source file could come too
// early.
Md5Subcommand::Md5Subcommand()
    : Subcommand({QStringLiteral("md5"),
                  QStringLiteral("print the MD5 digest of a text or of standard input"),
                  QStringLiteral("[TEXT]"),
                  QStringLiteral("Prints the MD5 digest of TEXT as the window's password field shows it: each "
                                 "character one byte of the locale's code page. Without TEXT, of standard input read "
                                 "as UTF-8, less one line break at its end. Put -- before a TEXT that begins with -."),
                  {{CodePageOption, CodePageWords()}}})
{
}

int Md5Subcommand::Run(const QCommandLineParser& parser, Streams& streams, const Commands::PasswordMaker&) const
{
    const QString command = Name();
    const QStringList texts = parser.positionalArguments();
    if (texts.size() > 1)
        return RefuseArgument(streams, command,
                              QStringLiteral("more than one TEXT (%1 and %2); quote a text that holds blanks")
                                  .arg(QuotedArgument(texts[0]), QuotedArgument(texts[1])));

    // The arguments are all checked before standard input is read, so a wrong one is refused
    // without waiting for a pipe or a terminal.
    int codePage = Platform::SystemAnsiCodePage();
    if (parser.isSet(CodePageOption)) {
        const QString value = parser.value(CodePageOption);
        bool converted = false;
        codePage = value.toInt(&converted);
        // Text that is no number, or one too large for an int, leaves converted false; a number
        // such as 1249 passes that test and is refused by IsAnsiCodePage.
        if (!converted || !Platform::IsAnsiCodePage(codePage))
            return RefuseArgument(
                streams, command,
                QStringLiteral("--code-page %1 is not a supported code page; give 874 or 1250 to 1258")
                    .arg(QuotedArgument(value)));
    }

    QString text;
    // Tests the list and not the text: an empty TEXT given in quotes is one argument, so its
    // digest is printed and standard input stays unread.
    if (texts.isEmpty()) {
        const ReadResult input = streams.ReadAllIn();
        if (!input.failure.isEmpty()) {
            streams.WriteErr(
                (MessagePrefix(command) + QStringLiteral("cannot read standard input: ") + input.failure + u'\n')
                    .toLocal8Bit());
            return ExitOutputFailed;
        }
        // Decoded before the line break is cut. Bytes that are not valid UTF-8 become replacement
        // characters, so the digest is that of the decoded text and not of the raw input.
        text = WithoutFinalLineBreak(QString::fromUtf8(input.bytes));
    } else {
        text = texts.front();
    }
    // Hexadecimal digits and the line break are ASCII, so Latin-1 loses nothing.
    return WriteOrReport(streams, (MD5_core::Md5Hex(text, codePage) + u'\n').toLatin1(), command);
}

} // namespace Cli
