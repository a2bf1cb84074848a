#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The plan file type as a file manager sees it once the package's type file is installed
// (here into this test's own XDG_DATA_HOME).
class MimeTypeTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = files_.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
        }
        return path;
    }
    static QByteArray samplePlan() {
        QFile f(QStringLiteral(QUENTA_SAMPLE_PLAN));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        QVERIFY(!dataHome.isEmpty());
        const QString packages = QDir(dataHome).filePath(QStringLiteral("mime/packages"));
        QVERIFY(QDir().mkpath(packages));
        const QString installed = QDir(packages).filePath(QStringLiteral("quenta-pro.xml"));
        QFile::remove(installed);
        QVERIFY(QFile::copy(QStringLiteral(QUENTA_MIME_XML), installed));
        // The database tool reads the file as a desktop installs it, and refuses a bad one.
        const QString update =
            QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (!update.isEmpty()) {
            QProcess p;
            p.start(update, {QDir(dataHome).filePath(QStringLiteral("mime"))});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(p.readAllStandardError(), QByteArray());
        }
        QVERIFY(samplePlan().size() == 3911);
    }

    void knownByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("qnta") << "Client.qnta"
                              << "application/x-quenta-plan";
        QTest::newRow("tvx") << "old plan.tvx"
                             << "application/x-quenta-plan";
        QTest::newRow("other") << "notes.txt"
                               << "text/plain";
    }
    void knownByName() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name(), type);
    }

    void aPlanIsKnownByItsSignature() {
        QMimeDatabase db;
        const QString renamed = write(QStringLiteral("plan-without-extension"), samplePlan());
        QCOMPARE(db.mimeTypeForFile(renamed, QMimeDatabase::MatchContent).name(),
                 QStringLiteral("application/x-quenta-plan"));
        QByteArray upper = samplePlan();
        upper.replace(17, 3, "TVX"); // the signature is case-sensitive
        const QString other = write(QStringLiteral("not-a-plan"), upper);
        QVERIFY(db.mimeTypeForFile(other, QMimeDatabase::MatchContent).name() !=
                QStringLiteral("application/x-quenta-plan"));
        const QString plan = write(QStringLiteral("Client.qnta"), samplePlan());
        const QMimeType type = db.mimeTypeForFile(plan);
        QCOMPARE(type.name(), QStringLiteral("application/x-quenta-plan"));
        QCOMPARE(type.comment(), QStringLiteral("Quenta Pro plan"));
        QCOMPARE(type.genericIconName(), QStringLiteral("x-office-document"));
    }
};

QTEST_GUILESS_MAIN(MimeTypeTest)
#include "MimeTypeTest.moc"
