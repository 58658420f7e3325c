/*
 * Offers the default texts of one horn prop as radio buttons and sends the chosen, random or typed
 * one with the prop. requestContents fixes m_giftId and asks the manager; the answer returns
 * through sigHornContentUpdate to sltUpdateContent, which builds the buttons. A button's id in
 * m_group is its index in m_texts, and the send paths rely on that. All three ways of sending meet
 * in sendHorn, which closes the window.
 */
#include "HornRandom.h"

#include "KxPromiseError.h"
#include "vGiftManager.h"

#include <QAbstractButton>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString hornRandomChoiceStyle()
{
    return QStringLiteral("QRadioButton { font-size: 13px; color: rgba(0,0,0,0.5); background: rgba(0,0,0,5%);"
                          " border-radius: 6px; padding-left: 8px; }"
                          "QRadioButton::indicator { width: 22px; height: 22px; }"
                          "QRadioButton::indicator:unchecked { image: url(:/ic_weixuanzhong.png); }"
                          "QRadioButton::indicator:checked { image: url(:/ic_xuanzhong.png); }");
}

// Every byte of the UTF-8 text outside A-Z a-z 0-9 - . _ ~ as %XX.
QString hornRandomEncoded(const QString& text)
{
    // "A 1" becomes "A%201". The result is pure ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

HornRandom::HornRandom(QWidget* parent)
    : VChatDragWindow<QWidget>(parent)
{
    vChatPopupSetup(*this, "HornRandom", QStringLiteral("选择喊话内容"), QSize(380, 302),
                    QStringLiteral("background: rgba(255,255,255,1); border-radius: 10px;"));
    auto* close = vChatPopupChild<QPushButton>(
        this, "close", QRect(344, 12, 24, 24), QString(),
        QStringLiteral("QPushButton { border-image: url(:/Activity/Annual/guanbi-pindao.png); }"
                       "QPushButton:hover { background: #EEEEEE; border-radius: 4px; }"));
    auto* title = new QLabel(QStringLiteral("选择喊话内容"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(147, 20, 91, 21);
    title->setStyleSheet(QStringLiteral("font-size: 14px; color: rgba(35,33,41,1);"));
    auto* choices = new QFrame(this);
    choices->setObjectName(QStringLiteral("frame_3"));
    choices->setGeometry(20, 50, 351, 131);
    m_choiceLayout = new QVBoxLayout(choices);
    m_choiceLayout->setSpacing(10);
    m_choiceLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last in the layout, because the buttons are inserted in front of it; fewer
    // than three choices therefore sit together at the top.
    m_choiceLayout->addStretch();
    auto* actions = new QFrame(this);
    actions->setObjectName(QStringLiteral("frame_2"));
    actions->setGeometry(40, 181, 301, 51);
    auto* actionLayout = new QHBoxLayout(actions);
    actionLayout->setSpacing(8);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    const QString actionStyle = QStringLiteral("border-radius: 6px; background: rgba(0,0,0,13); font-size: 14px;"
                                               " color: rgba(0,83,255,1);");
    // The invalid QRect() makes vChatPopupChild skip setGeometry, so actionLayout places both
    // buttons.
    auto* random
        = vChatPopupChild<QPushButton>(actions, "randomBoradcast", QRect(), QStringLiteral("随机喊话"), actionStyle);
    auto* custom
        = vChatPopupChild<QPushButton>(actions, "customBoradcast", QRect(), QStringLiteral("自定义喊话"), actionStyle);
    random->setMinimumHeight(40);
    custom->setMinimumHeight(40);
    actionLayout->addWidget(random);
    actionLayout->addWidget(custom);
    m_send = vChatPopupChild<QPushButton>(this, "SendBoradcast", QRect(70, 238, 240, 40), QStringLiteral("使用"),
                                          QStringLiteral("QPushButton { background: rgba(14,242,209,1);"
                                                         " border-radius: 20px; font-size: 16px;"
                                                         " color: rgba(29,30,49,1); }"
                                                         "QPushButton:disabled { background: rgb(190,190,190); }"));
    // There is nothing to send until a choice is clicked; sltButtonClicked enables the button.
    m_send->setEnabled(false);
    m_custom.hide();
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_send, &QPushButton::clicked, this, &HornRandom::sltSendBroadcast);
    connect(random, &QPushButton::clicked, this, &HornRandom::sltRandomBroadcast);
    connect(custom, &QPushButton::clicked, this, &HornRandom::sltCustomBroadcast);
    // A typed text travels percent-encoded like a chosen one: the room decodes every horn.
    connect(&m_custom, &HornCustom::sigSendCustom, this,
            [this](const QString& text) { sendHorn(hornRandomEncoded(text)); });
    connect(vGiftManager::getInstance(), &vGiftManager::sigHornContentUpdate, this, &HornRandom::sltUpdateContent);
    connect(&m_group, &QButtonGroup::idClicked, this, &HornRandom::sltButtonClicked);
}

void HornRandom::requestContents(const QString& giftId)
{
    // Stored before the request goes out, since sltUpdateContent accepts an answer only for this
    // id. A late answer for the prop shown before is dropped there.
    m_giftId = giftId;
    m_texts.clear();
    qInfo() << "千里传音内容清除";
    clearChoices();
    qInfo() << "请求千里传音默认内容";
    // The manager logs a failed request; the chooser then stays without choices.
    vGiftManager::getInstance()->getHornDefaultContent(giftId).fail(this, [](const KxPromiseError&) {});
}

// Clearing the cleanup handler deletes the radio buttons. A deleted button leaves m_group and the
// layout by itself, so checkedId() falls back to -1 and no stale id can point into the new texts.
void HornRandom::clearChoices()
{
    m_send->setEnabled(false);
    m_texts.clear();
    m_choices.clear();
}

void HornRandom::sltUpdateContent(const QString& giftId, const QStringList& data)
{
    // The manager's signal is not addressed to one chooser, so answers for other props, or from
    // before the first request, end here.
    if (m_giftId.isEmpty() || giftId != m_giftId)
        return;
    // A second answer replaces the choices of the first.
    clearChoices();
    m_texts = data;
    qInfo() << "设置千里传音默认内容";
    // Texts beyond kMaxChoices stay in m_texts without a button: five texts give the ids 0, 1 and
    // 2.
    for (int i = 0; i < qMin(int(kMaxChoices), m_texts.size()); ++i) {
        auto* button = new QRadioButton(m_texts.at(i));
        button->setFixedHeight(36);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(hornRandomChoiceStyle());
        m_choiceLayout->insertWidget(i, button);
        button->show();
        // The layout gives the button a parent, yet the handler may delete it earlier. Whichever
        // comes first, the handler forgets a destroyed object, so nothing is deleted twice.
        m_choices.add(button);
        m_group.addButton(button, i);
    }
}

void HornRandom::sltButtonClicked(int index)
{
    if (index >= 0 && index <= m_texts.size())
        m_send->setEnabled(true);
}

void HornRandom::sltSendBroadcast()
{
    // checkedId() is -1 while no button is checked, and then nothing is sent.
    const int id = m_group.checkedId();
    if (id < 0 || id > m_texts.size())
        return;
    const QString text = id < m_texts.size() ? m_texts.at(id) : QString();
    sendHorn(hornRandomEncoded(text));
}

void HornRandom::sltRandomBroadcast()
{
    // Counts the buttons, not the texts, so the pick is one of the visible choices. With five
    // texts and three buttons the index runs from 0 to 2. The return below also keeps a count of 0
    // away from bounded().
    const int count = m_group.buttons().size();
    if (m_texts.isEmpty() || count == 0)
        return;
    const int index = int(QRandomGenerator::global()->bounded(count));
    qInfo() << "随机千里传音:" << index;
    // setChecked does not emit idClicked, so the send button's state is not touched;
    // sltSendBroadcast reads the checked id directly.
    if (QAbstractButton* button = m_group.button(index))
        button->setChecked(true);
    sltSendBroadcast();
}

void HornRandom::sltCustomBroadcast()
{
    // Centres the editor on the chooser. For a chooser at (100, 100) the centres are (289, 250)
    // and (177, 119), so the editor moves to (112, 131).
    m_custom.move(geometry().center() - m_custom.rect().center());
    m_custom.raise();
    m_custom.show();
}

// Expects text that is already encoded and does not encode it again. The window closes without
// waiting for the manager's answer, so a failed use does not reopen it.
void HornRandom::sendHorn(const QString& text)
{
    qInfo() << "发送千里传音:" << m_giftId << text;
    // The manager logs a refused or failed use.
    vGiftManager::getInstance()->useHornGift(m_giftId, text).fail(this, [](const KxPromiseError&) {});
    close();
}

void HornRandom::closeEvent(QCloseEvent* event)
{
    // The editor is emptied along with the chooser, so a text typed for one prop is not left over
    // for the next opening.
    m_custom.clearContent();
    m_custom.close();
    VChatDragWindow<QWidget>::closeEvent(event);
}

void HornRandom::hideEvent(QHideEvent* event)
{
    // m_custom has no parent and is a window of its own, so it would stay on screen when the
    // chooser hides. Its text survives hiding.
    m_custom.hide();
    VChatDragWindow<QWidget>::hideEvent(event);
}
