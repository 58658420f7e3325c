#pragma once

#include "BuilderCheck.h"
#include "KxPromiseError.h"
#include "PromiseOutcome.h"
#include "VDevServer.h"

#include <QMetaType>
#include <QString>
#include <QTest>
#include <QtPromise>

#include <functional>
#include <memory>

// One request member of a manager, sent against the in-process server.
struct ShellRequest
{
    QString command;
    std::function<QtPromise::QPromise<void>()> call;
};

Q_DECLARE_METATYPE(ShellRequest)

// How the server answers: code 1 with an empty reply, an error code with a
// text, or not at all because it was stopped.
enum class ShellAnswer
{
    Success,
    Failure,
    Stopped
};

Q_DECLARE_METATYPE(ShellAnswer)

inline void answerWith(VDevServer& server, const QString& command, ShellAnswer answer)
{
    server.setSessionRequired(command, false);
    if (answer == ShellAnswer::Stopped) {
        server.stop();
        return;
    }
    const int code = answer == ShellAnswer::Success ? 1 : 1099;
    server.setHandler(command, [code](const VDevRequest&) {
        VDevReply reply;
        reply.code = code;
        reply.text = code == 1 ? QString() : QStringLiteral("服务器拒绝");
        return reply;
    });
}

// Rows: every request crossed with the three answers. expectedRejected is
// set for failures, and for successes the request cannot take (emptyRejects).
inline void addShellRows(const QList<QPair<ShellRequest, bool>>& requests)
{
    QTest::addColumn<ShellRequest>("request");
    QTest::addColumn<ShellAnswer>("answer");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("code");
    for (const auto& entry : requests) {
        const QString name = entry.first.command;
        QTest::newRow(qPrintable(name + " ok")) << entry.first << ShellAnswer::Success << entry.second << 0;
        QTest::newRow(qPrintable(name + " refused")) << entry.first << ShellAnswer::Failure << true << 1099;
        QTest::newRow(qPrintable(name + " server gone"))
            << entry.first << ShellAnswer::Stopped << true << KxResultCode::NetworkError;
    }
}

// Sends the row's request and checks that it settles as the row says.
inline void checkShellRow(VDevServer& server)
{
    QFETCH(ShellRequest, request);
    QFETCH(ShellAnswer, answer);
    QFETCH(bool, rejected);
    QFETCH(int, code);
    answerWith(server, request.command, answer);
    const auto outcome = trackVoid(request.call());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 10000);
    QCOMPARE(outcome->rejected, rejected);
    if (code != 0)
        QCOMPARE(outcome->code, code);
    if (answer == ShellAnswer::Failure)
        QCOMPARE(outcome->text, QStringLiteral("服务器拒绝"));
    if (answer != ShellAnswer::Stopped)
        QCOMPARE(server.requests(request.command).size(), 1);
}
