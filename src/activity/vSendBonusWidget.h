#pragma once

#include "vToastWidget.h"

#include <QMap>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QMyButton;
class QPushButton;
class vBonusMsg;
struct KxServerResponse;

// One envelope kind of the server's configuration.
struct RedPacketConfigItem
{
    QString id;
    bool sendAll = true;
    int num = 0;
    QString moral;
    int value = 0;
    QString checked;
    QString contentDesc;
};
Q_DECLARE_METATYPE(RedPacketConfigItem)

// One grab delay; its time in seconds is also what the send carries.
struct RedPacketTimeItem
{
    QString id;
    QString name;
    int time = 0;
};
Q_DECLARE_METATYPE(RedPacketTimeItem)

// Dialog that sends a room red envelope: the server's kinds and delays as
// option buttons, the balance, the follow condition. Hidden until the
// configuration has arrived; a send disables the choices until its answer.
class vSendBonusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vSendBonusWidget(QWidget* parent = nullptr);
    ~vSendBonusWidget() override;

    // The skin of public configuration entry 386: 2 shows the skin label.
    void applySkin();
    // Asks "RedPacketCmd.getRedPacketConfig"; the reply fills and shows the dialog.
    void requestRedPacketConfig();
    // Sends the chosen kind and delay (the confirm button).
    void sendRedPacket();

    // The kinds of the last configuration, in reply order, as "value:num".
    QStringList kindTexts() const;
    QString anchorId() const { return m_anchorId; }

signals:
    // The configuration has been shown.
    void sigConfigShown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltButtonBonus(QAbstractButton* button);
    void showActivyMsg();
    void hideActivyMsg();

private:
    void buildForm();
    // The names, title and title place of one row of option buttons.
    struct OptionRowForm
    {
        const char* rowName;
        const char* titleFrameName;
        const char* labelName;
        QString title;
        QRect labelRect;
    };
    QFrame* buildOptionRow(const OptionRowForm& form, QFrame*& buttons, QGridLayout*& grid);
    void buildTextFrame(QFrame* frame);
    void buildBottomFrame(QFrame* frame);
    void showConfig(const KxServerResponse& reply);
    void buildOptionButtons();
    void updateConfirmButton();
    void onDiamondCountUpdate();
    QString checkedKindId() const;
    // The failure's text as a room toast and in the dialog's own toast.
    void sendFailed(const QString& message);

    QPoint m_pressOffset;
    bool m_dragging = false;
    vToastWidget m_toast;
    QStringList m_kindIds;
    QMap<QString, RedPacketConfigItem> m_kinds;
    QStringList m_timeIds;
    QMap<QString, RedPacketTimeItem> m_times;
    QString m_anchorName;
    QString m_anchorId;
    QButtonGroup* m_kindGroup = nullptr;
    QButtonGroup* m_timeGroup = nullptr;
    QLabel* m_skinLabel = nullptr;
    QSharedPointer<vBonusMsg> m_msg;

    QFrame* frame = nullptr;
    QFrame* frame_money_button = nullptr;
    QGridLayout* gridLayout_money = nullptr;
    QFrame* frame_time_button = nullptr;
    QGridLayout* gridLayout_time = nullptr;
    QFrame* frame_globle = nullptr;
    QLabel* label_num = nullptr;
    QLabel* label_text = nullptr;
    QLabel* label_condition = nullptr;
    QCheckBox* checkBox_condition = nullptr;
    QLabel* label_diamond = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_confirm = nullptr;
    QPushButton* pushButton_charge = nullptr;
    QMyButton* pushMsg = nullptr;
};
