#include "mainwindow/Unit1.h"

#include "app/AppPath.h"
#include "app/CourseApplication.h"
#include "mainwindow/ApplicationEvents.h"
#include "mainwindow/CoursePages.h"
#include "mainwindow/LessonMaterial.h"
#include "platform/BrowserProfile.h"
#include "platform/ShellOpen.h"
#include "platform/SpokenNote.h"
#include "ui_Unit1.h"

#include <QDir>
#include <algorithm>
#include <iterator>

namespace {

// Handed to the browser as it stands: it encodes the query, and the fragment never leaves the machine.
constexpr QStringView counterAddress = u"/count/softcount/?教师资格#综合素质(幼儿园)";
constexpr int expandedPositions = 5;

// The widget that takes the focus for a stop: the browser hands it on to its page's.
QWidget *focusTaker(QWidget *stop)
{
    while (stop->focusProxy())
        stop = stop->focusProxy();
    return stop;
}

} // namespace

TForm1::TForm1(const ServiceAddresses &serviceAddresses, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , addresses(serviceAddresses)
{
    ui->setupUi(this);
    addIconSizes();

    // Course pages reach the data folder and nothing else of the disk.
    browserProfile = newOffTheRecordProfile(appFileUrl(QStringLiteral("data")));
    ui->WebBrowser1->openPage(browserProfile.get());
    ui->webcount->sendAs(browserProfile.get());
    new ApplicationEvents(ui->WebBrowser1, this);

    connect(ui->TreeView1, &CourseTree::treeClicked, this, &TForm1::TreeView1Click);
    // The reader starts in the course's table of contents.
    ui->TreeView1->setFocus(Qt::OtherFocusReason);
    const auto say = [this](const QString &sentence) { SpokenNote::say(this, sentence); };
    connect(ui->TreeView1, &CourseTree::screenReaderNote, this, say);
    connect(ui->maximizeButton, &OrbButton::screenReaderNote, this, say);
    connectControls();

    CourseApplication::runHandler([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The page must go before the profile it was made with, but members die before
    // QWidget's destructor deletes the child widgets, the pane among them: without
    // this line browserProfile would be destroyed while its page still lives.
    delete ui->WebBrowser1;
}

void TForm1::connectControls()
{
    // The table knows the controls by the description's names; a control missing
    // from it, or the other way round, is a fault of the build, said at once.
    const QList<ControlCommand> commands = controlCommands();
    const QAbstractButton *const controls[] = {ui->suiButton1, ui->suiButton2, ui->suiButton3,
                                               ui->suiButton4, ui->suiButton5, ui->suiButton6,
                                               ui->suiButton7, ui->suiButton8, ui->Image1};
    if (commands.size() != qsizetype(std::size(controls)))
        qFatal("The command table and the window's controls differ in number");
    for (const QAbstractButton *control : controls) {
        const auto entry = std::find_if(commands.cbegin(), commands.cend(), [control](const ControlCommand &each) {
            return each.objectName == control->objectName();
        });
        if (entry == commands.cend())
            qFatal("No command for the control %s", qPrintable(control->objectName()));
        connect(control, &QAbstractButton::clicked, this, [this, command = entry->command] { carryOut(command); });
    }
}

QList<QWidget *> TForm1::tabStops() const
{
    // The tree, the content pane, the toolbar buttons, then the logo and the
    // title-bar orbs from left to right. Kept here rather than in the description:
    // the engine makes the page's widget only after the description's order is set,
    // and Qt would put it last.
    return {ui->TreeView1, ui->WebBrowser1,
            ui->suiButton1, ui->suiButton2, ui->suiButton3, ui->suiButton4,
            ui->suiButton5, ui->suiButton6, ui->suiButton7, ui->suiButton8,
            ui->Image1, ui->minimizeButton, ui->maximizeButton, ui->closeButton, ui->controlBoxButton};
}

bool TForm1::focusNextPrevChild(bool next)
{
    const QList<QWidget *> stops = tabStops();
    const qsizetype current = std::find_if(stops.cbegin(), stops.cend(),
                                           [focus = focusWidget()](QWidget *stop) {
                                               return stop == focus || focusTaker(stop) == focus;
                                           })
                              - stops.cbegin();
    // Focus elsewhere (the find bar's field): Qt's own order among its neighbours.
    if (current == stops.size())
        return QWidget::focusNextPrevChild(next);
    for (qsizetype step = 1; step < stops.size(); ++step) {
        QWidget *stop = stops.at((current + (next ? step : stops.size() - step)) % stops.size());
        QWidget *taker = focusTaker(stop);
        if (taker->isVisible() && taker->isEnabled() && (taker->focusPolicy() & Qt::TabFocus)) {
            stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void TForm1::addIconSizes()
{
    // The description holds the icon at 32 (and 64 for dense screens); the window
    // manager and the taskbar draw it at other sizes too, and pick from these.
    QIcon icon = windowIcon();
    const QDir sizes(QStringLiteral(":/app-icon"));
    for (const QString &picture : sizes.entryList(QDir::Files)) {
        if (!picture.contains(u"@2x")) // Qt finds these beside their 1x pictures
            icon.addFile(sizes.filePath(picture));
    }
    setWindowIcon(icon);
}

void TForm1::NavigateLocalPage(const QString &relativePath)
{
    ui->WebBrowser1->Navigate(appFileUrl(relativePath));
}

void TForm1::FormCreate()
{
    NavigateLocalPage(startPage.toString());
    ui->webcount->Navigate(addresses.CounterServiceUrl + counterAddress.toString());
    for (int position = 0; position < expandedPositions; ++position)
        ui->TreeView1->open(ui->TreeView1->nodeAtPosition(position));
}

void TForm1::TreeView1Click()
{
    const QTreeWidgetItem *node = ui->TreeView1->selectedNode();
    if (!node)
        return;
    const QString text = node->text(0);
    carryOut(treeCommand(text), text);
}

void TForm1::carryOut(const Command &command, const QString &nodeText)
{
    switch (command.kind) {
    case Command::Nothing:
        break;
    case Command::Lesson:
        showLesson(nodeText);
        break;
    case Command::LocalPage:
        NavigateLocalPage(command.argument.toString());
        break;
    case Command::Link:
        OpenExternalLink(addresses.LinkService + command.argument.toString());
        break;
    case Command::HomePage:
        OpenExternalLink(addresses.HomePageUrl);
        break;
    case Command::Exit:
        close();
        break;
    }
}

void TForm1::showLesson(const QString &nodeText)
{
    const QString relativePath = lessonRelativePath(nodeText);
    if (appFileExists(relativePath))
        NavigateLocalPage(relativePath);
    else
        ui->WebBrowser1->showHtml(missingLessonPage(nodeText, appRelativePath(relativePath)));
}
