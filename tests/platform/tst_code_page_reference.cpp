// SPDX-License-Identifier: MIT
// Every unit of every ANSI code page against reference tables made by Python's codecs
// (code-page-reference.py), which share no code with the C library or with Windows. The same
// test on Linux and on Windows: equal tables give equal saved bytes and equal digests.
#include "platform/AnsiCodePage.h"

#include <QFile>
#include <QTest>

using namespace Platform;

namespace {

constexpr int Pages[] = {VORNAK_REFERENCE_PAGES};
constexpr qsizetype UnitsPerPage = 65536;

} // namespace

class TestCodePageReference : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile file(QStringLiteral(VORNAK_REFERENCE_TABLES));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        reference_ = file.readAll();
        QCOMPARE(reference_.size(), qsizetype(std::size(Pages)) * UnitsPerPage);
    }

    void everyUnit_data()
    {
        QTest::addColumn<int>("slot");
        for (int slot = 0; slot < int(std::size(Pages)); ++slot)
            QTest::addRow("%d", Pages[slot]) << slot;
    }

    void everyUnit()
    {
        QFETCH(int, slot);
        const AnsiCodeTable& table = AnsiCodeTableFor(Pages[slot]);
        const char* expected = reference_.constData() + slot * UnitsPerPage;
        QStringList differences;
        for (qsizetype unit = 0; unit < UnitsPerPage; ++unit) {
            const auto want = static_cast<unsigned char>(expected[unit]);
            if (table[std::size_t(unit)] != want)
                differences << QStringLiteral("U+%1: %2, not %3")
                                   .arg(unit, 4, 16, QLatin1Char('0'))
                                   .arg(table[std::size_t(unit)], 2, 16, QLatin1Char('0'))
                                   .arg(want, 2, 16, QLatin1Char('0'));
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u"; ")));

        // The bulk conversion, whose runs of ASCII and Latin-1 skip the table, gives the same bytes.
        QString everyUnitText(UnitsPerPage, Qt::Uninitialized);
        for (qsizetype unit = 0; unit < UnitsPerPage; ++unit)
            everyUnitText[unit] = QChar(char16_t(unit));
        QByteArray bulk(UnitsPerPage, Qt::Uninitialized);
        ToAnsiBytes(everyUnitText.constData(), std::size_t(UnitsPerPage), Pages[slot], bulk.data());
        QCOMPARE(bulk, QByteArray(expected, UnitsPerPage));
    }

private:
    QByteArray reference_;
};

QTEST_APPLESS_MAIN(TestCodePageReference)
#include "tst_code_page_reference.moc"
