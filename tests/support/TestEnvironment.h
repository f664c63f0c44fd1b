#pragma once

#include "app/CourseApplication.h"
#include "config/ServiceAddresses.h"

#include <QTest>
#include <utility>

// Sets what the engine needs here before the application exists: as root its
// sandbox cannot start.
void prepareTestEnvironment();

// Points every folder where the engine, Qt's dialogs or page storage could write
// (HOME, XDG_*, TMPDIR) into two new folders below root, and the session bus at
// nothing there; call before the application exists. Returns {home, temporary}.
std::pair<QString, QString> confineWritableFolders(const QString &root);

// Addresses on this machine only; the port of a server the test started, or one
// that nothing listens on.
ServiceAddresses loopbackAddresses(quint16 counterPort);

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort();

#define COURSE_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        prepareTestEnvironment();                                                                                      \
        CourseApplication application(argc, argv);                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
