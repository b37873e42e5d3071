// SPDX-License-Identifier: MIT
// The window Vornak on the offscreen platform: start-up state, layout, keys, Generate and its
// batch, Exit, and failures that stop at the window's boundary.
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WhenShown.h"

#include "commands/BackgroundBatch.h"
#include "digest/ReferenceMd5.h"
#include "generator/PassType.h"
#include "platform/ProcessRandomSource.h"
#include "ui/BatchProgressDialog.h"
#include "ui/OutputBox.h"
#include "ui/Vornak.h"
#include "ui/VornakIcon.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>

using Testing::ScriptedMessageBoxes;
using Testing::WhenShown;
using namespace std::chrono_literals;

namespace {

constexpr const char* EmptyTextDigest = "d41d8cd98f00b204e9800998ecf8427e";

// Puts the text on the clipboard and pastes it into the field over whatever it held.
void PasteInto(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Paste);
}

// A text of length printable ASCII characters, the 94 from '!' to '~' over and over.
QString PrintableText(int length)
{
    QString cycle;
    for (char16_t character = u'!'; character <= u'~'; ++character)
        cycle += QChar(character);
    return cycle.repeated(length / cycle.size() + 1).left(length);
}

// Brings text into the focused field as action says: "keys", the paste keys; "menu", Paste
// in the field's context menu; "drop", dropped at its start; "input method", committed by
// one; "key", typed.
void TypeOrPaste(QLineEdit* field, const QString& action, const QString& text)
{
    if (action == QStringLiteral("key")) {
        QTest::keyClicks(field, text);
    } else if (action == QStringLiteral("keys")) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
    } else if (action == QStringLiteral("menu")) {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), field->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(field, &request);
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible())
                menu = shown;
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* item) {
            return item->text().startsWith(QStringLiteral("&Paste"));
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
    } else if (action == QStringLiteral("drop")) {
        QMimeData dropped;
        dropped.setText(text);
        // Qt delivers a drop only where the drag entered and moved first.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
    } else if (action == QStringLiteral("input method")) {
        QInputMethodEvent input;
        input.setCommitString(text);
        QApplication::sendEvent(field, &input);
    } else {
        QFAIL("unknown action");
    }
}

// A gate that a password maker on the batch's thread waits at until the test opens it. The
// wait gives up after a minute, so that a fault fails the test instead of hanging it.
class Gate {
public:
    void Open() { passes_.release(1'000'000); }
    bool Pass() { return passes_.tryAcquire(1, 60'000); }

private:
    QSemaphore passes_;
};

// "pw" for every call, counted; the call numbered waitAtCall opens reached, then waits at
// the gate.
struct GatedMaker {
    std::atomic<int> calls{0};
    int waitAtCall = 0;
    Gate reached;
    Gate gate;

    Commands::PasswordMaker Maker()
    {
        return [this](Kernel::PassType, const QString&) {
            if (++calls == waitAtCall) {
                reached.Open();
                if (!gate.Pass())
                    throw std::runtime_error("the gate was never opened");
            }
            return QStringLiteral("pw");
        };
    }
};

bool ProgressOnScreen()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
            return true;
    return false;
}

// Scripted boxes that also note, for every box, whether a progress dialog was still on screen.
class BoxesAfterProgress final : public Commands::MessageBoxes {
public:
    bool AskYesNo(const QString& title, const QString& text) override
    {
        Record();
        return scripted.AskYesNo(title, text);
    }
    bool AskBeforeLoss(const QString& title, const QString& text) override
    {
        Record();
        return scripted.AskBeforeLoss(title, text);
    }
    void Inform(const QString& title, const QString& text) override
    {
        Record();
        scripted.Inform(title, text);
    }
    void Warn(const QString& title, const QString& text) override
    {
        Record();
        scripted.Warn(title, text);
    }

    ScriptedMessageBoxes scripted;
    int shownOverProgress = 0;

private:
    void Record()
    {
        if (ProgressOnScreen())
            ++shownOverProgress;
    }
};

} // namespace

class TestVornakWindow : public QObject {
    Q_OBJECT

private:
    ScriptedMessageBoxes boxes_;
    Testing::ScriptedFileChooser chooser_;
    std::unique_ptr<Gui::Vornak> window_;

