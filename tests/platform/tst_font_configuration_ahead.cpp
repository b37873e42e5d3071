// SPDX-License-Identifier: MIT
// The fonts' configuration read ahead on a thread of its own: it is the configuration the
// environment names, and the environment that Qt's start reads beside it keeps every variable,
// the startup notification tokens last.
#include "platform/FontConfigurationAhead.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Environment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

} // namespace

class TestFontConfigurationAhead : public QObject {
    Q_OBJECT

private slots:
    // The first read in this process is the one made ahead, so the configuration that
    // fontconfig then holds is the one it read on its thread.
    void readsTheConfigurationTheEnvironmentNames()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("fonts.conf"));
        const QByteArray configuration = "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder.path().toUtf8()
            + "</dir><cachedir>" + folder.path().toUtf8() + "</cachedir></fontconfig>\n";
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(configuration);
        }
        QVERIFY(::setenv("FONTCONFIG_FILE", file.toLocal8Bit().constData(), 1) == 0);
        {
            const Platform::FontConfigurationAhead fonts;
        }
        ::unsetenv("FONTCONFIG_FILE");

        QStringList read;
        FcStrList* files = FcConfigGetConfigFiles(nullptr);
        while (const FcChar8* name = FcStrListNext(files))
            read << QString::fromUtf8(reinterpret_cast<const char*>(name));
        FcStrListDone(files);
        QVERIFY2(read.contains(file), qPrintable(read.join(u' ')));
    }

    void keepsTheEnvironmentWithTheTokensLast_data()
    {
        QTest::addColumn<QByteArrayList>("tokens");
        QTest::newRow("none") << QByteArrayList{};
        QTest::newRow("X11's") << QByteArrayList{"DESKTOP_STARTUP_ID"};
        QTest::newRow("Wayland's") << QByteArrayList{"XDG_ACTIVATION_TOKEN"};
        QTest::newRow("both") << QByteArrayList{"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"};
    }

    void keepsTheEnvironmentWithTheTokensLast()
    {
        QFETCH(QByteArrayList, tokens);
        for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "VORNAK_SET_AFTER_THE_TOKENS"})
            ::unsetenv(name);
        // Each token set before another variable, so that it stands in the middle.
        for (const QByteArray& token : tokens)
            QVERIFY(::setenv(token.constData(), ("vornak-test-" + token.toLower()).constData(), 1) == 0);
        QVERIFY(::setenv("VORNAK_SET_AFTER_THE_TOKENS", "1", 1) == 0);
        std::vector<std::string> before = Environment();

        {
            const Platform::FontConfigurationAhead fonts;
        }

        std::vector<std::string> after = Environment();
        QCOMPARE(after.size(), before.size());
        const auto tokenCount = static_cast<std::size_t>(tokens.size());
        for (std::size_t i = 0; i < tokenCount; ++i) {
            const std::string& entry = after[after.size() - tokenCount + i];
            QVERIFY2(entry.starts_with("DESKTOP_STARTUP_ID=vornak-test-desktop_startup_id")
                         || entry.starts_with("XDG_ACTIVATION_TOKEN=vornak-test-xdg_activation_token"),
                     entry.c_str());
        }
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        QVERIFY(after == before);
    }
};

QTEST_GUILESS_MAIN(TestFontConfigurationAhead)
#include "tst_font_configuration_ahead.moc"
