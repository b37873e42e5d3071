// SPDX-License-Identifier: MIT
// --exclude, --exclude-similar and --every-class on the real generator under a fixed key:
// left-out characters never appear, every class always does, and what is left is as likely
// as before, by chi-square tests whose bounds a correct program exceeds with a chance far
// below 1e-9 (and, the key being fixed, never). The bits are checked against closed forms.
#include "support/FixedTimeOfDay.h"

#include "cli/CharacterOdds.h"
#include "cli/PasswordRule.h"
#include "generator/GeneratePassword.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"
#include "platform/ChaChaRandomSource.h"

#include <QHash>
#include <QTest>

#include <cmath>
#include <map>

namespace {

// The chi-square value that a true distribution exceeds with a chance of about 1e-9
// (Wilson and Hilferty's approximation at z = 6, which errs on the high side of 1e-9 here).
double ChiSquareBound(int degreesOfFreedom)
{
    const double k = degreesOfFreedom;
    const double z = 6.0;
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

template <typename Key>
double ChiSquare(const std::map<Key, qint64>& counts, const std::map<Key, double>& expected, qint64 total)
{
    double sum = 0;
    for (const auto& [key, probability] : expected) {
        const auto found = counts.find(key);
        const double seen = found == counts.end() ? 0 : double(found->second);
        const double wanted = probability * double(total);
        sum += (seen - wanted) * (seen - wanted) / wanted;
    }
    return sum;
}

// The generator on a ChaCha20 source under a fixed key, at a fixed time of day.
struct FixedGenerator {
    Platform::ChaChaRandomSource source{Platform::ChaChaRandomSource::Key{7, 1, 9}};
    Testing::FixedTimeOfDay clock{4321.5f};
    Commands::PasswordMaker Maker()
    {
        return [this](Kernel::PassType type, const QString& length) {
            return Kernel::GeneratePassword(type, length, source, clock);
        };
    }
};

int ClassOf(QChar c)
{
    if (c.isLower())
        return 0;
    if (c.isUpper())
        return 1;
    if (c.isDigit())
        return 2;
    return 3;
}

} // namespace

class TestPasswordRule : public QObject {
    Q_OBJECT

private slots:
    // The model of each type's characters gives the catalogue's own bits per character.
    void oddsGiveTheCatalogueFigures()
    {
        for (Kernel::PassType type = 0; Kernel::IsPassType(type); ++type) {
            const QList<QList<Cli::CharacterOdds>> columns = Cli::OddsOf(type);
            double bits = 0;
            for (const QList<Cli::CharacterOdds>& odds : columns) {
                double total = 0;
                for (const Cli::CharacterOdds& entry : odds) {
                    bits -= entry.probability * std::log2(entry.probability) / double(columns.size());
                    total += entry.probability;
                }
                QVERIFY(std::fabs(total - 1) < 1e-9);
            }
            QVERIFY2(std::fabs(bits - Kernel::FactsOf(type).bitsPerCharacter) < 1e-6,
                     qPrintable(QString::number(type)));
        }
    }

    // ... and the generator draws each character by those odds.
    void oddsAreTheGenerators_data()
    {
        QTest::addColumn<int>("type");
        for (int type = Kernel::PassTypeVerySimple; type <= Kernel::PassTypeNumbers; ++type)
            QTest::addRow("type %d", type) << type;
    }

    void oddsAreTheGenerators()
    {
        QFETCH(int, type);
        FixedGenerator generator;
        const Commands::PasswordMaker make = generator.Maker();
        std::map<QChar, double> expected;
        const QList<QList<Cli::CharacterOdds>> odds = Cli::OddsOf(Kernel::PassType(type));
        for (const Cli::CharacterOdds& entry : odds.front())
            expected[entry.character] = entry.probability;
        std::map<QChar, qint64> counts;
        const qint64 draws = 20'000;
        for (qint64 i = 0; i < draws; ++i) {
            for (const QChar c : make(Kernel::PassType(type), QStringLiteral("10")))
                ++counts[c];
        }
        for (const auto& [c, n] : counts)
            QVERIFY2(expected.count(c), qPrintable(QString(c)));
        const double chi = ChiSquare(counts, expected, draws * 10);
        QVERIFY2(chi < ChiSquareBound(int(expected.size()) - 1), qPrintable(QString::number(chi)));
    }