    template <typename T>
    T* Control(const char* name)
    {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    Gui::OutputBox* Output() { return Control<Gui::OutputBox>("Output"); }

private slots:
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    void init()
    {
        boxes_.Clear();
        window_ = std::make_unique<Gui::Vornak>(Gui::VornakDialogs{.boxes = &boxes_, .chooser = &chooser_});
    }

    void cleanup()
    {
        window_.reset();
        QCOMPARE(boxes_.UnusedAnswers(), 0u);
        QCOMPARE(chooser_.UnusedAnswers(), 0u);
    }

    void startUpState_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("caption") << "Vornak" << QByteArray("windowTitle")
                                 << QVariant(QStringLiteral("Password generator 1.0.0.8"));
        QTest::newRow("type list items") << "Combo1" << QByteArray("count") << QVariant(6);
        QTest::newRow("type list selection") << "Combo1" << QByteArray("currentIndex") << QVariant(4);
        QTest::newRow("type list selected text")
            << "Combo1" << QByteArray("currentText") << QVariant(QStringLiteral("C2 specifications"));
        QTest::newRow("type list takes no text") << "Combo1" << QByteArray("editable") << QVariant(false);
        QTest::newRow("length") << "Pass_Len" << QByteArray("text") << QVariant(QStringLiteral("#"));
        QTest::newRow("length limit") << "Pass_Len" << QByteArray("maxLength") << QVariant(3);
        QTest::newRow("amount") << "Amount_Pass" << QByteArray("text") << QVariant(QStringLiteral("5"));
        QTest::newRow("digest option clear") << "Check1" << QByteArray("checked") << QVariant(false);
        QTest::newRow("password empty") << "txtPassword" << QByteArray("text") << QVariant(QString());
        QTest::newRow("password editable") << "txtPassword" << QByteArray("readOnly") << QVariant(false);
        QTest::newRow("hash empty") << "txtHash" << QByteArray("text") << QVariant(QString());
        QTest::newRow("hash read-only") << "txtHash" << QByteArray("readOnly") << QVariant(true);
        QTest::newRow("output empty") << "Output" << QByteArray("plainText") << QVariant(QString());
    }
    void startUpState()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        QObject* object = control == QLatin1String("Vornak") ? window_.get() : window_->findChild<QObject*>(control);
        QVERIFY2(object, qPrintable(control));
        QCOMPARE(object->property(property.constData()), expected);
    }

    // The six names as the user reads them, in catalogue order; "Child..." ends in three dots.
    void typeListHoldsTheCatalogue()
    {
        auto* combo = Control<QComboBox>("Combo1");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(
            items,
            (QStringList{QStringLiteral("Child..."), QStringLiteral("Very simple (lower case only)"),
                         QStringLiteral("Simple (lcase & numbers)"), QStringLiteral("Advanced (lcase, ucase, numbers)"),
                         QStringLiteral("C2 specifications"), QStringLiteral("Numbers")}));
        QCOMPARE(combo->currentIndex(), 4);
    }

    void window()
    {
        QCOMPARE(window_->objectName(), QStringLiteral("Vornak"));
        QCOMPARE(window_->size(), QSize(636, 413));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QIcon icon = window_->windowIcon();
        QVERIFY(!icon.isNull());
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(sizes, expected);
    }

    // A window that leaves its icon to the program has none of its own, and shows the
    // program's as soon as the program sets it.
    void window_leaves_its_icon_to_the_program()
    {
        const Gui::Vornak window(Gui::VornakDialogs{.boxes = &boxes_, .chooser = &chooser_},
                                 Gui::WindowIcon::FromProgramLater);
        QVERIFY(window.windowIcon().isNull());
        const QIcon programIcon = Gui::VornakIcon();
        QApplication::setWindowIcon(programIcon);
        const auto unset = qScopeGuard([] { QApplication::setWindowIcon(QIcon()); });
        QCOMPARE(window.windowIcon().cacheKey(), programIcon.cacheKey());
    }

    // Once the program has set its icon, a window shows that same icon instead of building it
    // again from the renderings.
    void window_takes_the_program_icon()
    {
        const QIcon programIcon = Gui::VornakIcon();
        QApplication::setWindowIcon(programIcon);
        const auto unset = qScopeGuard([] { QApplication::setWindowIcon(QIcon()); });
        const Gui::Vornak window(Gui::VornakDialogs{.boxes = &boxes_, .chooser = &chooser_});
        QCOMPARE(window.windowIcon().cacheKey(), programIcon.cacheKey());
    }

    // Every control of the design: kind, container, caption, place, size and accessible name.
    // The places are the design's own, in twips, typed here again so that a mistyped value in
    // the window's table fails.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("buddy"); // a label's field; a label with one sizes itself
        const auto row = [](const char* name, const char* kind, const char* container, const char* caption, int left,
                            int top, int width, int height, const char* buddy = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QString::fromLatin1(container) << QString::fromLatin1(caption)
                                << QRect(left, top, width, height) << QString::fromLatin1(buddy);
        };
        row("Frame1", "frame", "Vornak", "Specify password type", 0, 0, 9495, 1455);
        row("Combo1", "list", "Frame1", "", 120, 240, 2535, 315);
        row("Label2", "label", "Frame1", "Amount password symbols: ", 120, 765, 1950, 195, "Pass_Len");
        row("Pass_Len", "field", "Frame1", "#", 2160, 720, 495, 285);
        row("Label1", "label", "Frame1", "Amount passwords: ", 600, 1125, 1425, 195, "Amount_Pass");
        row("Amount_Pass", "field", "Frame1", "5", 2160, 1080, 495, 285);
        row("Check1", "check", "Frame1", "Calculate MD5 sum of generated passwords", 2760, 1080, 4215, 255);
        row("Label3", "label", "Frame1", "Password: ", 2760, 270, 855, 255, "txtPassword");
        row("txtPassword", "field", "Frame1", "", 3600, 255, 5775, 285);
        row("Label4", "label", "Frame1", "MD5 hash: ", 2760, 615, 855, 255, "txtHash");
        row("txtHash", "field", "Frame1", "", 3600, 600, 5775, 285);
        row("Output", "output", "Vornak", "", 0, 1560, 9495, 4095);
        row("Command1", "button", "Vornak", "Generate", 120, 5760, 1335, 375);
        row("Command3", "button", "Vornak", "Save to file", 1680, 5760, 1335, 375);
        row("Command2", "button", "Vornak", "Exit", 8160, 5760, 1335, 375);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, container);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QFETCH(QString, buddy);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QWidget* control = window_->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget()->objectName(), container);
        QVERIFY(control->isVisible());
        // 15 twips make one pixel.
        const QRect designed(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
        // The labels that size themselves (those of the two small fields) keep only their place.
        const bool autoSize = name == QLatin1String("Label1") || name == QLatin1String("Label2");
        if (autoSize) {
            QCOMPARE(control->pos(), designed.topLeft());
            QCOMPARE(control->size(), control->sizeHint());
        } else {
            QCOMPARE(control->geometry(), designed);
        }
        // Each caption fits its control, in whatever font the window ended up with.
        const bool captioned = kind == QLatin1String("label") || kind == QLatin1String("check")
            || kind == QLatin1String("button");
        QVERIFY2(!captioned || control->sizeHint().width() <= control->width(), "caption cut off");

        if (kind == QLatin1String("frame")) {
            QCOMPARE(qobject_cast<QGroupBox*>(control)->title(), caption);
        } else if (kind == QLatin1String("label")) {
            auto* label = qobject_cast<QLabel*>(control);
            QVERIFY(label);
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->buddy(), Control<QWidget>(qPrintable(buddy)));
            // The label stands to the left of its field; its caption does not run into it.
            QVERIFY(label->x() + label->sizeHint().width() <= label->buddy()->x());
        } else if (kind == QLatin1String("field")) {
            QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), caption);
        } else if (kind == QLatin1String("check")) {
            QCOMPARE(qobject_cast<QCheckBox*>(control)->text(), caption);
        } else if (kind == QLatin1String("button")) {
            QCOMPARE(qobject_cast<QPushButton*>(control)->text(), caption);
        } else if (kind == QLatin1String("list")) {
            QVERIFY(qobject_cast<QComboBox*>(control));
        } else {
            QVERIFY(qobject_cast<Gui::OutputBox*>(control));
        }
        if (kind != QLatin1String("label") && kind != QLatin1String("frame"))
            QVERIFY2(!control->accessibleName().isEmpty(), "no accessible name");
    }

    // The Tab key walks the controls in the designed order, starting from Output.
    void tabChain()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), Output());
        const QStringList chain{QStringLiteral("Command1"), QStringLiteral("Command2"),    QStringLiteral("Command3"),
                                QStringLiteral("Combo1"),   QStringLiteral("Amount_Pass"), QStringLiteral("Pass_Len"),
                                QStringLiteral("Check1"),   QStringLiteral("txtPassword"), QStringLiteral("txtHash"),
                                QStringLiteral("Output")};
        for (const QString& next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    void lengthFieldCapsAsTyped()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* field = Control<QLineEdit>("Pass_Len");
        field->clear();
        field->setFocus();
        QSignalSpy changes(field, &QLineEdit::textChanged);
        const QStringList afterEachKey{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("128")};
        const QString keys = QStringLiteral("129");
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClick(field, keys.at(i).toLatin1());
            QCOMPARE(field->text(), afterEachKey.at(i));
        }
        // The cap's own write raised one more change, nested inside the one for "129",
        // and that one wrote nothing.
        QStringList seen;
        for (const auto& change : changes)
            seen << change.first().toString();
        QCOMPARE(
            seen,
            (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("128"), QStringLiteral("129")}));

        field->clear();
        QTest::keyClicks(field, QStringLiteral("12a"));
        QCOMPARE(field->text(), QStringLiteral("12a"));
        QTest::keyClick(field, '7');
        QCOMPARE(field->text(), QStringLiteral("12a"));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("-99"));
        QCOMPARE(field->text(), QStringLiteral("-99"));
    }

    void passwordDigestFollowsEveryKey()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* password = Control<QLineEdit>("txtPassword");
        auto* hash = Control<QLineEdit>("txtHash");
        password->setFocus();
        const QString typed = QStringLiteral("Ab 9");
        for (const QChar key : typed) {
            QTest::keyClick(password, key.toLatin1());
            QCOMPARE(hash->text(), ReferenceMd5Hex(password->text().toLatin1()));
        }
        QCOMPARE(password->text(), typed);
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(password, Qt::Key_Backspace);
            QCOMPARE(hash->text(), ReferenceMd5Hex(password->text().toLatin1()));
        }
        QCOMPARE(hash->text(), QString::fromLatin1(EmptyTextDigest));
        // Typing into the digest is refused.
        hash->setFocus();
        QTest::keyClicks(hash, QStringLiteral("x"));
        QCOMPARE(hash->text(), QString::fromLatin1(EmptyTextDigest));
    }

    // Past Qt's default limit of 32,767 characters a field would cut the text silently.
    void pastedPasswordIsDigestedWhole()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QString text;
        for (int i = 0; text.size() < 100000; ++i)
            text += QChar(u' ' + i % 94);
        text.truncate(100000);
        PasteInto(Control<QLineEdit>("txtPassword"), text);
        QCOMPARE(Control<QLineEdit>("txtPassword")->text().size(), 100000);
        QCOMPARE(Control<QLineEdit>("txtHash")->text(), ReferenceMd5Hex(text.toLatin1()));
    }

    // A paste, a drop, an input method's text or a key that would make a text field longer
    // than the 262,144 characters it holds is refused whole and told: the field, and the
    // digest of txtPassword, stay as they were; nothing is cut. However long the paste, the
    // field does not take it in at all (no change of its text), so that it stays responsive:
    // 100 MB took it minutes and gigabytes, and a text cut down to its maximum, seconds.
    void tooLongTextIsRefusedWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("held");       // characters in the field before
        QTest::addColumn<QString>("action"); // how the text comes in, at the field's end
        QTest::addColumn<int>("added");      // characters that come in
        QTest::addColumn<bool>("refused");
        QTest::newRow("password, pasted, at the bound") << "txtPassword" << 0 << "keys" << 262144 << false;
        QTest::newRow("password, pasted, one past") << "txtPassword" << 0 << "keys" << 262145 << true;
        QTest::newRow("password, pasted beside a text, one past") << "txtPassword" << 100 << "keys" << 262045 << true;
        QTest::newRow("password, pasted, 100 MB") << "txtPassword" << 7 << "keys" << 100'000'000 << true;
        QTest::newRow("password, menu's paste, at the bound") << "txtPassword" << 0 << "menu" << 262144 << false;
        QTest::newRow("password, menu's paste, one past") << "txtPassword" << 0 << "menu" << 262145 << true;
        QTest::newRow("password, dropped, at the bound") << "txtPassword" << 0 << "drop" << 262144 << false;
        QTest::newRow("password, dropped, one past") << "txtPassword" << 0 << "drop" << 262145 << true;
        QTest::newRow("password, input method, one past") << "txtPassword" << 3 << "input method" << 262142 << true;
        QTest::newRow("password, a key at the bound") << "txtPassword" << 262144 << "key" << 1 << true;
        QTest::newRow("amount, pasted, at the bound") << "Amount_Pass" << 0 << "keys" << 262144 << false;
        QTest::newRow("amount, pasted, one past") << "Amount_Pass" << 0 << "keys" << 262145 << true;
        QTest::newRow("amount, pasted, 100 MB") << "Amount_Pass" << 0 << "keys" << 100'000'000 << true;
    }

    void tooLongTextIsRefusedWhole()
    {
        QFETCH(QString, field);
        QFETCH(int, held);
        QFETCH(QString, action);
        QFETCH(int, added);
        QFETCH(bool, refused);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QLineEdit* edit = Control<QLineEdit>(field.toLatin1().constData());
        QLineEdit* hash = Control<QLineEdit>("txtHash");
        const QString before = PrintableText(held);
        edit->setText(before);
        const QString hashBefore = hash->text();
        edit->setFocus();
        edit->end(false);
        const QString text = action == QStringLiteral("key") ? QStringLiteral("x") : PrintableText(added);
        const QSignalSpy changes(edit, &QLineEdit::textChanged);
        QVERIFY(changes.isValid());
        TypeOrPaste(edit, action, text);

        if (!refused) {
            QCOMPARE(edit->text().size(), before.size() + text.size());
            QVERIFY(edit->text() == before + text);
            if (edit == Control<QLineEdit>("txtPassword"))
                QCOMPARE(hash->text(), ReferenceMd5Hex((before + text).toLatin1()));
            QVERIFY(boxes_.ShownBoxes().empty());
            return;
        }
        QCOMPARE(edit->text().size(), before.size());
        QVERIFY(edit->text() == before);
        QCOMPARE(hash->text(), hashBefore);
        // A typed key is one character: the field may take it and give it back.
        if (action != QStringLiteral("key"))
            QCOMPARE(changes.count(), 0);
        QCOMPARE(boxes_.ShownBoxes().size(), 1u);
        const auto& box = boxes_.ShownBoxes().front();
        QCOMPARE(box.kind, ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(box.title, QStringLiteral("Password generator"));
        QCOMPARE(box.text,
                 QStringLiteral("The text is too long: this field holds at most 262144 characters. The "
                                "field was left as it was."));
    }

    void longAmountIsReadWhole()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const QString amount = QString(39999, u'0') + u'7';
        PasteInto(Control<QLineEdit>("Amount_Pass"), amount);
        QCOMPARE(Control<QLineEdit>("Amount_Pass")->text(), amount);
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(Output()->Text().count(QStringLiteral("\r\n")), 7);
        QCOMPARE(boxes_.ShownBoxes().size(), 1u);
    }

    // Enter and Return press the focused button, and only that one; in any other control
    // they press none. The buttons' commands are unhooked: only the press is counted.
    void enterPressesOnlyTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        for (const char* name : {"Command1", "Command2", "Command3", "Output", "Combo1", "Amount_Pass", "Pass_Len",
                                 "Check1", "txtPassword", "txtHash"}) {
            QTest::addRow("Return on %s", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
            QTest::addRow("Enter on %s", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
        }
    }
    void enterPressesOnlyTheFocusedButton()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        std::map<QString, std::unique_ptr<QSignalSpy>> presses;
        for (const char* name : {"Command1", "Command2", "Command3"}) {
            auto* button = Control<QPushButton>(name);
            QObject::disconnect(button, &QPushButton::clicked, window_.get(), nullptr);
            presses[QString::fromLatin1(name)] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
        }
        QWidget* control = window_->findChild<QWidget*>(focused);
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        for (const auto& [name, spy] : presses)
            QVERIFY2(spy->count() == (name == focused ? 1 : 0), qPrintable(name));
    }

    // The figures come from the generator's rules: log2(94) bits per character for C2, the mean
    // entropy given the start column (3.313 bits) for the keyboard neighbours.
    void strengthTooltips()
    {
        auto* types = Control<QComboBox>("Combo1");
        auto* length = Control<QLineEdit>("Pass_Len");
        const auto itemTip = [types](int i) { return types->itemData(i, Qt::ToolTipRole).toString(); };
        QCOMPARE(length->toolTip(), QStringLiteral("Strength: 52 to 85 bits at lengths 8 to 13."));
        QVERIFY2(itemTip(4).contains(QStringLiteral("94 printable characters")), qPrintable(itemTip(4)));
        QVERIFY(itemTip(4).contains(QStringLiteral("Length for \"#\": 8 to 13 characters.")));
        QVERIFY(itemTip(4).endsWith(QStringLiteral("Strength: 52 to 85 bits at lengths 8 to 13.")));
        QVERIFY(itemTip(0).endsWith(QStringLiteral("Strength: 9 to 19 bits at lengths 3 to 6.")));
        QCOMPARE(types->toolTip(), itemTip(4));

        length->setText(QStringLiteral("20"));
        QCOMPARE(length->toolTip(), QStringLiteral("Strength: 131 bits at length 20."));
        QVERIFY(itemTip(0).endsWith(QStringLiteral("Strength: 66 bits at length 20.")));
        QVERIFY(itemTip(5).endsWith(QStringLiteral("Strength: 66 bits at length 20.")));
        QVERIFY(itemTip(1).endsWith(QStringLiteral("Strength: 94 bits at length 20.")));

        types->setCurrentIndex(Kernel::PassTypeChild);
        QCOMPARE(length->toolTip(), QStringLiteral("Strength: 66 bits at length 20."));
        QCOMPARE(types->toolTip(), itemTip(0));
        for (int i = 0; i < types->count(); ++i)
            QVERIFY2(itemTip(i).count(u'\n') == 2, qPrintable(itemTip(i)));
    }

    // With the start-up settings Generate writes five lines and asks nothing.
    void generateWithStartUpSettings()
    {
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY2(
            QRegularExpression(QStringLiteral("\\A(?:[^\\t\\r\\n]+\\r\\n){5}\\z")).match(Output()->Text()).hasMatch(),
            qPrintable(Output()->Text()));
        QCOMPARE(boxes_.ShownBoxes().size(), 1u);
        QCOMPARE(boxes_.ShownBoxes().front().kind, ScriptedMessageBoxes::Kind::Information);
    }

    // The window hands its settings to the generator and the digest option to the lines.
    void generateReadsTheSettings()
    {
        Output()->SetText(QStringLiteral("\r\n"));
        boxes_.QueueAnswers({true});
        Control<QComboBox>("Combo1")->setCurrentIndex(Kernel::PassTypeNumbers);
        Control<QLineEdit>("Pass_Len")->setText(QStringLiteral("10"));
        Control<QLineEdit>("Amount_Pass")->setText(QStringLiteral("3"));
        Control<QCheckBox>("Check1")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);

        const QRegularExpression line(QStringLiteral("([0-9]{10})\\t\\tMD5:\\[([0-9a-f]{32})\\]\\r\\n"));
        QVERIFY2(QRegularExpression(QStringLiteral("\\A(?:%1){3}\\z").arg(line.pattern()))
                     .match(Output()->Text())
                     .hasMatch(),
                 qPrintable(Output()->Text()));
        for (auto it = line.globalMatch(Output()->Text()); it.hasNext();) {
            const auto match = it.next();
            QCOMPARE(match.captured(2), ReferenceMd5Hex(match.captured(1).toLatin1()));
        }
        QCOMPARE(boxes_.ShownBoxes().size(), 2u);
    }

    // A copy from the box does not outlive the text it came from: Generate takes it along.
    void generateClearsWhatWasCopiedFromTheOldText()
    {
        Output()->SetText(QStringLiteral("old password\r\n"));
        QTest::keyClick(Output(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Output(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("old password\r\n"));
        boxes_.QueueAnswers({true});
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(Output()->Text().count(QStringLiteral("\r\n")), 5);
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    // The platform's boxes as the user sees them: texts, titles, icons, buttons, default, and
    // over the window, which is their parent.
    void realMessageBoxes()
    {
        Gui::Vornak window({.chooser = &chooser_});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* output = window.findChild<Gui::OutputBox*>(QStringLiteral("Output"));
        output->SetText(QStringLiteral("earlier\r\n"));
        window.findChild<QLineEdit*>(QStringLiteral("Amount_Pass"))->setText(QStringLiteral("2"));

        bool askedRight = false;
        bool toldRight = false;
        WhenShown<QMessageBox> boxes([&](QMessageBox& box) {
            const bool overTheWindow = box.parentWidget() == &window && box.isModal();
            if (box.icon() == QMessageBox::Question) {
                askedRight = overTheWindow
                    && box.text() == QStringLiteral("Warning in text field is present some record!\r\nClear field?")
                    && box.windowTitle() == QStringLiteral("Error")
                    && box.standardButtons() == (QMessageBox::Yes | QMessageBox::No)
                    && box.defaultButton() == box.button(QMessageBox::Yes);
                QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                return;
            }
            toldRight = overTheWindow && box.icon() == QMessageBox::Information
                && box.text() == QStringLiteral("Complete!")
                && box.windowTitle() == QStringLiteral("Password generator")
                && box.standardButtons() == QMessageBox::Ok;
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(boxes.shown, 2);
        QVERIFY(askedRight);
        QVERIFY(toldRight);
        QCOMPARE(output->Text().count(QStringLiteral("\r\n")), 2);
        QVERIFY(!output->Text().contains(QStringLiteral("earlier")));
    }

    // A long batch shows the progress dialog; its Cancel keeps the lines made so far, and no
    // "Complete!" follows.
    void cancelLongBatch()
    {
        GatedMaker maker;
        maker.waitAtCall = 3;
        window_->UsePasswordMaker(maker.Maker());
        window_->UseProgressShowDelay(0ms);
        Control<QLineEdit>("Amount_Pass")->setText(QStringLiteral("1000000"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

        bool sawDialog = false;
        WhenShown<QProgressDialog> progress([&](QProgressDialog& dialog) {
            sawDialog = dialog.windowModality() != Qt::NonModal && dialog.maximum() == 1000000
                && dialog.parentWidget() == window_.get();
            QVERIFY(maker.reached.Pass());
            QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
            // The third line was waiting; it ends the batch.
            maker.gate.Open();
        });
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(sawDialog);
        QCOMPARE(Output()->Text(), QStringLiteral("pw\r\n").repeated(3));
        QVERIFY2(boxes_.ShownBoxes().empty(), "no Complete! after a cancelled batch");
        QVERIFY(!ProgressOnScreen());
    }

    // The dialog is gone before "Complete!" comes, and the window's events went on meanwhile:
    // the batch waits for one of them.
    void progressClosesBeforeTheCompletionBox()
    {
        BoxesAfterProgress boxes;
        Gui::Vornak window({.boxes = &boxes, .chooser = &chooser_});
        GatedMaker maker;
        maker.waitAtCall = 2;
        window.UsePasswordMaker(maker.Maker());
        window.UseProgressShowDelay(0ms);
        window.findChild<QLineEdit*>(QStringLiteral("Amount_Pass"))->setText(QStringLiteral("50"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WhenShown<QProgressDialog> progress([&](QProgressDialog&) { maker.gate.Open(); });
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(progress.shown, 1);
        QCOMPARE(boxes.scripted.ShownTexts(), QStringList{QStringLiteral("Complete!")});
        QCOMPARE(boxes.shownOverProgress, 0);
        QCOMPARE(window.findChild<Gui::OutputBox*>(QStringLiteral("Output"))->Text(),
                 QStringLiteral("pw\r\n").repeated(50));
    }

    // A Cancel clicked while the box is being filled arrives after the fill and still counts.
    void cancelDuringTheHandOver()
    {
        window_->show();
        Gate dialogShown;
        Commands::BackgroundBatch batch(3, {Kernel::PassTypeC2, QStringLiteral("#"), false},
                                        [&dialogShown](Kernel::PassType, const QString&) {
                                            if (!dialogShown.Pass())
                                                throw std::runtime_error("the dialog never showed");
                                            return QStringLiteral("pw");
                                        });
        Gui::BatchProgressDialog progress(window_.get(), 0ms);
        WhenShown<QProgressDialog> shown([&](QProgressDialog&) { dialogShown.Open(); });
        progress.WaitFor(batch);
        QVERIFY(progress.Dialog() && progress.Dialog()->isVisible());
        QCOMPARE(progress.StopReason(), Commands::BatchWatcher::Stop::None);

        QPushButton* cancel = progress.Dialog()->findChild<QPushButton*>();
        bool written = false;
        progress.HandOver([&] {
            QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
            written = true;
        });
        QVERIFY(written);
        QCOMPARE(progress.StopReason(), Commands::BatchWatcher::Stop::Cancelled);
        progress.Close();
        QVERIFY(!progress.Dialog());
        QCOMPARE(batch.TakeResult().lines, 3);
    }

    // The program ending during a batch stops it, before the dialog shows or while it does:
    // the click returns, no box is shown, no password is made afterwards, nothing goes into
    // the box, and the event loop ends with 0. The window closed through its title bar, or
    // the application told to quit from outside, as at the end of a session.
    void quitDuringABatch_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::addColumn<bool>("dialogShows");
        QTest::newRow("window closed before the dialog shows") << true << false;
        QTest::newRow("window closed while the dialog shows") << true << true;
        QTest::newRow("application quits before the dialog shows") << false << false;
        QTest::newRow("application quits while the dialog shows") << false << true;
    }

    void quitDuringABatch()
    {
        QFETCH(bool, byClosing);
        QFETCH(bool, dialogShows);
        GatedMaker maker;
        maker.waitAtCall = 2;
        window_->UsePasswordMaker(maker.Maker());
        window_->UseProgressShowDelay(dialogShows ? std::optional(0ms) : std::nullopt);
        Control<QLineEdit>("Amount_Pass")->setText(QStringLiteral("1000000"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

        const auto quit = [&] {
            QVERIFY(maker.reached.Pass());
            if (byClosing)
                window_->close();
            else
                QCoreApplication::quit();
            // The second line was waiting; the batch stops after it.
            maker.gate.Open();
        };
        WhenShown<QProgressDialog> progress([&](QProgressDialog&) { quit(); });
        bool clickReturned = false;
        QTimer::singleShot(0, [&] {
            if (!dialogShows)
                QTimer::singleShot(0, quit);
            QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
            clickReturned = true;
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(clickReturned);
        QCOMPARE(progress.shown, dialogShows ? 1 : 0);
        // The click has returned, so the batch's thread has ended.
        QCOMPARE(maker.calls.load(), 2);
        QVERIFY(boxes_.ShownBoxes().empty());
        QCOMPARE(Output()->Text(), QString());
    }

    // While a batch runs, the window takes no clicks and no keys: they are dropped, not kept
    // until the batch has ended. A second Generate makes no second batch and asks nothing;
    // Exit, Save and typing do nothing. Afterwards the window takes them again.
    void clicksDuringABatchAreDropped()
    {
        GatedMaker maker;
        maker.waitAtCall = 2;
        window_->UsePasswordMaker(maker.Maker());
        // The time before the dialog shows, for the whole batch.
        window_->UseProgressShowDelay(std::nullopt);
        Output()->SetText(QStringLiteral("old\r\n"));
        Control<QLineEdit>("Amount_Pass")->setText(QStringLiteral("4"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        boxes_.QueueAnswers({true});

        QTimer::singleShot(0, [&] {
            // Inside the batch: the first Generate waits for its second line.
            QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>("Command3"), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>("Command2"), Qt::LeftButton);
            QTest::keyClicks(Control<QLineEdit>("txtPassword"), QStringLiteral("abc"));
            QTest::keyClick(Control<QPushButton>("Command1"), Qt::Key_Space);
            maker.gate.Open();
        });
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);

        // One batch, to its end: neither a second Generate nor Exit came through.
        QCOMPARE(maker.calls.load(), 4);
        QCOMPARE(Output()->Text(), QStringLiteral("pw\r\n").repeated(4));
        QCOMPARE(boxes_.ShownTexts(),
                 (QStringList{QStringLiteral("Warning in text field is present some record!\r\nClear "
                                             "field?"),
                              QStringLiteral("Complete!")}));
        QCOMPARE(Control<QLineEdit>("txtPassword")->text(), QString());
        QCOMPARE(Control<QLineEdit>("txtHash")->text(), QString());

        // The window takes clicks again.
        boxes_.Clear();
        boxes_.QueueAnswers({false});
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(boxes_.ShownBoxes().size(), 1u);
    }

    // Exit, or closing the window, ends the event loop at once with 0, without a question,
    // also while the box holds unsaved text.
    void exitOrCloseEndsTheEventLoop_data()
    {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("Exit") << true;
        QTest::newRow("closing the window") << false;
    }

    void exitOrCloseEndsTheEventLoop()
    {
        QFETCH(bool, byExit);
        Output()->SetText(QStringLiteral("unsaved\r\n"));
        window_->show();
        QTimer::singleShot(0, [&] {
            if (byExit)
                QTest::mouseClick(Control<QPushButton>("Command2"), Qt::LeftButton);
            else
                window_->close();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(boxes_.ShownBoxes().empty());
    }

    // A batch whose maker fails: the progress goes, one warning gives the reason, nothing is
    // put into the box and no "Complete!" follows; the next Generate works.
    void failedBatchIsWarnedAndTheWindowGoesOn()
    {
        BoxesAfterProgress boxes;
        Gui::Vornak window({.boxes = &boxes, .chooser = &chooser_});
        window.UseProgressShowDelay(0ms);
        Gate dialogShown;
        int calls = 0;
        window.UsePasswordMaker([&](Kernel::PassType, const QString&) -> QString {
            if (++calls == 2 && dialogShown.Pass())
                throw std::runtime_error("the random source broke down");
            return QStringLiteral("pw");
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WhenShown<QProgressDialog> progress([&](QProgressDialog&) { dialogShown.Open(); });
        auto* generate = window.findChild<QPushButton*>(QStringLiteral("Command1"));
        QTest::mouseClick(generate, Qt::LeftButton);

        QCOMPARE(progress.shown, 1);
        QCOMPARE(boxes.scripted.ShownBoxes().size(), 1u);
        const auto& warning = boxes.scripted.ShownBoxes().front();
        QCOMPARE(warning.kind, ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(warning.title, QStringLiteral("Password generator"));
        QCOMPARE(warning.text,
                 QStringLiteral("The command stopped because of an error:\n\nthe random source broke down"));
        QCOMPARE(boxes.shownOverProgress, 0);
        auto* output = window.findChild<Gui::OutputBox*>(QStringLiteral("Output"));
        QCOMPARE(output->Text(), QString());

        window.UsePasswordMaker([](Kernel::PassType, const QString&) { return QStringLiteral("pw"); });
        window.UseProgressShowDelay(std::nullopt);
        boxes.scripted.Clear();
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(output->Text(), QStringLiteral("pw\r\n").repeated(5));
        QCOMPARE(boxes.scripted.ShownTexts(), QStringList{QStringLiteral("Complete!")});
    }
};

QTEST_MAIN(TestVornakWindow)
#include "tst_vornak_window.moc"
