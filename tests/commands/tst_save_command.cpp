// SPDX-License-Identifier: MIT
// The Save to file command with a scripted file chooser: what lands on disk, that cancel
// and unknown filters write nothing, and that every failure leaves the old file as it was,
// leaves no temporary file or open handle behind, and shows exactly one warning. What the
// replacement itself may replace is tested with it, in tst_replace_file.
#include "support/FileProbe.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"

#include "commands/SaveCommand.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProgramInfo.h"
#include "save/SaveFileRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

Q_DECLARE_METATYPE(Commands::SaveOutcome)

using Testing::FileSizeLimit;
using Testing::Listing;
using Testing::OpenHandles;
using Testing::ReadAll;
using Testing::WriteAll;

namespace {

// Five lines as the Generate command makes them, one of them not in ASCII.
const QString FiveLines = QStringLiteral("Hj7kLm2Q\t\t5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                                         "qwerty12\t\t900150983cd24fb0d6963f7d28e17f72\r\n"
                                         "Пароль\t\t0cc175b9c0f1b6a831c399e269772661\r\n"
                                         "ASDfgh99\t\tf96b697d7cb7938d525a2f31aaf161d0\r\n"
                                         "zü#!~^&*\t\tc3fcd3d76192e4007dfb496cca67e13b\r\n");
// The same in code page 1251: Cyrillic as its bytes, ü (absent there) as "?".
const QByteArray FiveLinesIn1251 = QByteArray("Hj7kLm2Q\t\t5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                                              "qwerty12\t\t900150983cd24fb0d6963f7d28e17f72\r\n"
                                              "\xCF\xE0\xF0\xEE\xEB\xFC\t\t0cc175b9c0f1b6a831c399e269772661\r\n"
                                              "ASDfgh99\t\tf96b697d7cb7938d525a2f31aaf161d0\r\n"
                                              "z?#!~^&*\t\tc3fcd3d76192e4007dfb496cca67e13b\r\n");

const QByteArray OldContent = "old passwords\r\n";

constexpr rlim_t DiskRoom = 64;

// A scratch folder, a scripted chooser and scripted boxes: what one save needs.
struct SaveFixture {
    QTemporaryDir dir;
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;

    QString Path(const QString& name) const { return dir.filePath(name); }
    Commands::SaveOutcome Save(const QString& text) { return Commands::SaveOutputToFile(chooser, boxes, text); }
};

} // namespace

class TestSaveCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chooserStartsInTheProgramFolderWithTheFilters();
    void replacingAFileTheDialogDidNotNameAsks();
    void textFileHoldsTheCodePageBytes_data();
    void textFileHoldsTheCodePageBytes();
    void rtfFilterWritesAnRtfDocument();
    void savingTwiceReplaces();
    void cancelWritesNothing();
    void filterWithoutRuleWritesNothing();
    void failureKeepsTheOldFileAndWarnsOnce_data();
    void failureKeepsTheOldFileAndWarnsOnce();
};

void TestSaveCommand::initTestCase()
{
    // The code page is read once, on first use: fix it to one whose bytes the tests know.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QVERIFY2(Platform::SystemAnsiCodePage() == 1251, "the system code page was read before the test could fix it");
}

void TestSaveCommand::chooserStartsInTheProgramFolderWithTheFilters()
{
    SaveFixture f;
    f.chooser.QueueCancel();
    // The test's own folder in the build tree can be written, so the save starts there.

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Cancelled);
    QCOMPARE(f.chooser.ShownTimes().size(), std::size_t(1));
    QCOMPARE(f.chooser.ShownTimes()[0].initialFolder, Platform::ProgramFolder());
    QCOMPARE(f.chooser.ShownTimes()[0].filters, Save::SaveFileFilters());
    QVERIFY(f.boxes.ShownBoxes().empty());
}

