// SPDX-License-Identifier: MIT
// The window where the C library lacks the converters of the Windows code pages: the digest
// field, Generate with digests and Save each fail at the window's boundary, with one warning
// that names the reason, and the window goes on.
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"

#include "platform/ProcessRandomSource.h"
#include "ui/OutputBox.h"
#include "ui/Vornak.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <iconv.h>

#include <cerrno>
#include <chrono>
#include <memory>

using Testing::ScriptedMessageBoxes;
using namespace std::chrono_literals;

// Defined here, this test's own iconv_open is the one the program's code calls: no code
// page has a converter.
extern "C" iconv_t iconv_open(const char*, const char*)
{
    errno = EINVAL;
    return iconv_t(-1);
}

namespace {

const QString Failure = QStringLiteral("The command stopped because of an error:\n\nThe C library has no converter "
                                       "for code page CP");

} // namespace

class TestWindowWithoutCodePage : public QObject {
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

    void VerifyOneFailureWarning()
    {
        QCOMPARE(boxes_.ShownBoxes().size(), 1u);
        const auto& warning = boxes_.ShownBoxes().front();
        QCOMPARE(warning.kind, ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(warning.title, QStringLiteral("Password generator"));
        QVERIFY2(warning.text.startsWith(Failure), qPrintable(warning.text));
    }

private slots:
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    void init()
    {
        boxes_.Clear();
        window_ = std::make_unique<Gui::Vornak>(Gui::VornakDialogs{.boxes = &boxes_, .chooser = &chooser_});
        window_->UseProgressShowDelay(std::nullopt);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup()
    {
        window_.reset();
        QCOMPARE(boxes_.UnusedAnswers(), 0u);
        QCOMPARE(chooser_.UnusedAnswers(), 0u);
    }

    // Each key warns once; the digest stays as it was, and the fields go on taking keys.
    void passwordFieldWarnsAtEachKey()
    {
        auto* password = Control<QLineEdit>("txtPassword");
        QTest::keyClick(password, 'a');
        VerifyOneFailureWarning();
        QCOMPARE(Control<QLineEdit>("txtHash")->text(), QString());

        QTest::keyClick(password, 'b');
        QCOMPARE(password->text(), QStringLiteral("ab"));
        QCOMPARE(boxes_.ShownBoxes().size(), 2u);
        auto* length = Control<QLineEdit>("Pass_Len");
        length->setText(QStringLiteral("999"));
        QCOMPARE(length->text(), QStringLiteral("128"));
        QCOMPARE(boxes_.ShownBoxes().size(), 2u);
    }

    // Enough lines that the digests run on several threads where the machine has them.
    void generateWithDigestsWarns()
    {
        Control<QCheckBox>("Check1")->setChecked(true);
        Control<QLineEdit>("Amount_Pass")->setText(QStringLiteral("20000"));
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        VerifyOneFailureWarning();
        QCOMPARE(window_->findChild<Gui::OutputBox*>(QStringLiteral("Output"))->Text(), QString());

        // Without digests nothing needs the code page.
        boxes_.Clear();
        Control<QCheckBox>("Check1")->setChecked(false);
        Control<QLineEdit>("Amount_Pass")->setText(QStringLiteral("3"));
        QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(boxes_.ShownTexts(), QStringList{QStringLiteral("Complete!")});
        QCOMPARE(window_->findChild<Gui::OutputBox*>(QStringLiteral("Output"))->Text().count(u'\n'), 3);
    }

    // The text cannot become the code page's bytes: one warning, and no file is left.
    void textSaveWarnsAndLeavesNoFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        window_->findChild<Gui::OutputBox*>(QStringLiteral("Output"))->SetText(QStringLiteral("pw\r\n"));
        chooser_.QueueChoice(dir.filePath(QStringLiteral("list.txt")), 1);
        QTest::mouseClick(Control<QPushButton>("Command3"), Qt::LeftButton);
        VerifyOneFailureWarning();
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(TestWindowWithoutCodePage)
#include "tst_window_without_code_page.moc"
