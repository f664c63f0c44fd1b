#include "platform/DownloadPrompt.h"

#include "platform/SpokenNote.h"
#include "platform/UserActivation.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {
constexpr int noteShownMs = 8000;
}

DownloadPrompt::DownloadPrompt(QWebEngineProfile *profile, QWebEnginePage *ownPage, UserActivation *userActivation,
                               QWidget *parent)
    : QLabel(parent)
    , page(ownPage)
    , activation(userActivation)
{
    setObjectName(QStringLiteral("downloadNote"));
    hide();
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
        tell(tr("已阻止页面自行开始的下载：%1").arg(suggestedName), false);
}

void DownloadPrompt::ask(const QUrl &url, const QString &suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Qt's own dialog: a system one would hold the whole window until answered.
    auto *dialog = new QFileDialog(this, tr("保存文件"), QDir(folder).filePath(suggestedName));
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
    tell(tr("正在下载：%1").arg(file.fileName()), true);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, file] {
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
            tell(tr("已下载：%1").arg(QDir::toNativeSeparators(file.absoluteFilePath())), false);
        else
            tell(tr("下载失败：%1（%2）").arg(file.fileName(), download->interruptReasonString()), false);
    });
}

void DownloadPrompt::tell(const QString &note, bool lasting)
{
    // Styled when first needed: most runs download nothing.
    if (styleSheet().isEmpty())
        setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 252, 225); color: black;"
                                     " border: 1px solid rgb(127, 127, 127); padding: 3px 8px; }"));
    setText(note);
    adjustSize();
    move(8, parentWidget()->height() - height() - 8);
    show();
    raise();
    SpokenNote::say(this, note);
    if (!lasting)
        QTimer::singleShot(noteShownMs, this, [this, note] {
            if (text() == note)
                hide();
        });
}