// The dialog asked about "list"; the extension rule writes "list.txt", which exists.
void TestSaveCommand::replacingAFileTheDialogDidNotNameAsks()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    WriteAll(f.Path(QStringLiteral("list.txt")), OldContent);
    f.chooser.QueueChoice(f.Path(QStringLiteral("list")), 1);
    f.chooser.QueueCancel();
    f.boxes.QueueAnswers({false});

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Cancelled);
    QCOMPARE(f.chooser.ShownTimes().size(), std::size_t(2));
    QCOMPARE(f.boxes.ShownBoxes().size(), std::size_t(1));
    QCOMPARE(f.boxes.ShownBoxes()[0].kind, Testing::ScriptedMessageBoxes::Kind::LossQuestion);
    QCOMPARE(f.boxes.ShownBoxes()[0].text, QStringLiteral("list.txt already exists.\nDo you want to replace it?"));
    QCOMPARE(ReadAll(f.Path(QStringLiteral("list.txt"))), OldContent);

    f.chooser.QueueChoice(f.Path(QStringLiteral("list")), 1);
    f.boxes.QueueAnswers({true});
    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    QCOMPARE(ReadAll(f.Path(QStringLiteral("list.txt"))), FiveLinesIn1251);
    QCOMPARE(f.chooser.ShownTimes().size(), std::size_t(3));
}

void TestSaveCommand::textFileHoldsTheCodePageBytes_data()
{
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("writtenName");

    QTest::newRow("filter 1 adds .txt") << "list" << 1 << "list.txt";
    QTest::newRow("filter 3 keeps the name") << "list" << 3 << "list";
}

void TestSaveCommand::textFileHoldsTheCodePageBytes()
{
    QFETCH(QString, chosenName);
    QFETCH(int, filterIndex);
    QFETCH(QString, writtenName);

    SaveFixture f;
    QVERIFY(f.dir.isValid());
    f.chooser.QueueChoice(f.Path(chosenName), filterIndex);
    const int handles = OpenHandles();

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    // Exactly the lines' bytes: no byte-order mark, no header, no break added at the end.
    QCOMPARE(ReadAll(f.Path(writtenName)), FiveLinesIn1251);
    QCOMPARE(Listing(f.dir.path()), QStringList{QStringLiteral("%1 %2").arg(writtenName).arg(FiveLinesIn1251.size())});
    QVERIFY2(f.boxes.ShownBoxes().empty(), "a successful save shows nothing");
    QCOMPARE(OpenHandles(), handles);
}

void TestSaveCommand::rtfFilterWritesAnRtfDocument()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    f.chooser.QueueChoice(f.Path(QStringLiteral("list.txt")), 2);

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    const QByteArray document = ReadAll(f.Path(QStringLiteral("list.txt.rtf")));
    QVERIFY2(document.startsWith("{\\rtf1\\ansi\\ansicpg1251\\"), document.left(40).constData());
    QVERIFY(document.contains("\\u1055?\\u1072?\\u1088?\\u1086?\\u1083?\\u1100?"));
    QCOMPARE(Listing(f.dir.path()), QStringList{QStringLiteral("list.txt.rtf %1").arg(document.size())});
    QVERIFY(f.boxes.ShownBoxes().empty());
}

void TestSaveCommand::savingTwiceReplaces()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    const QString path = f.Path(QStringLiteral("list.txt"));
    f.chooser.QueueChoice(path, 1);
    f.chooser.QueueChoice(path, 1);

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    QCOMPARE(f.Save(QStringLiteral("short\r\n")), Commands::SaveOutcome::Saved);
    QCOMPARE(ReadAll(path), QByteArray("short\r\n"));
    QCOMPARE(Listing(f.dir.path()), QStringList{QStringLiteral("list.txt 7")});
}

void TestSaveCommand::cancelWritesNothing()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    const QString path = f.Path(QStringLiteral("list.txt"));
    f.chooser.QueueCancel();
    f.chooser.QueueChoice(path, 1);
    f.chooser.QueueCancel();

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Cancelled);
    QVERIFY(Listing(f.dir.path()).isEmpty());
    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    // Right after a save the chooser still knows that file: cancelling must not touch it.
    QCOMPARE(f.Save(QStringLiteral("other")), Commands::SaveOutcome::Cancelled);
    QCOMPARE(ReadAll(path), FiveLinesIn1251);
    QCOMPARE(Listing(f.dir.path()).size(), 1);
    QVERIFY(f.boxes.ShownBoxes().empty());
}

