// The program as a process: exit codes after every way of ending, the
// last-resort box when the window cannot be built, and the title taken from
// the executable's file name.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QStringList lines;
};

Outcome RunDriver(const QString& program, const QString& scenario) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {scenario});
    Outcome outcome;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.exitCode = process.exitCode();
    outcome.status = process.exitStatus();
    outcome.lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return outcome;
}

const QString Driver = QStringLiteral(QUENDAL_APP_DRIVER);

} // namespace

class AppProcessTest : public QObject {
    Q_OBJECT

private slots:
    void normalEndsExitWithZero_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("periods");
        QTest::newRow("End button") << "end"
                                    << "periods|0";
        QTest::newRow("close box") << "close-box"
                                   << "periods|0";
        QTest::newRow("session end") << "session-end"
                                     << "periods|0";
        QTest::newRow("session quit") << "quit"
                                      << "periods|0";
        // Closing while measuring runs no Stop: the request is still held at exit.
        QTest::newRow("End while measuring") << "end-while-measuring"
                                             << "periods|1";
    }

    void normalEndsExitWithZero() {
        QFETCH(QString, scenario);
        QFETCH(QString, periods);
        const Outcome outcome = RunDriver(Driver, scenario);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.lines, QStringList{periods}); // and no error box
    }

    void failedConstructionShowsLastResortBoxAndExitsWithOne() {
        const Outcome outcome = RunDriver(Driver, QStringLiteral("construction-fails"));
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.exitCode, 1);
        // The loop never ran: the box is the only output.
        QCOMPARE(outcome.lines,
                 QStringList{QStringLiteral("box|アプリケーションエラー|missing form.")});
    }

    void titleFollowsTheExecutableName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("linkName"); // started through a link of this name, if any
        QTest::addColumn<QString>("title");
        QTest::newRow("Quendal") << "Quendal"
                                 << ""
                                 << "Quendal";
        QTest::newRow("Quendal.exe") << "Quendal.exe"
                                     << ""
                                     << "Quendal";
        QTest::newRow("QUENDAL.EXE") << "QUENDAL.EXE"
                                     << ""
                                     << "Quendal";
        QTest::newRow("my.tool.exe") << "my.tool.exe"
                                     << ""
                                     << "my";
        // The program file names the title, not the command that started it.
        QTest::newRow("lower-case command") << "Quendal"
                                            << "quendal"
                                            << "Quendal";
        QTest::newRow("link to my.tool") << "my.tool"
                                         << "Quendal"
                                         << "my";
    }

    void titleFollowsTheExecutableName() {
        QFETCH(QString, fileName);
        QFETCH(QString, linkName);
        QFETCH(QString, title);
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        const QString copy = directory.filePath(fileName);
        QVERIFY(QFile::copy(Driver, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
        QString command = copy;
        if (!linkName.isEmpty()) {
            command = directory.filePath(QStringLiteral("bin/") + linkName);
            QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("bin")));
            QVERIFY(QFile::link(QStringLiteral("../") + fileName, command));
        }
        const Outcome outcome = RunDriver(command, QStringLiteral("title"));
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.lines, QStringList{QStringLiteral("title|") + title});
    }
};

QTEST_GUILESS_MAIN(AppProcessTest)
#include "AppProcessTest.moc"
