// SPDX-License-Identifier: MIT
// A start, a save through Qt's own file dialog and Exit leave nothing under XDG_CONFIG_HOME,
// and the dialog does not read the settings file Qt's dialogs share (QtProject.conf).
#include "support/ScriptedMessageBoxes.h"
#include "support/WhenShown.h"

#include "platform/ProcessRandomSource.h"
#include "ui/OutputBox.h"
#include "ui/Vornak.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Set before the application object exists, as the environment of a real start would be.
QTemporaryDir* configHome = nullptr;

// What another Qt program's file dialog left behind: a folder it saved to.
QByteArray SharedSettings(const QString& folder)
{
    const QByteArray url = QUrl::fromLocalFile(folder).toEncoded();
    return "[FileDialog]\nhistory=" + url + "\nlastVisited=" + url + "\nsidebarWidth=90\nviewMode=Detail\n";
}

QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return found;
}

} // namespace

class TestNoSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void startSaveExitLeaveNothing()
    {
        QVERIFY(Platform::PrepareProcessRandomSource());
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        {
            QFile file(configHome->filePath(QStringLiteral("QtProject.conf")));
            const QByteArray settings = SharedSettings(elsewhere.path());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
        }
        const QMap<QString, QByteArray> before = Contents(configHome->path());
        QTemporaryDir saveTo;
        QVERIFY(saveTo.isValid());

        Testing::ScriptedMessageBoxes boxes;
        auto window = std::make_unique<Gui::Vornak>(Gui::VornakDialogs{.boxes = &boxes, .nativeFileDialog = false});
        window->findChild<Gui::OutputBox*>(QStringLiteral("Output"))->SetText(QStringLiteral("pw\r\n"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QStringList history;
        Testing::WhenShown<QFileDialog> dialogs([&](QFileDialog& dialog) {
            history = dialog.history();
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(saveTo.filePath(QStringLiteral("list")));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTimer::singleShot(0, window.get(), [&] {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(dialogs.shown, 1);
        QVERIFY2(QFile::exists(saveTo.filePath(QStringLiteral("list.txt"))), "the save ran");
        // Qt's dialog writes its settings when it is destroyed, with the window that keeps it.
        window.reset();

        QVERIFY2(!history.contains(elsewhere.path()), qPrintable(history.join(u' ')));
        QCOMPARE(Contents(configHome->path()), before);
        QVERIFY(boxes.ShownBoxes().empty());
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    configHome = &dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    TestNoSettingsFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_no_settings_file.moc"
