#pragma once

#include <QObject>

// The object a page reaches as "content": texts pass both ways through it.
class WebConnect : public QObject
{
    Q_OBJECT
public:
    explicit WebConnect(QObject* parent = nullptr);

signals:
    void CppToJs(const QString& text);
    void sigReceiveFromJs(const QString& text);

public slots:
    void JsToCpp(const QString& text);
};
