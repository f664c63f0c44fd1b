#include "platform/ViewInputFilters.h"

#include <QChildEvent>
#include <QWebEngineView>

namespace {

// Hands each new child widget of the view to the filter; lives as long as the filter.
class ChildFollower : public QObject
{
public:
    ChildFollower(QWebEngineView *followed, QObject *childFilter)
        : QObject(childFilter)
        , view(followed)
        , filter(childFilter)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view && event->type() == QEvent::ChildAdded) {
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                child->installEventFilter(filter);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWebEngineView *view;
    QObject *filter;
};

} // namespace

void filterViewInput(QWebEngineView *view, QObject *filter)
{
    view->installEventFilter(filter);
    view->installEventFilter(new ChildFollower(view, filter));
    for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(filter);
}