    // Left-out characters never appear; the rest stay equally likely.
    void excludedNeverAppearRestUniform()
    {
        FixedGenerator generator;
        const Commands::PasswordMaker make = Cli::RuledMaker(generator.Maker(),
                                                             {QString::fromLatin1(Cli::SimilarCharacters), false});
        const QString similar = QString::fromLatin1(Cli::SimilarCharacters);
        std::map<QChar, double> expected;
        for (int code = Kernel::C2FirstCode; code < Kernel::C2FirstCode + Kernel::C2CodeCount; ++code) {
            if (!similar.contains(QChar(code)))
                expected[QChar(code)] = 1.0 / (Kernel::C2CodeCount - double(similar.size()));
        }
        QCOMPARE(expected.size(), std::size_t(84));
        std::map<QChar, qint64> counts;
        const qint64 passwords = 20'000;
        for (qint64 i = 0; i < passwords; ++i) {
            const QString password = make(Kernel::PassTypeC2, QStringLiteral("16"));
            QCOMPARE(password.size(), 16);
            for (const QChar c : password) {
                QVERIFY2(!similar.contains(c), qPrintable(password));
                ++counts[c];
            }
        }
        const double chi = ChiSquare(counts, expected, passwords * 16);
        QVERIFY2(chi < ChiSquareBound(83), qPrintable(QString::number(chi)));
    }

    // Four printable characters of four classes: every class always occurs, the 24 orders of
    // the classes are equally likely, and so is each character within its class, as they are
    // among the passwords that meet the rule.
    void everyClassUniformOverPasswordsMeetingIt()
    {
        FixedGenerator generator;
        const Commands::PasswordMaker make = Cli::RuledMaker(generator.Maker(), {QString(), true});
        std::map<QString, qint64> orders;
        std::map<QChar, qint64> characters;
        const qint64 passwords = 24'000;
        for (qint64 i = 0; i < passwords; ++i) {
            const QString password = make(Kernel::PassTypeC2, QStringLiteral("4"));
            QString order;
            for (const QChar c : password) {
                order += QChar(u'0' + ClassOf(c));
                ++characters[c];
            }
            QVERIFY2(order.contains(u'0') && order.contains(u'1') && order.contains(u'2') && order.contains(u'3'),
                     qPrintable(password));
            ++orders[order];
        }
        std::map<QString, double> expectedOrders;
        for (const auto& [order, n] : orders)
            expectedOrders[order] = 1.0 / 24;
        QCOMPARE(orders.size(), std::size_t(24));
        const double orderChi = ChiSquare(orders, expectedOrders, passwords);
        QVERIFY2(orderChi < ChiSquareBound(23), qPrintable(QString::number(orderChi)));
        // One character of each class per password: within a class, each of its characters.
        const int classSizes[] = {26, 26, 10, 32};
        std::map<QChar, double> expected;
        for (int code = Kernel::C2FirstCode; code < Kernel::C2FirstCode + Kernel::C2CodeCount; ++code)
            expected[QChar(code)] = 0.25 / classSizes[ClassOf(QChar(code))];
        const double chi = ChiSquare(characters, expected, passwords * 4);
        QVERIFY2(chi < ChiSquareBound(94 - 4), qPrintable(QString::number(chi)));
    }

