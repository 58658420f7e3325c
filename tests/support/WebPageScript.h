#pragma once

// Scripts run in a test's web page, and a page that echoes the client.

#include <QDebug>
#include <QSharedPointer>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

// The value of a script without side effects. A script sent while the page
// settles may go unanswered, so it is asked again.
inline QVariant evaluateInPage(QWebEnginePage* page, const QString& script)
{
    struct Answer
    {
        QVariant value;
        bool done = false;
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        const auto answer = QSharedPointer<Answer>::create();
        page->runJavaScript(script, [answer](const QVariant& result) {
            answer->value = result;
            answer->done = true;
        });
        if (QTest::qWaitFor([&] { return answer->done; }, 3000))
            return answer->value;
    }
    qWarning() << "no answer from the page for" << script;
    return QVariant();
}

// Sends "x" once the channel is up and echoes every text it is sent.
static const char kEchoPage[] = R"(<html><head>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script>
window.onload = function() {
    new QWebChannel(qt.webChannelTransport, function(channel) {
        var content = channel.objects.content;
        content.CppToJs.connect(function(text) { content.JsToCpp("echo:" + text); });
        content.JsToCpp("x");
    });
};
</script></head><body></body></html>)";
