#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The probe (tests/harness) run as a process: the program as its entry point builds it.

// The probe's file name beside the tests.
QString probeFileName();

// Copies a folder with everything below it.
bool copyTree(const QString &from, const QString &to);

struct ProbeRun
{
    int exitCode = -1;
    bool ended = false;
    QJsonObject report;
    QByteArray errorOutput;
};

// Runs a program from a scratch working directory and waits (60 s at most) for it to end.
ProbeRun runProbe(const QString &program, const QStringList &arguments = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
