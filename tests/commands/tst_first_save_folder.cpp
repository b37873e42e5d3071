// SPDX-License-Identifier: MIT
// The first save's folder: the program's when the user can write there, else the documents
// folder, else home; and the writability check itself on real folders.
#include "commands/FirstSaveFolder.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Checks the choice of a folder for the first save in two ways. The table drives FirstSaveFolder
// with a set of paths standing in for the writability check, so those rows never touch the disk.
// The other test runs the real UserCanWriteTo on a temporary folder, then hands that same function
// to FirstSaveFolder. Candidates go in by order of preference: program, documents, home.
class TestFirstSaveFolder : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QStringList>("writable");
        QTest::addColumn<QString>("expected");
        const QString docs = QStringLiteral("/home/u/Documents");
        QTest::newRow("a build run from its folder") << docs << QStringList{"/opt/build", docs} << "/opt/build";
        QTest::newRow("installed") << docs << QStringList{docs, "/home/u"} << docs;
        QTest::newRow("no documents folder") << docs << QStringList{"/home/u"} << "/home/u";
        // Nothing is writable here, home included, yet home is the answer: as the last resort it
        // does not have to pass the check.
        QTest::newRow("documents read-only") << docs << QStringList{} << "/home/u";
        // The set holds the empty path, so the check would accept it; home is still expected,
        // because an unknown documents folder is passed over whatever the check says.
        QTest::newRow("documents unknown") << QString() << QStringList{""} << "/home/u";
    }
    void choice()
    {
        QFETCH(QString, documents);
        QFETCH(QStringList, writable);
        QFETCH(QString, expected);
        const QSet<QString> canWrite(writable.begin(), writable.end());
        const Commands::SaveFolderCandidates folders{QStringLiteral("/opt/build"), documents,
                                                     QStringLiteral("/home/u")};
        QCOMPARE(Commands::FirstSaveFolder(folders, [&](const QString& f) { return canWrite.contains(f); }), expected);
    }

    void writableFolders()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(Commands::UserCanWriteTo(dir.path()));
        QVERIFY(!Commands::UserCanWriteTo(dir.filePath(QStringLiteral("missing"))));
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY2(!Commands::UserCanWriteTo(file.fileName()), "a file is no folder");

        // A folder like /usr/bin for its user; root may write anywhere.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // The answer is kept and judged only after the next step gives the write permission back,
        // since a failed check returns at once and would leave the folder read-only.
        const bool refused = !Commands::UserCanWriteTo(dir.path());
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(refused, geteuid() != 0);
        QCOMPARE(
            Commands::FirstSaveFolder({dir.path(), QString(), QStringLiteral("/home/u")}, Commands::UserCanWriteTo),
            dir.path());
    }
};

QTEST_GUILESS_MAIN(TestFirstSaveFolder)
#include "tst_first_save_folder.moc"
