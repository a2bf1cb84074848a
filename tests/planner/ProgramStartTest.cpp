#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The program itself: what its first start leaves behind, and a second start.
class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void secondStartEndsAndLeavesTheFirstRunning() {
        QTemporaryDir data;
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(TAVIXPLAN_PATH), {});
        QVERIFY(first.waitForStarted());
        const QString socket =
            QDir(runtime.path()).filePath(QStringLiteral("quenta-pro-%1.socket").arg(::getuid()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 15000);

        QProcess second;
        second.setProcessEnvironment(env);
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(TAVIXPLAN_PATH), {});
        QVERIFY(finished.wait(15000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The first start made the data folder with its two files (the main screen exists
        // now: the second start found it).
        const QDir folder(data.filePath(QStringLiteral("Brenlow/Quenta Pro (x86)")));
        QVERIFY(folder.exists(QStringLiteral("paths.ini")));
        QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("tavixpgm.prf"))).size(), 11);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
