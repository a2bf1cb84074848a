/*
 * Launches the built program as a child process to check three things: its answers to command-line
 * arguments, how a plan named at start reaches a copy that is already running, and what the first
 * start leaves in its data folder. environment() points the per-user data and runtime folders at
 * fresh temporary directories, so each test starts from empty state and gets its own socket.
 * pathsIni() reads the remembered-folders file from that data folder. planIn() copies the sample
 * plan into a named folder. Tests that start a long-lived copy wait for a visible sign that it is
 * ready before starting a second one, and terminate the first copy at the end.
 */
#include "core/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The program itself: what its first start leaves behind, a second start, and its command line.
class ProgramStartTest : public QObject {
    Q_OBJECT

    static QProcessEnvironment environment(const QTemporaryDir& data,
                                           const QTemporaryDir& runtime) {
        // Starts from the whole system environment so PATH and library settings still reach the
        // child, then overrides only the display platform and the two XDG folders. Giving
        // XDG_RUNTIME_DIR a per-test folder keeps the socket apart from any other copy on the
        // machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        return env;
    }
    static QString pathsIni(const QTemporaryDir& data) {
        QFile f(data.filePath(QStringLiteral("Brenlow/Quenta Pro (x86)/paths.ini")));
        // Gives an empty string while the file does not exist yet, so a QTRY polling on contains()
        // keeps waiting instead of failing.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A plan file (the reference sample) copied into `folder`.
    static QString planIn(const QString& folder) {
        QDir().mkpath(folder);
        // Every copy gets the same file name, so only the folder name tells two plans apart in
        // paths.ini.
        const QString path = QDir(folder).filePath(QStringLiteral("Client plan.qnta"));
        QFile::copy(QStringLiteral(SAMPLE_PLAN_PATH), path);
        return path;
    }

private slots:
    // Each row gives the arguments, the expected exit code and a prefix that stdout and stderr
    // must start with. An empty prefix matches anything, because startsWith on an empty string is
    // true. Usage errors exit with 2, while version and help exit with 0.
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The expected version line is built from the same constant the program is compiled with,
        // so changing the version needs no change here.
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QStringLiteral("tavixplan (Quenta Pro) ") +
                                        QLatin1String(quenta::kProgramVersion) + u'\n'
                                 << QString();
        QTest::newRow("help") << QStringList{"-h"} << 0 << QStringLiteral("Usage: tavixplan [PLAN]")
                              << QString();
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString()
                                        << QStringLiteral("tavixplan: unknown option --frobnicate");
        QTest::newRow("two plans") << QStringList{"a.qnta", "b.qnta"} << 2 << QString()
                                   << QStringLiteral("tavixplan: one plan file at a time");
        // The toolkit's own option (-style with its value) passes without complaint, so the error
        // names only the later unknown option.
        QTest::newRow("toolkit option and an unknown one")
            << QStringList{"-style", "fusion", "--bogus"} << 2 << QString()
            << QStringLiteral("tavixplan: unknown option --bogus");
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir data;
        QTemporaryDir runtime;
        QProcess p;
        // No display at all: the arguments are answered before one is needed.
        QProcessEnvironment env = environment(data, runtime);
        // With the display variables and the offscreen platform removed, opening any window would
        // fail. A passing row therefore shows that the arguments are answered before the GUI is
        // created.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            env.remove(QString::fromLatin1(name));
        }
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVIXPLAN_PATH), args);
        // The 15-second bound turns a hang into a failure before the exit code is read.
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitCode(), exitCode);
        // The expected prefix is passed as the failure message, so a mismatch shows what was
        // wanted.
        QVERIFY2(QString::fromUtf8(p.readAllStandardOutput()).startsWith(out), qPrintable(out));
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).startsWith(err));
    }

    // "tavixplan PLAN" opens the plan (Open remembers its folder in paths.ini); a later
    // "tavixplan OTHER" hands its plan to the running copy, which opens it.
    void aPlanNamedAtStartOpensInTheRunningCopy() {
        QTemporaryDir data;
        QTemporaryDir runtime;
        QTemporaryDir plans;
        const QString first = planIn(plans.filePath(QStringLiteral("Smith")));
        const QString second = planIn(plans.filePath(QStringLiteral("Jones family")));

        QProcess running;
        running.setProcessEnvironment(environment(data, runtime));
        running.start(QStringLiteral(TAVIXPLAN_PATH), {first});
        QVERIFY(running.waitForStarted());
        // The first folder appearing in paths.ini is the sign that the running copy has opened its
        // plan and can take another.
        QTRY_VERIFY_WITH_TIMEOUT(pathsIni(data).contains(QStringLiteral("Smith")), 15000);

        QProcess later;
        later.setProcessEnvironment(environment(data, runtime));
        // The relative plan name leads to the second plan only from this working directory, which
        // the running copy does not share.
        later.setWorkingDirectory(plans.filePath(QStringLiteral("Jones family")));
        later.start(QStringLiteral(TAVIXPLAN_PATH), {QStringLiteral("Client plan.qnta")});
        QVERIFY(later.waitForFinished(15000));
        // Exit code 0 means the hand-over counts as success, not as a refused start.
        QCOMPARE(later.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(pathsIni(data).contains(QStringLiteral("Jones family")), 15000);
        // The running copy must still be alive after receiving the plan, and the second plan file
        // must still be in place.
        QCOMPARE(running.state(), QProcess::Running);
        QVERIFY(QFileInfo::exists(second));

        // terminate asks the copy to quit, and the wait confirms that it actually ended.
        running.terminate();
        QVERIFY(running.waitForFinished(10000));
    }

    void secondStartEndsAndLeavesTheFirstRunning() {
        QTemporaryDir data;
        QTemporaryDir runtime;
        // The same settings as environment(), written out inline.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(TAVIXPLAN_PATH), {});
        QVERIFY(first.waitForStarted());
        // The socket name includes the user id, and waiting for the file to appear shows that the
        // first copy is listening before the second starts.
        const QString socket =
            QDir(runtime.path()).filePath(QStringLiteral("quenta-pro-%1.socket").arg(::getuid()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 15000);

        QProcess second;
        second.setProcessEnvironment(env);
        // QSignalSpy::wait runs the event loop while it waits for the finished signal.
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(TAVIXPLAN_PATH), {});
        QVERIFY(finished.wait(15000));
        // The second start ends by itself with exit code 0, and the first start keeps running.
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The first start made the data folder with its two files (the main screen exists
        // now: the second start found it).
        const QDir folder(data.filePath(QStringLiteral("Brenlow/Quenta Pro (x86)")));
        QVERIFY(folder.exists(QStringLiteral("paths.ini")));
        // The preferences file must hold exactly 11 bytes after the first start.
        QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("tavixpgm.prf"))).size(), 11);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
