// SPDX-License-Identifier: MIT
// The program in Russian: which locales load a translation, and what the window, its boxes,
// the progress dialog and the save dialog's filters then show. English is pinned elsewhere.
#include "support/GenerateDoubles.h"
#include "support/InlineWatcher.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WhenShown.h"

#include "commands/BackgroundBatch.h"
#include "commands/GenerateCommand.h"
#include "commands/RunGuarded.h"
#include "commands/SaveCommand.h"
#include "commands/StartUp.h"
#include "platform/ProcessRandomSource.h"
#include "ui/BatchProgressDialog.h"
#include "ui/OutputBox.h"
#include "ui/Translations.h"
#include "ui/Vornak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

using Testing::ScriptedMessageBoxes;
using namespace std::chrono_literals;

namespace {

// The locale that every Russian test installs. The locale table also uses it as its ru_RU row,
// beside a ru_UA row that shares only the language.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// Handed to PrepareToStart in place of a working initialiser, so that the start-up is refused and
// its box can be read.
int FailingInitialiser() { return -1; }

// Every text a widget shows or hands to a screen reader, with where it came from.
QList<QPair<QString, QString>> ShownTexts(QWidget& top)
{
    // The casts below are separate tests, not a chain: a widget of another type gives a null
    // pointer and adds nothing from that cast. The result has one pair for each non-empty text, so
    // its size counts real texts, not widgets.
    QList<QPair<QString, QString>> texts;
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    // findChildren returns descendants only, so the top widget is added by hand; without it the
    // window's own title would go unread.
    widgets.prepend(&top);
    for (QWidget* widget : widgets) {
        // Widgets without an object name are reported by class name, so that a failure still
        // points somewhere.
        const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                            : widget->objectName();
        // Joins the widget and the property into a label such as "Command1.text". Empty texts are
        // dropped here, which lets the calls below pass whatever a property holds.
        const auto add = [&](const char* what, const QString& text) {
            if (!text.isEmpty())
                texts.append({name + QLatin1Char('.') + QLatin1String(what), text});
        };
        if (widget->isWindow())
            add("windowTitle", widget->windowTitle());
        add("accessibleName", widget->accessibleName());
        add("accessibleDescription", widget->accessibleDescription());
        add("toolTip", widget->toolTip());
        add("statusTip", widget->statusTip());
        add("whatsThis", widget->whatsThis());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add("text", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add("text", button->text());
        if (auto* frame = qobject_cast<QGroupBox*>(widget))
            add("title", frame->title());
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            add("placeholderText", field->placeholderText());
        // Reads each entry of the list, not just the current one, with its tool tip. An entry
        // without a tool tip gives an invalid QVariant, whose toString() is empty, and add drops
        // it.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i) {
                add("item", list->itemText(i));
                add("item toolTip", list->itemData(i, Qt::ToolTipRole).toString());
            }
    }
    return texts;
}

} // namespace

// The tests share one scripted set of message boxes and one scripted file chooser. A test queues
// answers, runs a window or command that uses them up, then compares the recorded boxes, and
// cleanup() checks the queues after it. Translations last only as long as the
// InstalledTranslations object, so each test keeps its own in a local variable, declared ahead of
// the Russian window, dialog or command it reads.
class TestTranslations : public QObject {
    Q_OBJECT

private:
    ScriptedMessageBoxes boxes_;
    Testing::ScriptedFileChooser chooser_;

private slots:
    // Runs once before the tests. If it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    void cleanup()
    {
        // An answer still queued means that a box or dialog the test counted on never came up.
        QCOMPARE(boxes_.UnusedAnswers(), 0u);
        QCOMPARE(chooser_.UnusedAnswers(), 0u);
        // Forgets the recorded boxes, because tests count them and index them from 0. The
        // chooser's record is not cleared here, so a test that reads it takes the last entry.
        boxes_.Clear();
    }

