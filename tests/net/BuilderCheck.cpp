/*
 * Checks request builders end to end by calling each one against an in-process server and judging
 * the log, the recorded request and the reply. A BuilderCase carries the call, its expected
 * command and the texts its arguments should put on the wire; BuilderSamples makes such arguments
 * and notes their texts. useBuilderServer() or useBuilderServerAs() comes first, as they start the
 * server and point the shared config at it. checkBuilder() then runs one case and returns its
 * faults as a single text, empty when there are none.
 */
#include "BuilderCheck.h"

#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvStrictServer.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QTest>
#include <QTimer>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace {

// Lines of the message layer and the channel that mean a lost field or a
// missing schema.
bool isFaultLine(const QString& line)
{
    // Plain case-sensitive substring matches, so a line that merely mentions "schema" counts as a
    // fault too.
    return line.contains(QLatin1String("[Comlane]")) || line.contains(QLatin1String("[protobuf]"))
        || line.contains(QLatin1String("schema")) || line.contains(QLatin1String("does not parse"));
}

// Runs the event loop until done() holds or the time is up, looking every
// millisecond, so that a socket hop costs no fixed sleep.
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    // A condition that already holds returns without entering the event loop.
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    // Asked once more, so a condition that comes true right at the deadline still counts.
    return done();
}

// A short text as it appears on the wire: its length byte and its bytes.
QByteArray wireText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The length byte keeps a short sample from matching inside a longer one: "s1" is 02 's' '1',
    // which does not occur in "s12", 03 's' '1' '2'. One byte is enough only below 128 UTF-8
    // bytes, where a protobuf length takes a single byte.
    return QByteArray(1, char(utf8.size())) + utf8;
}

// The index i is the argument's position. Arguments without texts, such as numbers, have an empty
// list and pass unchecked here; absentFields() is what notices them.
QStringList missingSamples(const BuilderCase& builder, const QByteArray& body)
{
    QStringList missing;
    for (int i = 0; i < builder.textSamples.size(); ++i) {
        if (builder.notSent.contains(i))
            continue;
        for (const QString& sample : builder.textSamples.at(i)) {
            if (!body.contains(wireText(sample)))
                missing << QStringLiteral("argument %1 \"%2\"").arg(i).arg(sample);
        }
    }
    return missing;
}

// Fields of the request's schema that the request leaves out.
QStringList absentFields(const VProtoBufMessage& message)
{
    // The names come from the message's own descriptor, so a field added to the schema is checked
    // without a change here.
    QStringList absent;
    const google::protobuf::Descriptor* type = message.rawMessage()->GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const QString name = QString::fromStdString(type->field(i)->name());
        if (!message.hasField(name))
            absent << name;
    }
    return absent;
}

QStringList requestFaults(const BuilderCase& builder, const QList<VDevRequest>& all)
{
    QStringList faults;
    // A wrong count does not end the check: with several requests the first is still judged, with
    // none there is nothing to look at.
    if (all.size() != 1) {
        QStringList names;
        for (const VDevRequest& request : all)
            names << request.command;
        faults << QStringLiteral("expected one request, server got %1: %2").arg(all.size()).arg(names.join(", "));
    }
    if (all.isEmpty())
        return faults;
    const VDevRequest& request = all.first();
    if (request.command != builder.command)
        faults << QStringLiteral("request sent as \"%1\"").arg(request.command);
    if (request.flag1 || request.flag2)
        faults << QStringLiteral("request flags not both false");
    // Everything below reads the decoded message, so the check has to stop here.
    if (!request.message) {
        faults << QStringLiteral("request does not decode");
        return faults;
    }
    const QByteArray body = request.message->serialize();
    if (builder.argumentCount == 0 && !body.isEmpty())
        faults << QStringLiteral("fields present although the builder has no arguments");
    // The samples meet every condition, so each field of the schema is set.
    const QStringList absent = builder.argumentCount > 0 ? absentFields(*request.message) : QStringList();
    if (!absent.isEmpty())
        faults << QStringLiteral("not set: ") + absent.join(QLatin1String(", "));
    const QStringList missing = missingSamples(builder, body);
    if (!missing.isEmpty())
        faults << QStringLiteral("not in the request: ") + missing.join(", ");
    return faults;
}

QStringList replyFaults(const BuilderCase& builder, const PromiseOutcome<KxServerResponse>& outcome)
{
    // A rejected promise is reported alone, since its value holds no reply to judge.
    if (outcome.rejected)
        return { QStringLiteral("rejected (%1): %2").arg(outcome.errorCode).arg(outcome.errorText) };
    QStringList faults;
    if (outcome.value.code != KxResultCode::Success)
        faults << QStringLiteral("reply code %1: %2").arg(outcome.value.code).arg(outcome.value.text);
    if (!outcome.value.pbMsg)
        faults << QStringLiteral("reply without a message of type %1Reply").arg(builder.command);
    return faults;
}

} // namespace

