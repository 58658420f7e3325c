#pragma once

#include "stBroRedEnvelopeInfo.h"

#include <QWidget>

struct KxServerResponse;
class QFrame;
class QLabel;
class VImageLabel;

// The card of one brothers-group red envelope in a group conversation: its
// kind, the sender's avatar and whether the user opened it; a press asks the
// server and opens the envelope or shows its result window.
class vRedEnvelopeBrothersMessageItem : public QWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeBrothersMessageItem(QWidget* parent = nullptr);

    // The IM content {"orderId", "userId", "type"}; once, right after construction.
    void setMessage(const QString& json);

    stBroRedEnvelopeInfo data() const { return m_info; }
    bool canOpen() const { return m_canOpen; }
    bool isOpened() const { return m_opened; }

public slots:
    void sltClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildForm();
    bool readContent(const QString& json);
    void readDetails(const KxServerResponse& reply);
    void readInfo(const KxServerResponse& reply);
    void readOpen(const KxServerResponse& reply);
    void updateView();
    void requestStatus();
    void requestOpen();
    void showOpenResult();
    void showTextResult();
    void showLockResult();

    bool m_canOpen = false;
    bool m_opened = false;
    stBroRedEnvelopeInfo m_info;

    QFrame* frame = nullptr;
    QLabel* label_type = nullptr;
    QLabel* label_portraitBorder = nullptr;
    VImageLabel* label_portrait = nullptr;
    QLabel* label_alreadyOpen = nullptr;
    QLabel* label_open = nullptr;
    QFrame* frame_mask = nullptr;
};