    // The bits where every password that meets the rule is as likely as any other: the
    // logarithm of how many there are.
    void bitsOfClosedForms_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<bool>("everyClass");
        QTest::addColumn<double>("bits");
        QTest::newRow("printable, similar left out")
            << 4 << "16" << QString::fromLatin1(Cli::SimilarCharacters) << false << 16 * std::log2(84.0);
        QTest::newRow("printable, every class of four")
            << 4 << "4" << QString() << true << std::log2(24.0 * 26 * 26 * 10 * 32);
        QTest::newRow("digits without 0") << 5 << "8"
                                          << "0" << false << 8 * std::log2(9.0);
        // Not uniform in the type, but uniform among those that meet the rule:
        QTest::newRow("lower case and digits, one of each")
            << 2 << "2" << QString() << true << std::log2(2.0 * 10 * 26);
        QTest::newRow("advanced, one of each of three")
            << 3 << "3" << QString() << true << std::log2(6.0 * 10 * 26 * 26);
        QTest::newRow("advanced, one of each, no upper case left")
            << 3 << "2" << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << true << std::log2(2.0 * 10 * 26);
    }

    void bitsOfClosedForms()
    {
        QFETCH(int, type);
        QFETCH(QString, length);
        QFETCH(QString, excluded);
        QFETCH(bool, everyClass);
        QFETCH(double, bits);
        const Cli::RuledStrength strength = Cli::StrengthUnder(Kernel::PassType(type), length, {excluded, everyClass});
        QVERIFY2(strength.problem.isEmpty(), qPrintable(strength.problem));
        QVERIFY2(std::fabs(strength.fewestBits - bits) < 1e-6,
                 qPrintable(QStringLiteral("%1, not %2").arg(strength.fewestBits).arg(bits)));
        QCOMPARE(strength.mostBits, strength.fewestBits);
    }

    // Rules that leave nothing, or next to nothing, are refused before any draw.
    void hopelessRulesRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<bool>("everyClass");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing left") << 5 << "#"
                                      << "0123456789" << false
                                      << "leaving out '0123456789' leaves \"Numbers\" nothing to draw from";
        QTest::newRow("too short for every class")
            << 4 << "3" << QString() << true
            << "--every-class needs a length of 4 or more: \"C2 specifications\" draws lower-case letters, "
               "upper-case letters, digits, other characters";
        QTest::newRow("Child, far too unlikely")
            << 0 << "128"
            << "asdfghjkl" << false
            << "the rule leaves too few passwords of \"Child...\" to draw: about one draw in 3.46e+22 would meet it; "
               "exclude fewer characters or give a shorter --length";
    }

    void hopelessRulesRefused()
    {
        QFETCH(int, type);
        QFETCH(QString, length);
        QFETCH(QString, excluded);
        QFETCH(bool, everyClass);
        QFETCH(QString, problem);
        QCOMPARE(Cli::StrengthUnder(Kernel::PassType(type), length, {excluded, everyClass}).problem, problem);
    }

    // Child draws again whole, so its start column stays shared by all characters of a
    // password: all within five neighbouring columns, and none left out.
    void childKeepsItsColumn()
    {
        FixedGenerator generator;
        const Commands::PasswordMaker make = Cli::RuledMaker(generator.Maker(), {QStringLiteral("qaz"), false});
        for (int i = 0; i < 2000; ++i) {
            const QString password = make(Kernel::PassTypeChild, QStringLiteral("#"));
            int least = 99;
            int most = 0;
            for (const QChar c : password) {
                QVERIFY(c != u'q' && c != u'a' && c != u'z');
                for (const std::string_view row : Kernel::ChildRows) {
                    const auto at = row.find(char(c.unicode()));
                    if (at != std::string_view::npos) {
                        least = std::min(least, int(at));
                        most = std::max(most, int(at));
                    }
                }
            }
            QVERIFY2(most - least <= 4, qPrintable(password));
        }
    }
};

QTEST_GUILESS_MAIN(TestPasswordRule)
#include "tst_password_rule.moc"
