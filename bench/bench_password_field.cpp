// SPDX-License-Identifier: MIT
// One keystroke into txtPassword holding as much text as it takes: through the window (the
// field's own editing and layout, then the live digest), beside a bare field without the
// digest, and the digest reaction alone; and a paste of 100 MB, which the window refuses.
#include "BenchMain.h"
#include "SilentBoxes.h"
#include "digest/Md5Hex.h"
#include "ui/FieldTextBound.h"
#include "ui/Vornak.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <limits>

namespace {

// One character short of the bound, so that the typed letter fits.
constexpr qsizetype FullField = Gui::LongestFieldText - 1;

QString Printable(qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(u' ' + i % 94));
    return text;
}

// Typed at the end, as the user would after a paste, and shown before the next key.
void TypeKey(QLineEdit& field, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&field, &press);
    QCoreApplication::sendEvent(&field, &release);
    field.repaint();
}

void Keystrokes(benchmark::State& state, QLineEdit& field)
{
    field.setText(Printable(FullField));
    field.setFocus();
    field.end(false);
    QApplication::processEvents();
    // A letter, then Backspace: the text keeps its size from one key to the next.
    bool letter = true;
    for (auto _ : state) {
        TypeKey(field, letter ? Qt::Key_X : Qt::Key_Backspace, letter ? QStringLiteral("x") : QString());
        letter = !letter;
    }
    if (field.text().size() < FullField)
        state.SkipWithError("the field does not hold the whole text");
}

void KeystrokeInTheWindow(benchmark::State& state)
{
    SilentBoxes boxes;
    Gui::Vornak window({.boxes = &boxes, .nativeFileDialog = false});
    window.show();
    QApplication::processEvents();
    auto* hash = window.findChild<QLineEdit*>(QStringLiteral("txtHash"));
    Keystrokes(state, *window.findChild<QLineEdit*>(QStringLiteral("txtPassword")));
    if (hash->text().size() != 32)
        state.SkipWithError("no digest shown");
}

void KeystrokeInABareField(benchmark::State& state)
{
    // The same place and size as txtPassword, with nothing connected to it.
    QLineEdit field;
    field.setMaxLength(std::numeric_limits<int>::max());
    field.resize(385, 19);
    field.show();
    Keystrokes(state, field);
}

// What the window adds to a keystroke: the digest of the whole text, shown in txtHash.
void DigestReaction(benchmark::State& state)
{
    const QString text = Printable(FullField);
    QLineEdit hash;
    for (auto _ : state)
        hash.setText(MD5_core::Md5Hex(text));
}

// A paste of 100 MB into txtPassword: measured, refused and told, the field as it was.
void RefusedPasteInTheWindow(benchmark::State& state)
{
    SilentBoxes boxes;
    Gui::Vornak window({.boxes = &boxes, .nativeFileDialog = false});
    window.show();
    QApplication::processEvents();
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    field->setFocus();
    QGuiApplication::clipboard()->setText(Printable(100'000'000));
    for (auto _ : state) {
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(field, &paste);
        field->repaint();
    }
    if (!field->text().isEmpty())
        state.SkipWithError("the field took the paste in");
}

} // namespace

BENCHMARK(KeystrokeInTheWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(KeystrokeInABareField)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DigestReaction)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RefusedPasteInTheWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunPasswordBenchmarks(argc, argv);
}
