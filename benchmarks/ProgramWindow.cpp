#include "ProgramWindow.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace {

void blankTexts(QWidget *window)
{
    for (auto *tree : window->findChildren<QTreeWidget *>()) {
        for (QTreeWidgetItemIterator node(tree); *node; ++node)
            (*node)->setText(0, QString());
    }
    for (auto *button : window->findChildren<QAbstractButton *>())
        button->setText(QString());
    window->setWindowTitle(QString());
}

} // namespace

std::unique_ptr<TForm1> showProgramWindow(int argc, char *argv[])
{
    const QString counterPort = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("9");
    auto window = std::make_unique<TForm1>(ServiceAddresses{QStringLiteral("http://127.0.0.1:9/"),
                                                            QStringLiteral("http://127.0.0.1:9"),
                                                            QStringLiteral("http://127.0.0.1:") + counterPort});
    if (argc > 3 && QByteArray(argv[3]) == "without-texts")
        blankTexts(window.get());
    window->showMaximized();
    return window;
}
