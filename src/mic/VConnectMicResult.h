#pragma once

#include <QWidget>

class QLabel;

// The result line of a mic connection request.
class VConnectMicResult : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicResult(QWidget* parent = nullptr);

    // Shows the text and the notice.
    void showText(const QString& text);
    QString text() const;

private:
    QLabel* m_label = nullptr;
};
