#pragma once

#include "VWishPoolItemInfo.h"

#include <QtPromise>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class vWishPoolCountdownBtn;

// One wish of the wish-pool panel: the gift's picture, name and price, the
// progress and a send button; after a successful send the round combo
// button takes the send button's place until its count runs out.
class vWishPoolItem : public QWidget
{
    Q_OBJECT
public:
    explicit vWishPoolItem(QWidget* parent = nullptr);

    void setWishInfo(const VWishPoolItemInfo& info);
    void setAnchorId(const QString& anchorId) { m_anchorId = anchorId; }
    void setFrameStyleSheet(const QString& sheet);

    VWishPoolItemInfo wishInfo() const { return m_info; }
    QString anchorId() const { return m_anchorId; }
    vWishPoolCountdownBtn* comboButton() const { return m_comboButton; }
    QPushButton* sendButton() const { return m_sendButton; }
    bool isComboMode() const;

public slots:
    void sltWidgetBtnHideHandle();

private slots:
    void sltSendGift();
    void sltBtnSwitch();

private:
    void sendWishGift();
    // The checks and the send of one gift; nothing when a check refuses.
    std::optional<QtPromise::QPromise<void>> sendOneGift();
    void enterComboMode();
    void setLogo(const QString& path);

    QFrame* m_frame = nullptr;
    QLabel* m_labelLogo = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelPrice = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_labelProgress = nullptr;
    QPushButton* m_sendButton = nullptr;
    vWishPoolCountdownBtn* m_comboButton = nullptr;
    VWishPoolItemInfo m_info;
    QString m_anchorId;
};