    // The program's translation comes with Qt's own, so that Yes and No speak the same
    // language as the window; a language without the program's keeps Qt's away too.
    void installsForTheLocale_data()
    {
        // The column names and types must match the QFETCH lines of the test, which runs once for
        // each row.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("generate");
        QTest::newRow("ru_RU") << Russian << true << QStringLiteral("Создать");
        QTest::newRow("ru_UA") << QLocale(QLocale::Russian, QLocale::Ukraine) << true << QStringLiteral("Создать");
        QTest::newRow("C") << QLocale::c() << false << QStringLiteral("Generate");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false
                               << QStringLiteral("Generate");
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << false
                               << QStringLiteral("Generate");
        // This row catches Qt's translation being installed alone: Qt has German texts of its own,
        // but both pointers must still be null.
        QTest::newRow("de_DE, which Qt knows and the program does not")
            << QLocale(QLocale::German, QLocale::Germany) << false << QStringLiteral("Generate");
    }
    void installsForTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, translated);
        QFETCH(QString, generate);
        {
            // The inner block sets the lifetime: at its closing brace the translators go, and the
            // last check, outside it, must find the English text again for every row.
            const Gui::InstalledTranslations installed = Gui::InstallTranslations(locale);
            QCOMPARE(installed.program != nullptr, translated);
            QCOMPARE(installed.qt != nullptr, translated);
            // translate() returns the source text when no translator knows it, so the untranslated
            // rows expect "Generate" itself.
            QCOMPARE(QCoreApplication::translate("Gui::Vornak", "Generate"), generate);
            if (translated)
                QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Да"));
        }
        // Gone with their owner.
        QCOMPARE(QCoreApplication::translate("Gui::Vornak", "Generate"), QStringLiteral("Generate"));
    }

    void russianWindow()
    {
        // Installed before the window is built, so that texts set in its constructor are already
        // looked up in Russian.
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Gui::Vornak window({.boxes = &boxes_, .chooser = &chooser_});
        QCOMPARE(window.windowTitle(), QStringLiteral("Генератор паролей 1.0.0.8"));
        QCOMPARE(window.findChild<QAbstractButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Создать"));
        auto* types = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
        QCOMPARE(types->count(), 6);
        // Counted from 0, so the fifth of the six types is the one selected at the start; the next
        // check reads its Russian name.
        QCOMPARE(types->currentIndex(), 4);
        QCOMPARE(types->currentText(), QStringLiteral("Требования C2"));
    }

    // A text that reached the window without a translation shows as an English word: three
    // Latin letters in a row ("MD5" and "C2" have fewer). Catches a text never wrapped in tr().
    void russianWindowShowsNoEnglish()
    {
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Gui::Vornak window({.boxes = &boxes_, .chooser = &chooser_});
        const QRegularExpression englishWord(QStringLiteral("[A-Za-z]{3,}"));
        const QList<QPair<QString, QString>> texts = ShownTexts(window);
        // Without a lower bound, a ShownTexts that found nothing would let the loop below pass
        // with no text checked.
        QVERIFY(texts.size() > 20);
        for (const auto& [where, text] : texts)
            QVERIFY2(!englishWord.match(text).hasMatch(), qPrintable(where + QStringLiteral(": ") + text));
    }

    // The Russian captions fit their places without a smaller font than the English ones need.
    void russianCaptionsFit()
    {
        // Must be built before the translations are installed, so that its font is the one English
        // captions get. It is never shown; only its font size is compared.
        Gui::Vornak english({.boxes = &boxes_, .chooser = &chooser_});
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Gui::Vornak window({.boxes = &boxes_, .chooser = &chooser_});
        // Sizes and positions are read only once the window is exposed, when its geometry has been
        // settled.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.font().pointSizeF() >= english.font().pointSizeF(),
                 qPrintable(QString::number(window.font().pointSizeF())));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const bool captioned = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
            // Only labels and buttons with an object name are measured; unnamed ones, such as
            // those Qt makes inside its own widgets, are passed over.
            if (!captioned || control->objectName().isEmpty())
                continue;
            QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(control->objectName()));
            // A label may be wide enough and still run into its field. The text must end where the
            // buddy starts or before: a label at x 10 that needs 90 pixels requires a buddy at x
            // 100 or further right.
            if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
                QVERIFY2(label->x() + label->sizeHint().width() <= label->buddy()->x(),
                         qPrintable(control->objectName()));
        }
    }

    // Every box the program shows, with its title, in Russian: those of Generate, of Save to
    // file, of the start-up, and the failure warning of every command.
    void russianMessageBoxes()
    {
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Testing::CountingMaker maker;
        const Commands::PasswordMaker makePassword = maker.Maker();
        Testing::InlineWatcher watcher;
        // Every step below adds to the one record in boxes_, and the checks at the end go by
        // position. Moving, adding or removing a step shifts the numbers after it.
        const Commands::GenerateDependencies dependencies{boxes_, makePassword, watcher};

        Testing::TextHolder output;
        output.text = QStringLiteral("pw\r\n");
        // One Yes for two runs. The first run finds "pw" in the output, asks (box 0), then warns
        // that "abc" is no number (box 1). The second asks nothing and ends with the done message
        // (box 2).
        boxes_.QueueAnswers({true});
        Commands::RunGenerateCommand(output, {QStringLiteral("abc"), {}}, dependencies);
        Commands::RunGenerateCommand(output, {QStringLiteral("1"), {}}, dependencies);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile existing(dir.filePath(QStringLiteral("list.txt")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // "list" becomes the existing list.txt, which the dialog did not ask about; No, then
        // a folder that does not exist.
        chooser_.QueueChoice(dir.filePath(QStringLiteral("list")), 1);
        boxes_.QueueAnswers({false});
        chooser_.QueueChoice(dir.filePath(QStringLiteral("missing/list.txt")), 1);
        // One call uses both queued choices: the No to replacing list.txt (box 3) brings the
        // chooser back, and the missing folder then makes the save fail (box 4).
        QCOMPARE(Commands::SaveOutputToFile(chooser_, boxes_, QStringLiteral("pw\r\n")), Commands::SaveOutcome::Failed);

        // Must return false, and leaves box 5.
        QVERIFY(!Commands::PrepareToStart(boxes_, &FailingInitialiser));
        QVERIFY(Platform::PrepareProcessRandomSource());

        // An int is not a std::exception and carries no message, so this reaches the "unknown
        // error" wording in box 6.
        Commands::RunGuarded(boxes_, [] { throw 0; });

        const std::vector<ScriptedMessageBoxes::Shown>& shown = boxes_.ShownBoxes();
        QStringList titles;
        for (const auto& box : shown)
            titles << box.title;
        // Comes before the texts are indexed: a failed QCOMPARE leaves the test, so shown[0] to
        // shown[6] are read only when there are exactly seven boxes.
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("Ошибка"), QStringLiteral("Генератор паролей"),
                              QStringLiteral("Генератор паролей"), QStringLiteral("Сохранение в файл"),
                              QStringLiteral("Сохранение в файл"), QStringLiteral("Генератор паролей"),
                              QStringLiteral("Генератор паролей")}));
        QCOMPARE(shown[0].text, QStringLiteral("В поле вывода уже есть записи!\r\nОчистить поле?"));
        // Only the beginning is compared; the rest of the warning is left open.
        QVERIFY2(shown[1].text.startsWith(QStringLiteral("Количество паролей «abc» не является числом.\r\n")),
                 qPrintable(shown[1].text));
        QCOMPARE(shown[2].text, QStringLiteral("Готово!"));
        QCOMPARE(shown[3].text, QStringLiteral("list.txt уже существует.\nЗаменить его?"));
        QVERIFY2(shown[4].text.startsWith(
                     QStringLiteral("Не удалось сохранить файл «%1».\n\n")
                         .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing/list.txt"))))),
                 qPrintable(shown[4].text));
        QCOMPARE(shown[5].text,
                 QStringLiteral("Источник случайных чисел операционной системы недоступен, поэтому "
                                "безопасно создать пароль нельзя.\r\nПрограмма будет закрыта."));
        QCOMPARE(shown[6].text, QStringLiteral("Команда остановлена из-за ошибки:\n\nнеизвестная ошибка"));
    }

    // The output box's menu, with a mnemonic on a letter of each Russian word.
    void russianOutputBoxMenu()
    {
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Gui::Vornak window({.boxes = &boxes_, .chooser = &chooser_});
        auto* box = window.findChild<Gui::OutputBox*>(QStringLiteral("Output"));
        QVERIFY(box);
        // The caller owns the menu. Declared after the window, it is destroyed first.
        const std::unique_ptr<QMenu> menu(box->CreateContextMenu(&window));
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("&Копировать"), QStringLiteral("Выделить &всё")}));
    }

    // Paste in a field's context menu is Qt's own entry, in Qt's translation; a paste from it
    // past the field's bound is refused there too, and told in Russian.
    void russianTooLongPasteIsRefused()
    {
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Gui::Vornak window({.boxes = &boxes_, .chooser = &chooser_});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        // One character more than the 262144 that the field holds.
        QGuiApplication::clipboard()->setText(QString(262145, u'x'));
        field->setFocus();
        // Sent as if from the keyboard. QLineEdit opens its menu without waiting for a choice, so
        // sendEvent returns with the menu still showing.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), field->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(field, &request);
        QMenu* menu = nullptr;
        // The menu is a window of its own, so it is looked for among the top-level widgets; hidden
        // menus are skipped.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible())
                menu = shown;
        QVERIFY(menu);
        const QString paste = installed.qt ? QStringLiteral("В&ставить") : QStringLiteral("&Paste");
        const QList<QAction*> actions = menu->actions();
        // Compares the start only, because Qt may add a tab and the shortcut after the word.
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [&paste](QAction* action) { return action->text().startsWith(paste); });
        QVERIFY(found != actions.end());
        (*found)->trigger();
        // Triggering an action from code does not close the menu it belongs to.
        menu->close();

        // Empty, not cut to 262144 characters: the paste is refused as a whole.
        QCOMPARE(field->text(), QString());
        QCOMPARE(boxes_.ShownBoxes().size(), 1u);
        QCOMPARE(boxes_.ShownBoxes().front().title, QStringLiteral("Генератор паролей"));
        QCOMPARE(boxes_.ShownBoxes().front().text,
                 QStringLiteral("Текст слишком длинный: в этом поле помещается не более 262144 символов. Поле "
                                "осталось без изменений."));
    }

    // Read while it shows: the batch waits for that.
    void russianProgressDialog()
    {
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        Gui::BatchProgressDialog progress(nullptr, 0ms);
        // Starts with no permits, so the first password waits until the dialog has been read.
        // Declared before the batch, whose function refers to it, so that it outlives the batch.
        QSemaphore read;
        Commands::BackgroundBatch batch(100, {Kernel::PassTypeC2, QStringLiteral("8"), false},
                                        [&read](Kernel::PassType, const QString&) {
                                            // Waits at most 60 seconds, so a dialog that never
                                            // shows ends in an error instead of a hang.
                                            if (!read.tryAcquire(1, 60'000))
                                                throw std::runtime_error("the dialog was never read");
                                            // Hands the permit back, so the single release from
                                            // the dialog's callback lets all later passwords
                                            // through as well.
                                            read.release();
                                            return QStringLiteral("password");
                                        });
        QString label;
        QString title;
        // Must exist before WaitFor, which brings the dialog up. The texts are copied out here
        // because they are compared only after the dialog is closed.
        Testing::WhenShown<QProgressDialog> shown([&](QProgressDialog& dialog) {
            label = dialog.labelText();
            title = dialog.windowTitle();
            progress.Quit();
            read.release();
        });
        progress.WaitFor(batch);
        progress.Close();
        QCOMPARE(shown.shown, 1);
        QCOMPARE(label, QStringLiteral("Создание паролей..."));
        QCOMPARE(title, QStringLiteral("Генератор паролей"));
    }

    // The descriptions are translated; the patterns, and so the filters' positions, are not.
    void russianSaveFilters()
    {
        const Gui::InstalledTranslations installed = Gui::InstallTranslations(Russian);
        chooser_.QueueCancel();
        QCOMPARE(Commands::SaveOutputToFile(chooser_, boxes_, QString()), Commands::SaveOutcome::Cancelled);
        // The last entry is this test's own; earlier saves may have left theirs before it.
        QCOMPARE(chooser_.ShownTimes().back().filters,
                 (QStringList{QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Документы RTF (*.rtf)"),
                              QStringLiteral("Все файлы (*.*)")}));
    }
};

// Supplies a main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
