#pragma once

#include "VDialogDrag.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QRadioButton;
class QScrollArea;
class VGuardPrompt;
class VGuardPromptFail;
class VGuardPromptRenew;
class VGuardPromptSuccess;

// The purchase card of the current anchor's guard group: the anchor, the
// privileges, the four durations with their price, and the join (or renew)
// button that leads through the purchase prompts.
class VGuardsSuggest : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardsSuggest(QWidget* parent = nullptr);
    ~VGuardsSuggest() override;

    // Fills the card for the current room's anchor; false (the card
    // unchanged) when there is none. The anchor already shown changes nothing.
    bool setOpenInfo();
    // 0 six months, 1 one month, 2 twelve months, 3 lifetime; others ignored.
    void selectDuration(int index);

    QString anchorId() const { return m_anchorId; }
    // The index of selectDuration that is checked.
    int selectedDuration() const;
    QString guardId() const { return m_guardId; }
    int guardDays() const { return m_guardDays; }
    qint64 expireTime() const { return m_expireTime; }

signals:
    void sigGuardsHelp();
    void sigLogoPixmap(QPixmap pixmap);

private slots:
    void sltPushButtonFaq();
    void sltRadioButtonKtsc1(bool checked);
    void sltRadioButtonKtsc2(bool checked);
    void sltRadioButtonKtsc3(bool checked);
    void sltRadioButtonKtsc4(bool checked);
    void sltPushButtonJoin();
    void sltGuardBuySuccess(bool bRenew);
    void sltGuardBuyFail();
    void sltCloseGuardsSuggest();
    void sltPromptChongzhi();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildPrompts();
    void resetInfo();
    void chooseDuration(int row);
    void showAnchorName();
    void loadAvatar();
    void refreshGuardData();
    void showExpiry();

    struct Form;
    std::unique_ptr<Form> ui;
    VDialogDrag drag;
    QString m_anchorId;
    QString m_anchorName;
    QString m_groupSuffix;
    int m_guardDays = 30;
    QString m_guardId;
    qint64 m_expireTime = 0;
    VGuardPrompt* m_prompt = nullptr;
    VGuardPromptSuccess* m_promptSuccess = nullptr;
    VGuardPromptRenew* m_promptRenew = nullptr;
    VGuardPromptFail* m_promptFail = nullptr;
    QPropertyAnimation* m_privilegeRun = nullptr;
};
