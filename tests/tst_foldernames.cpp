// The program copied into a folder whose name is not text on this system: GBK bytes,
// as a course pack unzipped from a Chinese Windows archive names it. It finds its
// start page from its real folder, byte for byte.
#include "support/ProbeRun.h"
#include "support/TestEnvironment.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

class FolderNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void startPageFoundInAFolderNamedInGbk()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names files in UTF-16: a folder name is always text there");
#else
        // "课程资料" in code page 936; not valid UTF-8.
        const QByteArray gbkName("\xbf\xce\xb3\xcc\xd7\xca\xc1\xcf");
        QVERIFY(QString::fromUtf8(gbkName).contains(QChar::ReplacementCharacter));

        QTemporaryDir root;
        const QString staging = root.filePath(u"staging"_s);
        QVERIFY(copyTree(QCoreApplication::applicationDirPath() + u"/data"_s, staging + u"/data"_s));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + u'/' + probeFileName(),
                            staging + u'/' + probeFileName()));
        // Qt's file functions take text, so the GBK name is given by the file system's own calls.
        const std::filesystem::path rootPath = QFile::encodeName(root.path()).toStdString();
        const std::filesystem::path gbkFolder = rootPath / gbkName.toStdString();
        std::filesystem::rename(rootPath / "staging", gbkFolder);
        // QTemporaryDir removes by text names, which cannot name the GBK folder.
        const auto removeGbkFolder = qScopeGuard([&] { std::filesystem::remove_all(gbkFolder); });
        // Started through a link with a plain name; the program finds its real folder all the same.
        std::filesystem::create_directory_symlink(gbkFolder, rootPath / "link");

        const ProbeRun run = runProbe(root.filePath(u"link/"_s + probeFileName()));
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.report.value(u"ok"_s).toBool(), run.errorOutput.constData());
        QCOMPARE(run.report.value(u"title"_s).toString(), u"课程资料"_s);
        const QByteArray expected = "file://" + QByteArray::fromStdString((gbkFolder / "data").native()).toPercentEncoding("/")
                                    + "/" + QByteArray("课程资料.htm").toPercentEncoding();
        QCOMPARE(QUrl(run.report.value(u"url"_s).toString()).toEncoded(), expected);
        QCOMPARE(run.report.value(u"errorBoxes"_s).toInt(), 0);
#endif
    }
};

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QCoreApplication application(argc, argv);
    FolderNamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_foldernames.moc"
