// SPDX-License-Identifier: MIT
#include "cli/GenerateOptions.h"

#include "cli/ArgumentText.h"
#include "cli/GenerateSubcommand.h"
#include "cli/RowLayout.h"
#include "cli/TypeChoice.h"
#include "cli/WholeNumber.h"
#include "commands/PassLenCap.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"

#include <limits>

namespace Cli {
namespace {

// A bound no run reaches (years of output).
constexpr qint64 CountLimit = qint64(1) << 53;

// The longest password the window's length field allows.
constexpr auto LongestLength = static_cast<qint64>(Commands::PassLenLimit);

// bcrypt reads no further into a password: the rest would not be checked at a login.
constexpr qint64 BcryptLongestPassword = 72;

// Each step reads one part of the settings and returns the problem, or an empty text.
QString ReadType(const QCommandLineParser& parser, GenerateOptions& settings)
{
    settings.request.type = Kernel::StartUpPassType;
    if (!parser.isSet(GenerateSubcommand::TypeOption))
        return {};
    const TypeChoice choice = ChooseType(parser.value(GenerateSubcommand::TypeOption));
    if (choice.type)
        settings.request.type = *choice.type;
    return choice.problem;
}

QString ReadLength(const QCommandLineParser& parser, GenerateOptions& settings)
{
    settings.request.lengthText = QString::fromLatin1(Kernel::RandomLengthText);
    if (!parser.isSet(GenerateSubcommand::LengthOption))
        return {};
    const QString text = parser.value(GenerateSubcommand::LengthOption);
    // The random-length text given outright equals the default already set; it must pass here
    // because it is not a whole number and would be refused below.
    if (text == settings.request.lengthText)
        return {};
    // ReadWholeNumber gets only the upper bound, so 0 is turned away here; ReadCount lets it
    // through.
    const std::optional<qint64> number = ReadWholeNumber(text, LongestLength);
    if (!number || *number < 1)
        return QStringLiteral("--length %1 is not a length; give a whole number from 1 to %2, or '%3' for a length "
                              "from the type's range")
            .arg(QuotedArgument(text))
            .arg(LongestLength)
            .arg(settings.request.lengthText);
    // Written anew from the number, so the later steps, such as bcrypt's length check, find plain
    // decimal digits.
    settings.request.lengthText = QString::number(*number);
    return {};
}

// Fills only the rule and rates nothing, because ReadLengthAndRule calls it too and has no single
// type to rate it for.
QString ReadRuleOptions(const QCommandLineParser& parser, PasswordRule& rule)
{
    if (parser.isSet(GenerateSubcommand::ExcludeOption)) {
        rule.excluded = parser.value(GenerateSubcommand::ExcludeOption);
        if (rule.excluded.isEmpty())
            return QStringLiteral("--exclude '' names no character; give the characters to leave out, such as "
                                  "--exclude '\\\"'");
    }
    // Added to --exclude's characters, not put in their place, so both options work together; a
    // character named by both stands in the text twice.
    if (parser.isSet(GenerateSubcommand::ExcludeSimilarOption))
        rule.excluded += QLatin1String(SimilarCharacters);
    rule.everyClass = parser.isSet(GenerateSubcommand::EveryClassOption);
    return {};
}

QString ReadRule(const QCommandLineParser& parser, GenerateOptions& settings)
{
    if (QString problem = ReadRuleOptions(parser, settings.rule); !problem.isEmpty())
        return problem;
    // The strength depends on type, length and rule together, so this step comes after ReadType
    // and ReadLength. Whatever problem StrengthUnder finds with the combination becomes the
    // refusal.
    settings.strength = StrengthUnder(settings.request.type, settings.request.lengthText, settings.rule);
    return settings.strength.problem;
}

QString ReadCount(const QCommandLineParser& parser, GenerateOptions& settings)
{
    // Also stands when --users is given, until GenerateSubcommand::Run replaces it by the number
    // of names.
    settings.count = 5;
    if (!parser.isSet(GenerateSubcommand::CountOption))
        return {};
    const QString text = parser.value(GenerateSubcommand::CountOption);
    const std::optional<qint64> number = ReadWholeNumber(text, CountLimit);
    if (!number)
        return QStringLiteral("--count %1 is not a number of passwords; give a whole number from 0 to %2")
            .arg(QuotedArgument(text))
            .arg(CountLimit);
    settings.count = *number;
    return {};
}

QString ReadHashes(const QCommandLineParser& parser, GenerateOptions& settings)
{
    // The order of this list is the order of the hash columns, so the --hash options keep their
    // order on the command line.
    QList<HashFormat>& formats = settings.hashes.formats;
    // --md5 is the short form of --hash md5, and its column comes first, as in the window.
    if (parser.isSet(GenerateSubcommand::Md5Option))
        formats << HashFormat::Md5;
    for (const QString& name : parser.values(GenerateSubcommand::HashOption)) {
        const std::optional<HashFormat> format = FindHashFormat(name);
        if (!format)
            return QStringLiteral("--hash %1 is not a hash format; give %2")
                .arg(QuotedArgument(name), HashFormatNames().join(QStringLiteral(", ")));
        if (!HashFormatAvailable(*format))
            return QStringLiteral("--hash %1 is not available on this system; available here: %2")
                .arg(QuotedArgument(name), AvailableHashFormatNames().join(QStringLiteral(", ")));
        if (formats.contains(*format)) {
            // --md5 --hash md5 asks for one column twice over and is accepted as one; --hash md5
            // --hash md5 without --md5 is refused like any other repeat.
            if (*format == HashFormat::Md5 && parser.isSet(GenerateSubcommand::Md5Option))
                continue;
            return QStringLiteral("--hash %1 is given twice; each format makes one column").arg(QuotedArgument(name));
        }
        formats << *format;
    }

    return {};
}

// After the layout, which may choose bcrypt.
QString ReadHashCost(const QCommandLineParser& parser, GenerateOptions& settings)
{
    const QList<HashFormat>& formats = settings.hashes.formats;
    // Checked even without --hash-cost, so it stands before the early return. A length of 73 is
    // refused and 72 passes; the random-length text is no number, converts to 0 and passes too.
    if (formats.contains(HashFormat::Bcrypt) && settings.request.lengthText.toLongLong() > BcryptLongestPassword)
        return QStringLiteral("--length %1 is too long for bcrypt, which reads only the first %2 characters; give "
                              "--length %2 or less")
            .arg(settings.request.lengthText)
            .arg(BcryptLongestPassword);

    if (!parser.isSet(GenerateSubcommand::HashCostOption))
        return {};
    const QString text = parser.value(GenerateSubcommand::HashCostOption);
    QStringList costed;
    for (const HashFormatInfo& info : HashFormats()) {
        if (info.cost)
            costed << QLatin1String(info.name);
    }
    // No real upper bound yet: each format with a cost has its own, tested in the loop below.
    const std::optional<qint64> cost = ReadWholeNumber(text, std::numeric_limits<qint64>::max());
    if (!cost)
        return QStringLiteral("--hash-cost %1 is not a whole number; give the cost of %2 as crypt(5) gives it")
            .arg(QuotedArgument(text), costed.join(QStringLiteral(", ")));
    bool anyCosted = false;
    // One cost serves all the hashes asked for, so it must lie in the range of each that takes
    // one. By the ranges in the option's help, yescrypt with bcrypt accepts 4 to 11: 12 fails for
    // yescrypt, 3 for bcrypt. Formats without a cost are passed over.
    for (const HashFormat format : formats) {
        const HashFormatInfo& info = InfoOf(format);
        if (!info.cost)
            continue;
        anyCosted = true;
        if (*cost < info.cost->least || *cost > info.cost->most)
            return QStringLiteral("--hash-cost %1 is outside the range of %2, %3 to %4 (%5)")
                .arg(QuotedArgument(text), QLatin1String(info.name))
                .arg(info.cost->least)
                .arg(info.cost->most)
                .arg(QLatin1String(info.costMeaning));
    }
    // With --md5 alone, say, the cost would change nothing, so it is refused instead of ignored.
    if (!anyCosted)
        return QStringLiteral("--hash-cost %1 has no hash to apply to; only %2 take a cost")
            .arg(QuotedArgument(text), costed.join(QStringLiteral(", ")));
    settings.hashes.cost = cost;
    return {};
}

QString ReadLayout(const QCommandLineParser& parser, GenerateOptions& settings)
{
    if (parser.isSet(GenerateSubcommand::FormatOption)) {
        const QString name = parser.value(GenerateSubcommand::FormatOption);
        const std::optional<RowLayout> layout = FindRowLayout(name);
        if (!layout)
            return QStringLiteral("--format %1 is not a format; give %2")
                .arg(QuotedArgument(name), RowLayoutNames().join(QStringLiteral(", ")));
        settings.layout = *layout;
    }
    const RowLayoutInfo& info = InfoOf(settings.layout);
    const QString format = QLatin1String(info.name);

    if (parser.isSet(GenerateSubcommand::UsersOption)) {
        const QString path = parser.value(GenerateSubcommand::UsersOption);
        if (path.isEmpty())
            return QStringLiteral("--users '' names no file; give a file of names, or - for standard input");
        if (parser.isSet(GenerateSubcommand::CountOption))
            return QStringLiteral("--count and --users both say how many passwords to make; give one of them");
        // takesNames and needsNames differ: a layout that only takes names may go without --users,
        // while one that needs them is refused without it.
        if (!info.takesNames) {
            QStringList named;
            for (const RowLayoutInfo& other : RowLayouts()) {
                if (other.takesNames)
                    named << QLatin1String(other.name);
            }
            return QStringLiteral("--format %1 has no column for --users' names; give --format %2")
                .arg(format, named.join(QStringLiteral(", ")));
        }
        settings.usersPath = path;
    } else if (info.needsNames) {
        return QStringLiteral("--format %1 pairs names with passwords; give the names with --users FILE").arg(format);
    }

    QList<HashFormat>& formats = settings.hashes.formats;
    // Has to come before the test for one crypt hash below: htpasswd without a --hash then passes
    // as one bcrypt hash, and ReadHashCost, which runs later, sees bcrypt as well.
    if (settings.layout == RowLayout::Htpasswd && formats.isEmpty())
        formats << HashFormat::Bcrypt;
    const bool oneCryptHash = formats.size() == 1 && IsCryptFormat(formats.front());
    // Three cases for chpasswd: no hash passes, one crypt hash passes, and anything else is
    // refused, such as --md5 or two crypt hashes.
    if (settings.layout == RowLayout::Chpasswd && !formats.isEmpty() && !oneCryptHash)
        return QStringLiteral("--format chpasswd holds a password, or one crypt hash for chpasswd -e: give no --hash, "
                              "or one of yescrypt, sha512crypt, bcrypt");
    if (settings.layout == RowLayout::Htpasswd && !oneCryptHash)
        return QStringLiteral("--format htpasswd holds one crypt hash: give no --hash for bcrypt, or one of yescrypt, "
                              "sha512crypt, bcrypt");
    return {};
}

QString ReadOutput(const QCommandLineParser& parser, GenerateOptions& settings)
{
    settings.crlf = parser.isSet(GenerateSubcommand::CrlfOption);
    // chpasswd would take the CR as the last character of each password or hash.
    if (settings.crlf && InfoOf(settings.layout).needsNames)
        return QStringLiteral("--crlf would end every password of --format %1 in a CR; its readers take LF")
            .arg(QLatin1String(InfoOf(settings.layout).name));
    // No path means standard output; SinkFor also takes a path equal to Save::StandardOutputName
    // that way.
    if (!parser.isSet(GenerateSubcommand::OutputOption))
        return {};
    const QString path = parser.value(GenerateSubcommand::OutputOption);
    if (path.isEmpty())
        return QStringLiteral("--output '' names no file");
    settings.outputPath = path;
    return {};
}

} // namespace

// Runs two of generate's steps without a type, so no strength is worked out. ReadLength writes
// into a whole GenerateOptions, of which only the length text is kept. The first problem wins:
// after a bad length the rule is left unread and the length text is the default.
LengthAndRule ReadLengthAndRule(const QCommandLineParser& parser)
{
    GenerateOptions settings;
    LengthAndRule read;
    read.problem = ReadLength(parser, settings);
    if (read.problem.isEmpty())
        read.problem = ReadRuleOptions(parser, read.rule);
    read.lengthText = settings.request.lengthText;
    return read;
}

ReadSettings ReadGenerateOptions(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return {std::nullopt,
                QStringLiteral("unexpected argument %1; generate takes only options (see 'vornak generate --help')")
                    .arg(QuotedArgument(parser.positionalArguments().front()))};
    GenerateOptions settings;
    // The order matters: the rule's strength needs type and length, the layout's checks need the
    // hashes, the hash cost needs the bcrypt that htpasswd may add, and the CR LF check needs the
    // layout. A step may rely on those before it having succeeded, because the first problem ends
    // the loop and drops the half-filled settings.
    for (const auto step :
         {ReadType, ReadLength, ReadRule, ReadCount, ReadHashes, ReadLayout, ReadHashCost, ReadOutput}) {
        if (QString problem = step(parser, settings); !problem.isEmpty())
            return {std::nullopt, problem};
    }
    return {settings, {}};
}

} // namespace Cli
