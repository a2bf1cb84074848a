#include "platform/UrlOpener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The desktop's opener is started on its own; when it ends with a failure (no browser), the
// program hears of it.
class UrlOpenerTest : public QObject {
    Q_OBJECT

    // An xdg-open on the PATH that leaves `exitCode`.
    static void fakeOpener(const QTemporaryDir& bin, int exitCode) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(exitCode) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    }

private slots:
    void aFailingOpenerIsHeardOf_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("failed");
        QTest::newRow("no browser") << 3 << true;
        QTest::newRow("opened") << 0 << false;
    }
    void aFailingOpenerIsHeardOf() {
        QFETCH(int, exitCode);
        QFETCH(bool, failed);
        QTemporaryDir bin;
        fakeOpener(bin, exitCode);
        bool heard = false;
        QVERIFY(platform::OpenUrlWithShell(QUrl::fromLocalFile(QStringLiteral("/tmp/guide.html")),
                                           [&heard] { heard = true; }));
        QTest::qWait(1000);
        QCOMPARE(heard, failed);
    }
};

QTEST_MAIN(UrlOpenerTest)
#include "UrlOpenerTest.moc"
