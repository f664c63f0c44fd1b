#include "support/ProbeRun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

QString probeFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("courseware_probe.exe");
#else
    return QStringLiteral("courseware_probe");
#endif
}

bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

ProbeRun runProbe(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QTemporaryDir elsewhere;
    QProcess process;
    process.setWorkingDirectory(elsewhere.path());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProbeRun run;
    run.ended = process.waitForFinished(60000);
    if (!run.ended)
        process.kill();
    run.exitCode = process.exitCode();
    run.errorOutput = process.readAllStandardError();
    const QByteArray firstLine = process.readAllStandardOutput().split('\n').value(0);
    run.report = QJsonDocument::fromJson(firstLine).object();
    return run;
}
