#pragma once

#include "app/CourseApplication.h"
#include "config/ServiceAddresses.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Sets what the engine needs here before the application exists: as root its
// sandbox cannot start.
void prepareTestEnvironment();

// The folders a test lets the program write to.
struct WritableFolders
{
    QString home;      // HOME and every XDG_* folder
    QString temporary; // TMPDIR

    // Every file and folder below both.
    QStringList files() const;
    // Those of files() not in before: what was made since (what went meanwhile, as the
    // engine's own part of an earlier download, does not count).
    QStringList filesAddedSince(const QStringList &before) const;
};

// Points every folder where the engine, Qt's dialogs or page storage could write
// (HOME, XDG_*, TMPDIR) into two new folders below root, and the session bus at
// nothing there; call before the application exists.
WritableFolders confineWritableFolders(const QString &root);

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

// As above, for a test that is given the folders the program may write to (the
// engine keeps a download's part under the data folder or the temporary one).
#define COURSE_TEST_MAIN_CONFINED(TestClass)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        prepareTestEnvironment();                                                                                      \
        QTemporaryDir root;                                                                                            \
        const WritableFolders folders = confineWritableFolders(root.path());                                           \
        CourseApplication application(argc, argv);                                                                     \
        TestClass test(folders);                                                                                       \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
