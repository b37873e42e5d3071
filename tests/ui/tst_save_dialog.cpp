// SPDX-License-Identifier: MIT
// Save to file through the window and Qt's own file dialog, driven as a user would: the
// save form, the dialog's first folder, the filter and name it keeps for the next save, the
// question before a file is replaced, cancel, failure.
#include "support/ScriptedMessageBoxes.h"

#include "commands/SaveCommand.h"
#include "platform/ProcessRandomSource.h"
#include "platform/ProgramInfo.h"
#include "save/SaveFileRules.h"
#include "ui/OutputBox.h"
#include "ui/Vornak.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString TwoLines = QStringLiteral("Hj7kLm2Q\t\t5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                                        "qwerty12\t\t900150983cd24fb0d6963f7d28e17f72\r\n");

// What a user sees in the dialog when it comes up, before touching it.
struct DialogSeen {
    bool shown = false;
    QString folder;
    QStringList filters;
    QString filter;
    QString name;
    bool ownDialog = false;
    QWidget* parent = nullptr;
    bool saveForm = false;
    QString title;
    QString acceptButton;
};

// Once CommonDialog1 is shown modally, notes what it shows and runs the user's steps on
// it. A different modal widget, or none within ten seconds, is rejected or given up on,
// so that a fault fails the test instead of hanging it.
void WhenDialogShown(DialogSeen& seen, std::function<void(QFileDialog&)> steps)
{
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, &seen, steps] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (started->elapsed() > 10000) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || dialog->objectName() != QLatin1String("CommonDialog1")) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        // A user acts on the dialog once it is up and has the focus; keys sent earlier
        // reach a dialog whose default button is not yet armed.
        if (!QTest::qWaitFor([dialog] { return dialog->isAncestorOf(QApplication::focusWidget()); }))
            qWarning("CommonDialog1 never took the focus");
        seen.shown = true;
        seen.folder = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.filter = dialog->selectedNameFilter();
        seen.name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        seen.ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen.parent = dialog->parentWidget();
        seen.saveForm = dialog->acceptMode() == QFileDialog::AcceptSave && dialog->fileMode() == QFileDialog::AnyFile
            && !dialog->testOption(QFileDialog::DontConfirmOverwrite)
            && dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->isVisible();
        seen.title = dialog->windowTitle();
        seen.acceptButton
            = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->text();
        steps(*dialog);
        // Steps that failed to close the dialog must not leave the test waiting forever.
        auto* guard = new QTimer(dialog);
        guard->setSingleShot(true);
        QObject::connect(guard, &QTimer::timeout, dialog, [dialog] {
            qWarning("CommonDialog1 is still open after the user's steps");
            dialog->reject();
        });
        QObject::connect(dialog, &QDialog::finished, guard, &QObject::deleteLater);
        guard->start(3000);
        if (!dialog->isVisible())
            guard->deleteLater();
    });
    timer->start(10);
}

// The user's steps: pick the filter at a position from 1 with the keyboard, type a name.
void PickFilter(QFileDialog& dialog, int filterIndex)
{
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int tries = 0; combo->currentIndex() != filterIndex - 1 && tries < 10; ++tries)
        QTest::keyClick(combo, combo->currentIndex() < filterIndex - 1 ? Qt::Key_Down : Qt::Key_Up);
}

void TypeName(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
}

// Return in the name field, with or without the name's completions popped up.
void PressReturn(QFileDialog& dialog)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
}

