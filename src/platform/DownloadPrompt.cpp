#include "platform/DownloadPrompt.h"

#include "platform/PaneNote.h"
#include "platform/UserActivation.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

DownloadPrompt::DownloadPrompt(QWebEngineProfile *profile, QWebEnginePage *ownPage, UserActivation *userActivation,
                               PaneNote *paneNote)
    : QObject(paneNote)
    , page(ownPage)
    , activation(userActivation)
    , note(paneNote)
{
    connect(profile, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *download) {
        if (download->page() == page)
            arrive(download);
    });
}

void DownloadPrompt::arrive(QWebEngineDownloadRequest *download)
{
    const QUrl url = download->url();
    if (const auto target = chosen.constFind(url); target != chosen.cend()) {
        save(download, target.value());
        chosen.erase(target);
        return;
    }
    const QString suggestedName = download->suggestedFileName();
    download->cancel();
    if (activation->takeForDownload(url))
        ask(url, suggestedName);
    else
        note->tell(tr("已阻止页面自行开始的下载：%1").arg(suggestedName), false);
}

void DownloadPrompt::ask(const QUrl &url, const QString &suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Qt's own dialog: a system one would hold the whole window until answered.
    auto *dialog = new QFileDialog(note->parentWidget(), tr("保存文件"), QDir(folder).filePath(suggestedName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    connect(dialog, &QFileDialog::fileSelected, this, [this, url](const QString &file) {
        chosen.insert(url, QFileInfo(file).absoluteFilePath());
        page->download(url, file);
    });
    dialog->show();
}

void DownloadPrompt::save(QWebEngineDownloadRequest *download, const QString &target)
{
    const QFileInfo file(target);
    download->setDownloadDirectory(file.absolutePath());
    download->setDownloadFileName(file.fileName());
    download->accept();
    note->tell(tr("正在下载：%1").arg(file.fileName()), true);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, file] {
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
            note->tell(tr("已下载：%1").arg(QDir::toNativeSeparators(file.absoluteFilePath())), false);
        else
            note->tell(tr("下载失败：%1（%2）").arg(file.fileName(), download->interruptReasonString()), false);
    });
}
