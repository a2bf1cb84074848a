#include "platform/SingleInstance.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Stands in for a program's main window class.
class TMainForm : public QWidget {
    Q_OBJECT
};

namespace {

const QString kKey = QStringLiteral("guard-test");

// The second copy: this test program started again with "--second FOLDER CAPTION MS [FILE]".
int RunSecondCopy(int argc, char** argv) {
    platform::SingleInstanceGuard guard(kKey, QString::fromLocal8Bit(argv[2]));
    return static_cast<int>(guard.claim(
        QStringLiteral("TMainForm"), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt(),
        argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString()));
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    // Starts the second copy and waits for its exit code while this copy keeps answering.
    static int secondCopy(const QString& folder, const QString& caption, int timeoutMs,
                          const QString& file = {}) {
        QProcess p;
        QSignalSpy finished(&p, &QProcess::finished);
        QStringList args{QStringLiteral("--second"), folder, caption, QString::number(timeoutMs)};
        if (!file.isEmpty()) {
            args << file;
        }
        p.start(QCoreApplication::applicationFilePath(), args);
        if (!finished.wait(20000)) {
            p.kill();
            return -1;
        }
        return p.exitCode();
    }

private slots:
    void initTestCase() { qRegisterMetaType<QWidget*>(); }

    void secondCopyBringsTheWindowToTheFront() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        window.showMinimized();
        QSignalSpy activated(&guard, &platform::SingleInstanceGuard::activated);
        QCOMPARE(secondCopy(dir.path(), "Main", 5000),
                 int(platform::SingleInstanceGuard::Outcome::Activated));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated[0][0].value<QWidget*>(), &window);
        QVERIFY(!window.isMinimized());
    }

    void secondCopyHandsOverTheFileToOpen() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        window.show();
        QSignalSpy requested(&guard, &platform::SingleInstanceGuard::fileRequested);
        // Blanks, a tab, a percent sign and letters beyond ASCII travel unchanged.
        const QString file = QStringLiteral("/home/u/Kunden Ä/50%\tplan.qnta");
        QCOMPARE(secondCopy(dir.path(), "Main", 5000, file),
                 int(platform::SingleInstanceGuard::Outcome::Activated));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested[0][0].value<QWidget*>(), &window);
        QCOMPARE(requested[0][1].toString(), file);
    }

    void onlyTheWindowWithTheCaptionCounts() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Something else"));
        QWidget plain;
        plain.setWindowTitle(QStringLiteral("Main"));
        QCOMPARE(secondCopy(dir.path(), "Main", 400),
                 int(platform::SingleInstanceGuard::Outcome::NotActivated));
    }

    void theLockPassesOnWhenTheFirstCopyEnds() {
        QTemporaryDir dir;
        {
            platform::SingleInstanceGuard first(kKey, dir.path());
            QCOMPARE(first.claim("TMainForm", "Main"),
                     platform::SingleInstanceGuard::Outcome::Primary);
        }
        platform::SingleInstanceGuard next(kKey, dir.path());
        QCOMPARE(next.claim("TMainForm", "Main", 500),
                 platform::SingleInstanceGuard::Outcome::Primary);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if ((argc == 5 || argc == 6) && QByteArray(argv[1]) == "--second") {
        return RunSecondCopy(argc, argv);
    }
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"
