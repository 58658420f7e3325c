#pragma once

#include <QObject>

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

signals:
    void CppToJs(const QString& text);
    void sigReceiveFromJs(const QString& text);

public slots:
    void JsToCpp(const QString& text);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    std::function<void()> m_listenHook;
};
