// SPDX-License-Identifier: MIT
// The kept .ts files against the sources: lupdate, run afresh over src/, must find no text that
// a file lacks or leaves unfinished, and no file may keep a text the sources no longer have.
// Each translation keeps its source's placeholders, line breaks and outer blanks.
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Entry {
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished one
};

// context, a newline, source, and the disambiguation comment when there is one
using Catalogue = QMap<QString, Entry>;

QString Key(const QString& context, const QString& source, const QString& comment)
{
    return context + QLatin1Char('\n') + source + (comment.isEmpty() ? QString() : QLatin1Char('\n') + comment);
}

// The text of the element the reader stands on; lupdate writes a control character such as
// CR as <byte value="xd"/>.
QString ReadText(QXmlStreamReader& reader)
{
    QString text;
    int depth = 0; // inside <byte/> or a plural form
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isStartElement()) {
            ++depth;
            if (reader.name() != QLatin1String("byte"))
                continue;
            const QString value = reader.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            const uint code = value.startsWith(u'x') ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok, 10);
            if (!ok)
                reader.raiseError(QStringLiteral("bad byte value ") + value);
            text += QChar(char16_t(code));
        } else if (reader.isEndElement()) {
            if (depth == 0)
                break;
            --depth;
        }
    }
    return text;
}

Catalogue ReadTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
    Catalogue catalogue;
    QXmlStreamReader reader(&file);
    QString context;
    QString source;
    QString comment;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("context")) {
            context.clear();
        } else if (name == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (name == QLatin1String("message")) {
            source.clear();
            comment.clear();
        } else if (name == QLatin1String("source")) {
            source = ReadText(reader);
        } else if (name == QLatin1String("comment")) {
            comment = ReadText(reader);
        } else if (name == QLatin1String("translation")) {
            const QString type = reader.attributes().value(QLatin1String("type")).toString();
            catalogue.insert(Key(context, source, comment), Entry{source, ReadText(reader), type});
        }
    }
    if (reader.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return catalogue;
}

QString Shown(const QString& key)
{
    QString shown = key;
    shown.replace(u'\n', QStringLiteral(" | "));
    shown.replace(u'\r', QStringLiteral("\\r"));
    return shown;
}

// What a translation must carry over from its source: the placeholders, the line breaks, and
// the blanks at either end (a label's caption ends in one).
QString Shape(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
    QStringList markers;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        markers << match.next().captured().remove(u'L');
    markers.sort();
    const qsizetype lead = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
    const qsizetype trail = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
    // Concatenated, since arg() would read the placeholders themselves.
    return QStringLiteral("placeholders [") + markers.join(u' ') + QStringLiteral("], ")
        + QString::number(text.count(u'\n')) + QStringLiteral(" line breaks, ") + QString::number(lead)
        + QStringLiteral(" blanks before, ") + QString::number(trail) + QStringLiteral(" after");
}

} // namespace

class TestTranslationFiles : public QObject {
    Q_OBJECT

private:
    Catalogue fresh_;

private slots:
    void initTestCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ts = dir.filePath(QStringLiteral("fresh.ts"));
        QStringList arguments = QString::fromUtf8(VORNAK_LUPDATE_SCAN).split(u';');
        arguments << QStringLiteral("-silent") << QStringLiteral("-locations") << QStringLiteral("none")
                  << QStringLiteral("-ts") << ts;
        QProcess lupdate;
        lupdate.start(QString::fromUtf8(VORNAK_LUPDATE), arguments);
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        const QByteArray errors = lupdate.readAllStandardError();
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, errors.constData());
        // A warning means a text lupdate could not place, such as tr() on an unknown class.
        QVERIFY2(errors.trimmed().isEmpty(), errors.constData());
        fresh_ = ReadTs(ts);
        QVERIFY(fresh_.size() > 30);
    }

    void complete_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : QString::fromUtf8(VORNAK_TS_FILES).split(u';'))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
    void complete()
    {
        QFETCH(QString, path);
        const Catalogue kept = ReadTs(path);
        QStringList faults;
        for (auto it = fresh_.cbegin(); it != fresh_.cend(); ++it) {
            const auto found = kept.constFind(it.key());
            if (found == kept.cend())
                faults << QStringLiteral("missing: ") + Shown(it.key());
            else if (!found->type.isEmpty() || found->translation.isEmpty())
                faults << QStringLiteral("not translated: ") + Shown(it.key());
        }
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            if (!fresh_.contains(it.key()))
                faults << QStringLiteral("no longer in the sources: ") + Shown(it.key());
        if (!faults.isEmpty())
            faults << QStringLiteral("run `make translations`, then translate the unfinished entries");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void translationsKeepTheirShape_data() { complete_data(); }
    void translationsKeepTheirShape()
    {
        QFETCH(QString, path);
        const Catalogue kept = ReadTs(path);
        QStringList faults;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            const QString& source = it->source;
            if (!it->translation.isEmpty() && Shape(it->translation) != Shape(source))
                faults << Shown(it.key()) + QStringLiteral(": ") + Shape(it->translation)
                        + QStringLiteral(" instead of ") + Shape(source);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