void TestSaveCommand::filterWithoutRuleWritesNothing()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    f.chooser.QueueChoice(f.Path(QStringLiteral("list")), 4);

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::NothingToSave);
    QVERIFY(Listing(f.dir.path()).isEmpty());
    QVERIFY(f.boxes.ShownBoxes().empty());
}

void TestSaveCommand::failureKeepsTheOldFileAndWarnsOnce_data()
{
    QTest::addColumn<QString>("chosenName"); // inside the test's folder
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("writtenName"); // the path the warning names
    QTest::addColumn<QString>("textToSave");
    QTest::addColumn<bool>("diskFull");

    const QString small = FiveLines;              // held back by a buffer, were there one
    const QString large = QString(1 << 20, u'x'); // written straight through in any case
    QTest::newRow("folder does not exist") << "missing/list" << 1 << "missing/list.txt" << small << false;
    QTest::newRow("folder does not exist, RTF") << "missing/list" << 2 << "missing/list.rtf" << small << false;
    QTest::newRow("path is a folder") << "folder.txt" << 1 << "folder.txt" << small << false;
    QTest::newRow("path is a folder, RTF") << "folder.rtf" << 2 << "folder.rtf" << small << false;
    QTest::newRow("disk full, small text") << "old.txt" << 1 << "old.txt" << small << true;
    QTest::newRow("disk full, large text") << "old.txt" << 3 << "old.txt" << large << true;
    QTest::newRow("disk full, RTF") << "old.rtf" << 2 << "old.rtf" << small << true;
}

void TestSaveCommand::failureKeepsTheOldFileAndWarnsOnce()
{
    QFETCH(QString, chosenName);
    QFETCH(int, filterIndex);
    QFETCH(QString, writtenName);
    QFETCH(QString, textToSave);
    QFETCH(bool, diskFull);

    SaveFixture f;
    QVERIFY(f.dir.isValid());
    // An old file beside the target, and in the folders the targets name.
    WriteAll(f.Path(QStringLiteral("old.txt")), OldContent);
    WriteAll(f.Path(QStringLiteral("old.rtf")), OldContent);
    for (const char* folder : {"folder.txt", "folder.rtf"}) {
        QVERIFY(QDir(f.dir.path()).mkdir(QLatin1String(folder)));
        WriteAll(f.Path(QLatin1String(folder) + QStringLiteral("/inside")), OldContent);
    }
    const QStringList before = Listing(f.dir.path());
    const int handles = OpenHandles();

    f.chooser.QueueChoice(f.Path(chosenName), filterIndex);
    Commands::SaveOutcome outcome = Commands::SaveOutcome::Saved;
    if (diskFull) {
        const FileSizeLimit limit(DiskRoom);
        outcome = f.Save(textToSave);
    } else {
        outcome = f.Save(textToSave);
    }

    QCOMPARE(outcome, Commands::SaveOutcome::Failed);
    QCOMPARE(Listing(f.dir.path()), before);
    QCOMPARE(ReadAll(f.Path(QStringLiteral("old.txt"))), OldContent);
    QCOMPARE(ReadAll(f.Path(QStringLiteral("old.rtf"))), OldContent);
    QCOMPARE(OpenHandles(), handles);

    QCOMPARE(f.boxes.ShownBoxes().size(), std::size_t(1));
    const auto& box = f.boxes.ShownBoxes()[0];
    QCOMPARE(box.kind, Testing::ScriptedMessageBoxes::Kind::Warning);
    QCOMPARE(box.title, QString::fromLatin1(Commands::SaveBoxTitle));
    const QString withoutReason
        = QString::fromLatin1(Commands::SaveFailedText).arg(QDir::toNativeSeparators(f.Path(writtenName)), QString());
    QVERIFY2(box.text.startsWith(withoutReason) && box.text.size() > withoutReason.size(),
             qPrintable(QStringLiteral("the warning must name the path and a reason: ") + box.text));
}

QTEST_GUILESS_MAIN(TestSaveCommand)
#include "tst_save_command.moc"
