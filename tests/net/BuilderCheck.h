#pragma once

#include "KxServerResponse.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtPromise>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

class VDevServer;

using CommandPromise = QtPromise::QPromise<KxServerResponse>;

// One builder with its sample arguments bound, ready to be sent.
struct BuilderCase
{
    QString command;
    std::function<CommandPromise()> call;
    bool messageOnly = false;
    int argumentCount = 0;
    // Text samples of each argument in order; empty for non-text arguments.
    QList<QStringList> textSamples;
    // Arguments the builder takes but does not send as given.
    QList<int> notSent;

    // The same case, with argument `index` (from 0) left out of the sample check.
    BuilderCase notSentAsGiven(int index) const;
};

Q_DECLARE_METATYPE(BuilderCase)

template <class T> struct SampleTag
{
};

// Sample arguments by type: QString "s1", "s2"... in argument order; int 7;
// qint64 70000000000; bool true; QStringList {"a", "b", "c"}.
class BuilderSamples
{
public:
    QString make(SampleTag<QString>);
    int make(SampleTag<int>);
    qint64 make(SampleTag<qint64>);
    bool make(SampleTag<bool>);
    QStringList make(SampleTag<QStringList>);

    QList<QStringList> texts() const { return m_texts; }

private:
    int m_strings = 0;
    QList<QStringList> m_texts;
};

template <class... A>
BuilderCase builderCase(const QString& command, CommandPromise (*builder)(A...), bool messageOnly = false)
{
    using Args = std::tuple<std::decay_t<A>...>;
    BuilderSamples samples;
    // Braced initialisation makes the samples in argument order.
    const auto args = std::make_shared<Args>(Args { samples.make(SampleTag<std::decay_t<A>> {})... });
    BuilderCase result;
    result.command = command;
    result.call = [builder, args] { return std::apply(builder, *args); };
    result.messageOnly = messageOnly;
    result.argumentCount = int(sizeof...(A));
    result.textSamples = samples.texts();
    return result;
}

template <class... A> BuilderCase messageOnlyCase(const QString& command, CommandPromise (*builder)(A...))
{
    return builderCase(command, builder, true);
}

// initComlane, the server on a free loopback port, the channel pointed at it.
bool useBuilderServer(VDevServer& server);
// The same with a session of the demo user open for the client's requests.
bool useBuilderServerAs(VDevServer& server, const QString& userId);

// The server answers the command with code 1 and an empty "<command>Reply",
// whatever the session.
void answerCommand(VDevServer& server, const QString& command);

// Sends one case and gives every fault found, "" when there is none: a log
// line of the message layer (unknown field, wrong kind, missing schema), not
// exactly one request on the server or one under another name, a request
// that does not decode, a field of the schema left out although the builder
// has arguments (the samples meet every condition), a field set although it
// has none, a text sample missing from the request, a flag not false, no
// reply or a reply without a message of its type.
QString checkBuilder(VDevServer& server, const BuilderCase& builder, int timeoutMs = 5000);

// The commands of the cases that a local server, as it starts, has no route
// for; those in unsent (commands no feature sends) need none.
QStringList unroutedCommands(const QList<BuilderCase>& cases, const QStringList& unsent);

// One row per case for a test function that fetches BuilderCase "builder".
void addBuilderRows(const QList<BuilderCase>& cases);
