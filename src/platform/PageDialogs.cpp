#include "platform/PageDialogs.h"

#include "platform/UserActivation.h"

#include <QEventLoop>
#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWebEnginePage>

namespace {
const QString okText = QStringLiteral("确定");
const QString cancelText = QStringLiteral("取消");
} // namespace

PageDialogs::PageDialogs(QWebEnginePage *ownPage, UserActivation *userActivation, QWidget *paneWidget)
    : QObject(paneWidget)
    , page(ownPage)
    , activation(userActivation)
    , pane(paneWidget)
{
}

void PageDialogs::dismiss()
{
    leaving = true;
    emit dismissed();
}

void PageDialogs::arrived()
{
    leaving = false;
}

bool PageDialogs::allowed()
{
    if (leaving) {
        leaving = false;
        emit askingAfterLeaving();
        return false;
    }
    return activation->takeForDialog();
}

void PageDialogs::alert(const QString &message)
{
    if (allowed())
        answer(messageBox(QMessageBox::Information, message, QMessageBox::Ok));
}

bool PageDialogs::confirm(const QString &message)
{
    return allowed()
           && answer(messageBox(QMessageBox::Question, message, QMessageBox::Ok | QMessageBox::Cancel))
                  == QMessageBox::Ok;
}

bool PageDialogs::prompt(const QString &message, const QString &defaultValue, QString *result)
{
    if (!allowed())
        return false;
    auto *dialog = new QInputDialog(pane);
    dialog->setWindowTitle(page->title());
    dialog->setLabelText(message);
    dialog->setTextValue(defaultValue);
    dialog->setOkButtonText(okText);
    dialog->setCancelButtonText(cancelText);
    QPointer<QInputDialog> asked(dialog);
    const bool accepted = answer(dialog) == QDialog::Accepted;
    if (accepted && asked)
        *result = asked->textValue();
    return accepted;
}

QMessageBox *PageDialogs::messageBox(QMessageBox::Icon icon, const QString &message,
                                     QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(icon, page->title(), message, buttons, pane);
    // Orca 48 reads a box's description, and of its labels only those of three words or
    // more counted by spaces: a Chinese message has none.
    box->setAccessibleDescription(message);
    box->button(QMessageBox::Ok)->setText(okText);
    if (buttons & QMessageBox::Cancel)
        box->button(QMessageBox::Cancel)->setText(cancelText);
    return box;
}

int PageDialogs::answer(QDialog *dialog)
{
    // The engine waits for the answer inside this call; a loop of our own keeps the
    // program running meanwhile, and it ends with the program too.
    QPointer<QDialog> shown(dialog);
    dialog->setWindowModality(Qt::NonModal);
    QEventLoop waiting;
    connect(dialog, &QDialog::finished, &waiting, [&waiting](int result) { waiting.exit(result); });
    connect(this, &PageDialogs::dismissed, dialog, &QDialog::reject);
    dialog->show();
    open = true;
    const int result = waiting.exec();
    open = false;
    if (shown)
        shown->deleteLater();
    return result;
}
