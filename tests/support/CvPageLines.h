#pragma once

// The texts a web view hands its page, one spy call per text, whether the
// view sent it alone (CppToJs) or in a batch (CppToJsLines), in the order
// the page gets them: a QSignalSpy whose calls each hold one text.

#include "vWebLobby.h"
#include "WebConnect.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

namespace CvPageLinesParts {
// Constructed before the spy, which listens to it.
struct Relay
{
    std::unique_ptr<WebConnect> relay = std::make_unique<WebConnect>();
};
} // namespace CvPageLinesParts

class CvPageLineSpy
    : private CvPageLinesParts::Relay
    , public QSignalSpy
{
public:
    // Invalid when bridge is null. Batches are followed once the page takes
    // them: when the spy is made or when the view's page becomes ready. Like
    // a spy of the single texts, it leaves out what was sent before it: the
    // texts batched already.
    explicit CvPageLineSpy(WebConnect* bridge)
        : QSignalSpy(bridge ? relay.get() : nullptr, &WebConnect::CppToJs)
        , m_bridge(bridge)
    {
        if (!bridge)
            return;
        QObject::connect(bridge, &WebConnect::CppToJs, relay.get(), &WebConnect::CppToJs);
        if (const auto* view = qobject_cast<const vWebLobby*>(bridge->parent()))
            m_skip = view->batchedCount();
        followBatches();
        if (auto* view = qobject_cast<vWebLobby*>(bridge->parent()))
            QObject::connect(view, &vWebLobby::sigPageReady, relay.get(), [this] { followBatches(); });
    }

    // Waits until the view has handed over every text it batched so far, so
    // that a check that a text was not sent can fail; false on a time-out.
    bool delivered(int timeoutMs = 5000) const
    {
        const auto* view = m_bridge ? qobject_cast<const vWebLobby*>(m_bridge->parent()) : nullptr;
        return view && QTest::qWaitFor([view] { return view->batchedCount() == 0; }, timeoutMs);
    }

private:
    void followBatches()
    {
        if (m_batches || !m_bridge->pageTakesBatches())
            return;
        WebConnect* out = relay.get();
        m_batches = QObject::connect(m_bridge, &WebConnect::CppToJsLines, out, [this, out](const QStringList& batch) {
            for (int i = std::exchange(m_skip, 0); i < batch.size(); ++i)
                emit out->CppToJs(batch.at(i));
        });
    }

    WebConnect* m_bridge = nullptr;
    QMetaObject::Connection m_batches;
    int m_skip = 0;
};