// Answers the next message box shown while the dialog is up, the dialog's own question
// before it replaces a file, noting its text.
void AnswerNextBox(QMessageBox::StandardButton answer, QString& text)
{
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, answer, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            text = box->text();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        }
        if (box || started->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

void ClickButton(QFileDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString Canonical(const QString& folder) { return QDir(folder).canonicalPath(); }

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT

private:
    Testing::ScriptedMessageBoxes boxes_;
    std::unique_ptr<Gui::Vornak> window_;

    Gui::OutputBox& Output() { return *window_->findChild<Gui::OutputBox*>(QStringLiteral("Output")); }
    void ClickSave()
    {
        QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    }

private slots:
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    void init()
    {
        boxes_.Clear();
        // A fresh window, and so a fresh dialog, for every test, as at the start of a run.
        window_ = std::make_unique<Gui::Vornak>(Gui::VornakDialogs{.boxes = &boxes_, .nativeFileDialog = false});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        Output().SetText(TwoLines);
    }

    void cleanup() { window_.reset(); }

    void secondSaveStartsWhereTheFirstEnded()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        DialogSeen first;
        WhenDialogShown(first, [&](QFileDialog& dialog) {
            PickFilter(dialog, 2);
            TypeName(dialog, dir.filePath(QStringLiteral("list")));
            PressReturn(dialog);
        });
        ClickSave();
        QVERIFY2(first.shown, "the first save must show CommonDialog1");
        QVERIFY2(first.ownDialog && first.saveForm, "Qt's own dialog in the save form, with a name field");
        QVERIFY2(first.parent == window_.get(), "the dialog is centred over the window and modal to it");
        QCOMPARE(first.title, QStringLiteral("Save"));
        QCOMPARE(first.acceptButton.remove(u'&'), QStringLiteral("Save"));
        QCOMPARE(Canonical(first.folder), Canonical(Platform::ProgramFolder()));
        QCOMPARE(first.filters, Save::SaveFileFilters());
        QCOMPARE(first.filter, Save::SaveFileFilters().value(0));
        QVERIFY2(first.name.isEmpty(), qPrintable(first.name));
        QVERIFY2(ReadAll(dir.filePath(QStringLiteral("list.rtf"))).startsWith("{\\rtf1\\ansi\\ansicpg"),
                 "filter 2 writes an RTF document and adds .rtf");

        DialogSeen second;
        WhenDialogShown(second, [&](QFileDialog& dialog) {
            PickFilter(dialog, 1);
            TypeName(dialog, QStringLiteral("second"));
            PressReturn(dialog);
        });
        ClickSave();
        QVERIFY2(second.shown, "the second save must show CommonDialog1 again");
        QCOMPARE(Canonical(second.folder), Canonical(dir.path()));
        QCOMPARE(second.filter, Save::SaveFileFilters().value(1));
        QCOMPARE(second.name, QStringLiteral("list"));
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("second.txt"))), TwoLines.toLatin1());

        DialogSeen third;
        WhenDialogShown(third, [&](QFileDialog& dialog) { ClickButton(dialog, QDialogButtonBox::Cancel); });
        ClickSave();
        QVERIFY(third.shown);
        QCOMPARE(third.filter, Save::SaveFileFilters().value(0));
        QCOMPARE(Listing(dir.path()), (QStringList{QStringLiteral("list.rtf"), QStringLiteral("second.txt")}));

        QVERIFY2(boxes_.ShownBoxes().empty(), "saving and cancelling show nothing");
        QCOMPARE(Output().Text(), TwoLines);
    }

    // The dialog asks before it replaces the file named in it; where the extension rule
    // names another existing file, the command asks. No returns to the dialog each time.
    void replacingAFileAsksFirst_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<bool>("dialogAsks"); // else the command does, after the dialog
        QTest::newRow("the name typed") << "list.txt" << true;
        QTest::newRow("the name with .txt added") << "list" << false;
    }
    void replacingAFileAsksFirst()
    {
        QFETCH(QString, typedName);
        QFETCH(bool, dialogAsks);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = dir.filePath(QStringLiteral("list.txt"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old\r\n") == 5);
        file.close();

        // No: the dialog again, as the user left it; then Cancel keeps the old file.
        QString asked;
        DialogSeen again;
        const auto typeAndConfirm = [&](QFileDialog& dialog) {
            TypeName(dialog, dir.filePath(typedName));
            if (dialogAsks)
                AnswerNextBox(QMessageBox::No, asked);
            PressReturn(dialog);
        };
        DialogSeen first;
        WhenDialogShown(first, [&](QFileDialog& dialog) {
            typeAndConfirm(dialog);
            if (dialogAsks) {
                QVERIFY2(dialog.isVisible(), "No keeps the dialog open");
                again.shown = true;
                again.name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                ClickButton(dialog, QDialogButtonBox::Cancel);
            } else {
                WhenDialogShown(again,
                                [&](QFileDialog& shownAgain) { ClickButton(shownAgain, QDialogButtonBox::Cancel); });
            }
        });
        if (!dialogAsks)
            boxes_.QueueAnswers({false});
        ClickSave();
        QVERIFY(first.shown);
        QVERIFY2(again.shown, "No must return to the dialog");
        QCOMPARE(QFileInfo(again.name).fileName(), typedName);
        if (!dialogAsks) {
            QCOMPARE(boxes_.ShownBoxes().size(), std::size_t(1));
            QCOMPARE(boxes_.ShownBoxes()[0].kind, Testing::ScriptedMessageBoxes::Kind::LossQuestion);
            asked = boxes_.ShownBoxes()[0].text;
        }
        QCOMPARE(asked, QStringLiteral("list.txt already exists.\nDo you want to replace it?"));
        QCOMPARE(ReadAll(existing), QByteArray("old\r\n"));

        // Yes replaces it.
        boxes_.Clear();
        DialogSeen yes;
        WhenDialogShown(yes, [&](QFileDialog& dialog) {
            TypeName(dialog, dir.filePath(typedName));
            if (dialogAsks)
                AnswerNextBox(QMessageBox::Yes, asked);
            PressReturn(dialog);
        });
        if (!dialogAsks)
            boxes_.QueueAnswers({true});
        ClickSave();
        QVERIFY(yes.shown);
        QCOMPARE(ReadAll(existing), TwoLines.toLatin1());
        QCOMPARE(boxes_.UnusedAnswers(), std::size_t(0));
        QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt")});
    }

    void failedSaveWarnsAndKeepsTheOutput()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("missing/list"));

        DialogSeen seen;
        WhenDialogShown(seen, [&](QFileDialog& dialog) {
            TypeName(dialog, target);
            PressReturn(dialog);
        });
        ClickSave();
        QVERIFY(seen.shown);
        QCOMPARE(boxes_.ShownBoxes().size(), std::size_t(1));
        QCOMPARE(boxes_.ShownBoxes()[0].kind, Testing::ScriptedMessageBoxes::Kind::Warning);
        QVERIFY2(boxes_.ShownBoxes()[0].text.contains(QDir::toNativeSeparators(target + QStringLiteral(".txt"))),
                 qPrintable(boxes_.ShownBoxes()[0].text));
        QVERIFY(Listing(dir.path()).isEmpty());
        QCOMPARE(Output().Text(), TwoLines);
    }
};

QTEST_MAIN(TestSaveDialog)
#include "tst_save_dialog.moc"
