#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// The object a page reaches as "content": texts pass both ways through it.
class WebConnect : public QObject
{
    Q_OBJECT
public:
    explicit WebConnect(QObject* parent = nullptr);

    // Whether a page has connected to CppToJs, and a call for each time one does.
    bool pageListens() const;
    void setListenHook(std::function<void()> hook);
    // Whether the page takes texts in batches too (CppToJsLines).
    bool pageTakesBatches() const;

signals:
    void CppToJs(const QString& text);
    // Several texts in one call, in the order they were sent.
    void CppToJsLines(const QStringList& texts);
    void sigReceiveFromJs(const QString& text);

public slots:
    void JsToCpp(const QString& text);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    std::function<void()> m_listenHook;
};
