#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTextBrowser>

class QLabel;
class VImMsg;

// The text bubble of one chat message: read-only, sized to its text up to a
// maximum width, in the built-in style of its side or the sender's bubble
// picture, with an optional "hello" icon at a top corner.
class vChatTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit vChatTextBrowser(QSharedPointer<VImMsg> msg = {}, QWidget* parent = nullptr);
    ~vChatTextBrowser() override;

    // The bubble picture of that id; below 1 the built-in style. The same id
    // again does nothing.
    void updateBubble(const QString& bubbleId);
    void setDefaultBubble();
    void setBubbleImage(const QString& path, const QString& borderWidth, const QString& padding);
    // 0 or less: no limit. Fits at once.
    void setMaxWidth(int width);
    void fitToContent();
    void showHello();

    int currentBubbleId() const { return m_bubbleId; }
    bool isOwnSide() const { return m_own; }
    QLabel* helloLabel() const { return m_hello.data(); }

public slots:
    void sltUpdateBubble(QString userId, QString bubbleId);
    void sltUpdateBubbbleConfig();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveHello();
    void fitIfVisible();

    int m_maxWidth = 0;
    // A child of the parent widget: it may go first, so the bubble only
    // watches it and deletes it when it is still there.
    QPointer<QLabel> m_hello;
    bool m_own = true;
    QString m_senderId;
    int m_bubbleId = -1;
};
