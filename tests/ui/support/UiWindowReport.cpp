/*
 * Asks VTestHook for its JSON description of the windows, waits for the answer and finds entries
 * in it by object name. A failed lookup gives an empty object, so text() on a missing window is
 * empty too.
 */
#include "UiWindowReport.h"

#include "VTestHook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace UiWindowReport {

QJsonObject now(bool checks)
{
    QJsonObject report;
    bool done = false;
    // Declared after report and done, so it is destroyed before the locals the callback writes to.
    QObject context;
    VTestHook::describeWindows(
        &context,
        [&](const QByteArray& json) {
            report = QJsonDocument::fromJson(json).object();
            done = true;
        },
        checks);
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return {};
    return report;
}

QJsonObject window(const QJsonObject& report, const QString& object)
{
    for (const QJsonValue& value : report.value(QStringLiteral("windows")).toArray())
        if (value.toObject().value(QStringLiteral("object")).toString() == object)
            return value.toObject();
    return {};
}

QJsonObject text(const QJsonObject& window, const QString& object)
{
    for (const QJsonValue& value : window.value(QStringLiteral("texts")).toArray())
        if (value.toObject().value(QStringLiteral("object")).toString() == object)
            return value.toObject();
    return {};
}

} // namespace UiWindowReport
