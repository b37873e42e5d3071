// SPDX-License-Identifier: MIT
// The first save's folder on Windows: the program's folder, found through
// GetModuleFileNameW, when a file can be created there; the check itself on real folders,
// leaving nothing behind.
#include "commands/FirstSaveFolder.h"
#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFirstSaveFolderWindows : public QObject {
    Q_OBJECT

private slots:
    void programFolderIsTheExecutablesFolder()
    {
        QCOMPARE(Platform::ProgramFolder(), QCoreApplication::applicationDirPath());
    }

    void writableFolders()
    {
        QTemporaryDir dir;
        QVERIFY(Commands::UserCanWriteTo(dir.path()));
        QVERIFY(!Commands::UserCanWriteTo(dir.filePath(QStringLiteral("missing"))));
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY2(!Commands::UserCanWriteTo(file.fileName()), "a file is no folder");
        // The file that asked is gone again.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("file")});
    }

    void firstSaveStartsInTheProgramsFolderWhenWritable()
    {
        // The test program lies in the build folder, which the user can write to.
        QCOMPARE(Commands::FirstSaveFolder(), QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(TestFirstSaveFolderWindows)
#include "tst_first_save_folder_windows.moc"
