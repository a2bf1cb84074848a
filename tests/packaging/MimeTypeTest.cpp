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
    // The first bytes of a ZIP container whose first member, stored, is "mimetype" holding
    // `type` (the rest of the container does not matter to the type's magic).
    static QByteArray zipStartingWith(const QByteArray& type) {
        QByteArray head("PK\x03\x04", 4);
        head.append(22, '\0');
        head.append("\x08\0\0\0", 4); // name length 8, no extra field
        return head + "mimetype" + type + QByteArray(200, '\0');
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
        // Installed, the types join the system's database and its magic rules are weighed
        // together (a plan with events is a ZIP file too). Qt 6.4 lets a system rule win over a
        // rule of the user's database whatever their priorities, so the test builds one
        // database of its own holding the system's types and ours.
        const QString system =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("mime/packages/freedesktop.org.xml"));
        if (!system.isEmpty()) {
            const QString copy = QDir(packages).filePath(QStringLiteral("freedesktop.org.xml"));
            QFile::remove(copy);
            QVERIFY(QFile::copy(system, copy));
            qputenv("XDG_DATA_DIRS", QDir(dataHome).filePath(QStringLiteral("none")).toUtf8());
        }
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
        QTest::newRow("qntx") << "Client.qntx"
                              << "application/x-quenta-plan-extended";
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

    void aPlanWithEventsIsKnownByItsFirstMember() {
        QMimeDatabase db;
        const QString plan = write(QStringLiteral("events-without-extension"),
                                   zipStartingWith("application/x-quenta-plan-extended"));
        const QMimeType type = db.mimeTypeForFile(plan, QMimeDatabase::MatchContent);
        QCOMPARE(type.name(), QStringLiteral("application/x-quenta-plan-extended"));
        QVERIFY(type.inherits(QStringLiteral("application/zip")));
        const QString other = write(QStringLiteral("another-container"),
                                    zipStartingWith("application/vnd.oasis.opendocument.text"));
        QVERIFY(db.mimeTypeForFile(other, QMimeDatabase::MatchContent).name() !=
                QStringLiteral("application/x-quenta-plan-extended"));
    }
};

QTEST_GUILESS_MAIN(MimeTypeTest)
#include "MimeTypeTest.moc"
