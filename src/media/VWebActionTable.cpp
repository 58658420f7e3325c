/*
 * Keeps one handler per Body and one browser check in a table shared by the whole process. The
 * table has no lock, so registering and running belong on one thread.
 */
#include "VWebActionTable.h"

#include <QHash>
#include <QJsonObject>

namespace {
struct WebActionBodies
{
    QHash<int, VWebActionTable::Handler> bodies;
    VWebActionTable::InBrowserCheck inBrowser;
};

WebActionBodies& webActionBodies()
{
    static WebActionBodies table;
    return table;
}
} // namespace

void VWebActionTable::registerAction(Body body, Handler handler)
{
    // An empty handler unregisters the body, so no stored handler is empty: what hasAction reports
    // can be called by runAction without a further check.
    if (handler)
        webActionBodies().bodies.insert(body, std::move(handler));
    else
        webActionBodies().bodies.remove(body);
}

bool VWebActionTable::hasAction(Body body)
{
    return webActionBodies().bodies.contains(body);
}

bool VWebActionTable::runAction(Body body, const QJsonObject& fields)
{
    const auto found = webActionBodies().bodies.constFind(body);
    if (found == webActionBodies().bodies.constEnd())
        return false;
    // A copy: the body may register another one.
    const Handler handler = found.value();
    handler(fields);
    return true;
}

void VWebActionTable::setInBrowserCheck(InBrowserCheck check)
{
    // An empty check is allowed and makes isInBrowser answer false again.
    webActionBodies().inBrowser = std::move(check);
}

bool VWebActionTable::isInBrowser(const QWidget* view)
{
    return webActionBodies().inBrowser ? webActionBodies().inBrowser(view) : false;
}

void VWebActionTable::reset()
{
    webActionBodies() = WebActionBodies();
}