BuilderCase BuilderCase::notSentAsGiven(int index) const
{
    // Works on a copy, so the original case stays as it is and calls can be chained for several
    // arguments.
    BuilderCase copy = *this;
    copy.notSent << index;
    return copy;
}

QString BuilderSamples::make(SampleTag<QString>)
{
    // Numbered, so that every string argument gets a text of its own and a missing one can be told
    // from the others.
    const QString sample = QStringLiteral("s%1").arg(++m_strings);
    m_texts << QStringList { sample };
    return sample;
}

int BuilderSamples::make(SampleTag<int>)
{
    // The empty entry keeps m_texts in step with the argument positions that missingSamples() and
    // notSent count by.
    m_texts << QStringList();
    return 7;
}

qint64 BuilderSamples::make(SampleTag<qint64>)
{
    m_texts << QStringList();
    // Too large for 32 bits, unlike the int sample.
    return 70000000000LL;
}

bool BuilderSamples::make(SampleTag<bool>)
{
    m_texts << QStringList();
    return true;
}

QStringList BuilderSamples::make(SampleTag<QStringList>)
{
    const QStringList sample { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    m_texts << sample;
    return sample;
}

bool useBuilderServer(VDevServer& server)
{
    // The handling of unrouted commands is set before the server starts, and wsBase() is read only
    // after start() has succeeded.
    initComlane();
    failOnUnroutedCommands(server);
    if (!server.start(0))
        return false;
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("KxServer"), server.wsBase() + QStringLiteral("/cmd"));
    config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("3000"));
    // The config is shared by the whole process, so a session id from an earlier setup must be
    // overwritten.
    config->setConfig(QStringLiteral("sessionId"), QString());
    return true;
}

bool useBuilderServerAs(VDevServer& server, const QString& userId)
{
    if (!useBuilderServer(server))
        return false;
    // Opened after useBuilderServer(), which would otherwise overwrite the session id set below.
    const VDevAccounts::Session* session = server.accounts().openSession(userId);
    if (!session)
        return false;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    return true;
}

void answerCommand(VDevServer& server, const QString& command)
{
    server.setSessionRequired(command, false);
    server.setHandler(command, [](const VDevRequest&) { return VDevReply(); });
}

QString checkBuilder(VDevServer& server, const BuilderCase& builder, int timeoutMs)
{
    // This replaces the server's handler for the command, and nothing puts the old one back after
    // the check.
    answerCommand(server, builder.command);
    // requestFaults() expects exactly one request, so those of earlier cases have to go first.
    server.clearRequests();

    QStringList faults;
    std::shared_ptr<PromiseOutcome<KxServerResponse>> outcome;
    bool settled = false;
    {
        CvLogCapture capture;
        outcome = trackPromise(builder.call());
        settled = waitUntil([&outcome] { return outcome->settled; }, timeoutMs);
        for (const QString& line : capture.takeLines()) {
            if (isFaultLine(line))
                faults << QStringLiteral("log: ") + line;
        }
    }
    // The request is judged even when no reply came, which helps tell a bad request from a lost
    // answer.
    faults << requestFaults(builder, server.requests());
    if (settled)
        faults << replyFaults(builder, *outcome);
    else
        faults << QStringLiteral("no reply in time");
    return faults.join(QLatin1String("; "));
}

QStringList unroutedCommands(const QList<BuilderCase>& cases, const QStringList& unsent)
{
    // A separate server, because answerCommand() gives the one under test a handler for each
    // checked command and would hide a missing route.
    VDevServer fresh;
    QStringList unrouted;
    for (const BuilderCase& builder : cases) {
        if (!unsent.contains(builder.command) && !fresh.handler(builder.command) && !unrouted.contains(builder.command))
            unrouted << builder.command;
    }
    return unrouted;
}

void addBuilderRows(const QList<BuilderCase>& cases)
{
    QTest::addColumn<BuilderCase>("builder");
    QHash<QString, int> seen;
    for (const BuilderCase& builder : cases) {
        // A new key starts at 0, so the first case of a command gets 1 and keeps the plain name; a
        // second case of "X" becomes "X (2)", which keeps the row names apart.
        const int n = ++seen[builder.command];
        const QString tag = n == 1 ? builder.command : QStringLiteral("%1 (%2)").arg(builder.command).arg(n);
        QTest::newRow(qPrintable(tag)) << builder;
    }
}
