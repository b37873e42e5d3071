// SPDX-License-Identifier: MIT
#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/Subcommands.h"
#include "cli/WriteOrReport.h"
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <QCommandLineOption>

namespace Cli {
namespace {

constexpr const char* Md5Help
    = "Usage: vornak md5 [--code-page N] [TEXT]\n"
      "Prints the MD5 digest of TEXT as the window's password field shows it: each character\n"
      "one byte of the locale's code page. Without TEXT, of standard input read as UTF-8, less\n"
      "one line break at its end. Put -- before a TEXT that begins with -.\n"
      "\n"
      "  --code-page N   the code page instead of the locale's: 874 or 1250 to 1258\n"
      "  -h, --help      show this help\n";

const QString Command = QStringLiteral("md5");

// The password field holds one line, so the line break that ends a piped line is not its text.
QString WithoutFinalLineBreak(QString text)
{
    if (text.endsWith(u'\n')) {
        text.chop(1);
        if (text.endsWith(u'\r'))
            text.chop(1);
    }
    return text;
}

} // namespace

int RunMd5(const QStringList& arguments, Streams& streams)
{
    QCommandLineParser parser;
    const QCommandLineOption codePageOption(QStringLiteral("code-page"), QString(), QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    if (!ParseOrRefuse(parser, {codePageOption, help}, arguments, streams, Command))
        return ExitBadArgument;
    if (parser.isSet(help))
        return WriteOrReport(streams, QByteArrayView(Md5Help), Command);

    const QStringList texts = parser.positionalArguments();
    if (texts.size() > 1)
        return RefuseArgument(streams, Command,
                              QStringLiteral("more than one TEXT (%1 and %2); quote a text that holds blanks")
                                  .arg(QuotedArgument(texts[0]), QuotedArgument(texts[1])));

    int codePage = Platform::SystemAnsiCodePage();
    if (parser.isSet(codePageOption)) {
        const QString value = parser.value(codePageOption);
        bool converted = false;
        codePage = value.toInt(&converted);
        if (!converted || !Platform::IsAnsiCodePage(codePage))
            return RefuseArgument(
                streams, Command,
                QStringLiteral("--code-page %1 is not a supported code page; give 874 or 1250 to 1258")
                    .arg(QuotedArgument(value)));
    }

    QString text;
    if (texts.isEmpty()) {
        const ReadResult input = streams.ReadAllIn();
        if (!input.failure.isEmpty()) {
            streams.WriteErr(
                (MessagePrefix(Command) + QStringLiteral("cannot read standard input: ") + input.failure + u'\n')
                    .toLocal8Bit());
            return ExitOutputFailed;
        }
        text = WithoutFinalLineBreak(QString::fromUtf8(input.bytes));
    } else {
        text = texts.front();
    }
    return WriteOrReport(streams, (MD5_core::Md5Hex(text, codePage) + u'\n').toLatin1(), Command);
}

} // namespace Cli
