// SPDX-License-Identifier: MIT
// The output box's line geometry without a window, in a monospaced font so that places are
// whole columns: the x of a position (tabs at the stops the index gives), the position at an
// x, a character's place, the content width, and one line drawn with a selection and caret.
#include "ui/LineGeometry.h"
#include "ui/LineIndex.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QFont Monospaced()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSizeF(13.5);
    return font;
}

struct Laid {
    explicit Laid(const QString& content) : text(content), lines(text) { geometry.SetFont(Monospaced()); }
    QString text;
    Gui::LineIndex lines;
    Gui::LineGeometry geometry{text, lines};
};

// Two digested lines: the longest password has 13 characters, so the first stop is column 14.
const QString Digested = QStringLiteral(
    "h\\+<xEV*/:Q%^\t\tMD5:[0123456789abcdef0123456789abcdef]\r\nk9\t\tMD5:[0f]\r\n");

} // namespace

class TestLineGeometry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFontInfo(Monospaced()).fixedPitch())
            QSKIP("DejaVu Sans Mono (fonts-dejavu-core) is not installed");
    }

    // The x of a position, in columns of the font's digit.
    void xOfAPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qreal>("column");
        QTest::newRow("line start") << Digested << qsizetype(0) << qreal(0);
        QTest::newRow("within a password") << Digested << qsizetype(5) << qreal(5);
        QTest::newRow("at the first TAB") << Digested << qsizetype(13) << qreal(13);
        QTest::newRow("after the first TAB") << Digested << qsizetype(14) << qreal(14);
        QTest::newRow("the digest") << Digested << qsizetype(15) << qreal(15);
        QTest::newRow("the digest's end") << Digested << qsizetype(53) << qreal(15 + 38);
        QTest::newRow("a short password's digest") << Digested << qsizetype(55 + 4) << qreal(15);
        QTest::newRow("a short password's first TAB") << Digested << qsizetype(55 + 3) << qreal(14);
        QTest::newRow("in a break: the line's end") << Digested << qsizetype(54) << qreal(53);
        // Past the second TAB every stop is one column further.
        QTest::newRow("a third TAB") << QStringLiteral("ab\tc\td") << qsizetype(5) << qreal(5);
        QTest::newRow("a third TAB after a field") << QStringLiteral("ab\tcd\tef") << qsizetype(6) << qreal(6);
        QTest::newRow("the second line") << QStringLiteral("x\r\nabc") << qsizetype(5) << qreal(2);
    }
    void xOfAPosition()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, position);
        QFETCH(qreal, column);
        const Laid laid(text);
        QCOMPARE(laid.geometry.XOf(position), column * laid.geometry.ColumnWidth());
    }

    // Without tabs the geometry agrees with the font's own measure of the line's start.
    void xAgreesWithTheFontMetrics()
    {
        const QString line = QStringLiteral("Wil1|O0 mm.,;");
        const Laid laid(line);
        const QFontMetricsF metrics(Monospaced());
        for (qsizetype i = 0; i <= line.size(); ++i)
            QCOMPARE(laid.geometry.XOf(i), metrics.horizontalAdvance(line.left(i)));
        QCOMPARE(laid.geometry.LineHeight(), qCeil(metrics.lineSpacing()));
    }

    void positionAtAnX_data()
    {
        QTest::addColumn<qsizetype>("line");
        QTest::addColumn<qreal>("column");
        QTest::addColumn<qsizetype>("nearest");
        QTest::addColumn<qsizetype>("under");
        // "abc" CR LF "de", "de" starting at 5.
        QTest::newRow("left of the line") << qsizetype(0) << qreal(-3) << qsizetype(0) << qsizetype(0);
        QTest::newRow("left half of a character") << qsizetype(0) << qreal(1.3) << qsizetype(1) << qsizetype(1);
        QTest::newRow("right half of a character") << qsizetype(0) << qreal(1.7) << qsizetype(2) << qsizetype(1);
        QTest::newRow("right half of the last character") << qsizetype(0) << qreal(2.8) << qsizetype(3) << qsizetype(2);
        QTest::newRow("past the line's end") << qsizetype(0) << qreal(40) << qsizetype(3) << qsizetype(3);
        QTest::newRow("second line") << qsizetype(1) << qreal(1.2) << qsizetype(6) << qsizetype(6);
    }
    void positionAtAnX()
    {
        QFETCH(qsizetype, line);
        QFETCH(qreal, column);
        QFETCH(qsizetype, nearest);
        QFETCH(qsizetype, under);
        const Laid laid(QStringLiteral("abc\r\nde"));
        const qreal x = column * laid.geometry.ColumnWidth();
        QCOMPARE(laid.geometry.PositionAt(line, x), nearest);
        QCOMPARE(laid.geometry.CharacterAt(line, x), under);
    }

    void characterRects_data()
    {
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qreal>("column");
        QTest::addColumn<qreal>("columns");
        QTest::addColumn<int>("line");
        QTest::newRow("a password's character") << qsizetype(2) << qreal(2) << qreal(1) << 0;
        QTest::newRow("the first TAB reaches the stop") << qsizetype(13) << qreal(13) << qreal(1) << 0;
        QTest::newRow("the second TAB") << qsizetype(14) << qreal(14) << qreal(1) << 0;
        QTest::newRow("a line's end gets a column") << qsizetype(53) << qreal(53) << qreal(1) << 0;
        QTest::newRow("a short password's first TAB") << qsizetype(57) << qreal(2) << qreal(12) << 1;
    }
    void characterRects()
    {
        QFETCH(qsizetype, position);
        QFETCH(qreal, column);
        QFETCH(qreal, columns);
        QFETCH(int, line);
        const Laid laid(Digested);
        const qreal width = laid.geometry.ColumnWidth();
        const int height = laid.geometry.LineHeight();
        QCOMPARE(laid.geometry.CharacterRect(position), QRectF(column * width, line * height, columns * width, height));
    }

    void contentWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("columns");
        QTest::newRow("empty") << "" << qreal(0);
        QTest::newRow("digested lines") << Digested << qreal(53);
        QTest::newRow("a plain line wider than the digested")
            << Digested + QString(60, QLatin1Char('z')) + QStringLiteral("\r\n") << qreal(60);
    }
    void contentWidth()
    {
        QFETCH(QString, text);
        QFETCH(qreal, columns);
        const Laid laid(text);
        QCOMPARE(laid.geometry.ContentWidth(), columns * laid.geometry.ColumnWidth());
    }

    // In a proportional font a line's glyphs may be wider than its columns: the widest line is measured.
    void contentWidthMeasuresWideGlyphs()
    {
        QFont proportional(QStringLiteral("DejaVu Sans"));
        proportional.setPointSizeF(13.5);
        const QString wide = QStringLiteral("WWWWWW");
        Laid laid(QStringLiteral("abc\r\n") + wide);
        laid.geometry.SetFont(proportional);
        const qreal measured = QFontMetricsF(proportional).horizontalAdvance(wide);
        QVERIFY(measured > 6 * laid.geometry.ColumnWidth());
        QVERIFY(qAbs(laid.geometry.ContentWidth() - measured) < 1);
    }

    // Drawn: the selection's background exactly over its columns, with a narrow block for a
    // selected break, and the caret a line of the text's colour at its position.
    void drawsALineWithItsSelection()
    {
        // The caret stands between blanks, where no glyph is inked.
        const Laid laid(QStringLiteral("a   ef\r\nxyz"));
        const qreal width = laid.geometry.ColumnWidth();
        const int height = laid.geometry.LineHeight();
        QImage image(qCeil(12 * width), height, QImage::Format_RGB32);
        image.fill(Qt::white);
        Gui::LinePaint paint{4, 9, 2, QBrush(Qt::blue), QBrush(Qt::yellow), QBrush(Qt::black)};
        {
            QPainter painter(&image);
            laid.geometry.DrawLine(painter, 0, QPointF(0, 0), paint);
        }
        const int y = height - 2; // below the glyphs, where only the background shows
        const auto blue = [&](qreal column) {
            return image.pixel(qFloor(column * width), y) == QColor(Qt::blue).rgb();
        };
        QVERIFY(!blue(3.5));
        QVERIFY(blue(4.1));
        QVERIFY(blue(5.9));
        // The selected break: half a column after the last character.
        QVERIFY(blue(6.2));
        QVERIFY(!blue(6.7));
        // The caret spans the line's height, on the pixel column where its x falls.
        const int caretX = qRound(2 * width);
        int dark = 0;
        for (int row = 0; row < height; ++row)
            dark += qGray(image.pixel(caretX, row)) < 64;
        QVERIFY2(dark >= height * 3 / 4, qPrintable(QString::number(dark)));
        // Without a caret on the line none is drawn.
        image.fill(Qt::white);
        paint.caret = 20;
        {
            QPainter painter(&image);
            laid.geometry.DrawLine(painter, 0, QPointF(0, 0), paint);
        }
        QCOMPARE(qGray(image.pixel(caretX, y)), 255);
    }
};

QTEST_MAIN(TestLineGeometry)
#include "tst_line_geometry.moc"
