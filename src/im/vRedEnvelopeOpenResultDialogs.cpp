/*
 * Builds and fills the four windows that can follow the opening of an envelope. Each constructor
 * lets the base create the common parts, adds its own body, and connects the buttons last. setData
 * then stores the record in m_info and calls the base's setters, which read from there, so nothing
 * may be filled before that assignment. Three of the dialogs link to the grab details; the locked
 * one does not.
 */
#include "vRedEnvelopeOpenResultDialogs.h"

#include "vBroGroupForms.h"
#include "VImageLabel.h"
#include "vRedEnvelopeLabels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using vBroGroupForms::label;

// Ends at 392 inside the frame, just above the detail link at 398. The base's style sheet gives it
// its background through the name frame_content.
QFrame* contentPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("frame_content"));
    panel->setGeometry(23, 322, 231, 70);
    return panel;
}

// A 60 by 60 square, which the radius of 30 in the styles turns into a circle. setGiftImage
// selects it by this object name.
QLabel* giftDisc(QWidget* parent, const QPoint& at, const QString& style)
{
    QLabel* disc = label(parent, "label_giftImg", QRect(at, QSize(60, 60)), style);
    return disc;
}

} // namespace

vRedEnvelopeOpenResultDiamond::vRedEnvelopeOpenResultDiamond(QWidget* parent)
    : vRedEnvelopeOpenResultWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeOpenResultDiamond"));
    // Creates frame, the parent of everything below. The type label then covers 286 to 312, which
    // leaves a gap of 10 before the panel at 322.
    buildCommon(286);
    frame_content = contentPanel(frame);
    label_giftImg = giftDisc(frame_content, QPoint(21, 3),
                             QStringLiteral("#label_giftImg{border-radius: 30px;"
                                            " border-image: url(:/BroGroup/BroGroup/redEnvelope/dialog/ic_lz.png);}"));
    frame_money = new QFrame(frame_content);
    frame_money->setObjectName(QStringLiteral("frame_money"));
    frame_money->setGeometry(98, 14, 123, 20);
    auto* row = new QHBoxLayout(frame_money);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    label_money = label(frame_money, "label_money", QRect(),
                        QStringLiteral("font-size: 20px; font-weight: 500; color: #FBE5B2;"));
    label_moneyUnit = label(frame_money, "label_moneyUnit", QRect(), QStringLiteral("font-size: 12px; color: #FBE5B2;"),
                            QStringLiteral("蓝钻"));
    row->addWidget(label_money);
    row->addWidget(label_moneyUnit, 0, Qt::AlignBottom);
    row->addStretch(1);
    label_exchange = label(frame_content, "label_exchange", QRect(98, 40, 123, 17),
                           QStringLiteral("font-size: 12px; color: white;"));
    buildDetailLink();
    // By now the detail link exists, which initConnect needs. Although initConnect is virtual, a
    // call from a constructor runs the version of the class under construction, so each dialog
    // calls it itself rather than leaving it to the base constructor.
    initWindow();
    initConnect();
}

void vRedEnvelopeOpenResultDiamond::initConnect()
{
    connect(pushButton_close, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButton_detail, &QPushButton::clicked, this, &vRedEnvelopeOpenResultDiamond::showDetail);
}

void vRedEnvelopeOpenResultDiamond::setData(stBroRedEnvelopeInfo info)
{
    // Comes first because the setters below take no record and read m_info instead.
    m_info = info;
    fillHead();
    setBackground(frame);
    setType(label_type);
    setExchange(label_exchange);
    label_money->setText(QString::number(m_info.amount));
}

vRedEnvelopeOpenResultGift::vRedEnvelopeOpenResultGift(QWidget* parent)
    : vRedEnvelopeOpenResultWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeOpenResultGift"));
    buildCommon(286);
    frame_content = contentPanel(frame);
    label_giftImg = giftDisc(frame_content, QPoint(16, 5),
                             QStringLiteral("QLabel{background-color: rgba(31, 25, 15, 0.5); border-radius: 30px;}"));
    label_giftName = label(frame_content, "label_giftName", QRect(94, 11, 123, 12),
                           QStringLiteral("font-size: 12px; font-weight: 500; color: #FBE5B2;"));
    // The gift's name comes from the server.
    label_giftName->setTextFormat(Qt::PlainText);
    label_money = label(frame_content, "label_money", QRect(94, 29, 123, 10),
                        QStringLiteral("font-size: 10px; color: #9D9D9D;"));
    label_exchange = label(frame_content, "label_exchange", QRect(94, 43, 123, 16),
                           QStringLiteral("font-size: 11px; color: white;"));
    buildDetailLink();
    initWindow();
    initConnect();
}

void vRedEnvelopeOpenResultGift::initConnect()
{
    connect(pushButton_close, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButton_detail, &QPushButton::clicked, this, &vRedEnvelopeOpenResultGift::showDetail);
}

void vRedEnvelopeOpenResultGift::setData(stBroRedEnvelopeInfo info)
{
    m_info = info;
    fillHead();
    setBackground(frame);
    setType(label_type);
    // Sets the plain disc before loadGiftCover starts, so that a finished download replaces the
    // placeholder and not the other way round.
    setGiftImage(label_giftImg);
    setExchange(label_exchange);
    label_money->setText(QStringLiteral("价值%1蓝钻").arg(m_info.amount));
    label_giftName->setText(m_info.giftName);
    loadGiftCover();
}

void vRedEnvelopeOpenResultGift::loadGiftCover()
{
    // The dialog may be gone when the download ends, so the callback checks a guarded pointer to
    // the label.
    QPointer<QLabel> disc(label_giftImg);
    downloadCover(label_giftImg, m_info.giftCover, [disc](const QString& path) {
        // Replaces the whole style, so the background and the radius are repeated next to the
        // picture. downloadCover does not pass on an empty path, so the url is never blank.
        if (disc)
            disc->setStyleSheet(QStringLiteral("QLabel{\tbackground-color: rgba(31, 25, 15, 0.5);"
                                               "\tborder-image:url(%1);\tborder-radius:30px;}")
                                    .arg(path));
    });
}

vRedEnvelopeOpenResultLock::vRedEnvelopeOpenResultLock(QWidget* parent)
    : vRedEnvelopeOpenResultWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeOpenResultLock"));
    // The type label sits 40 lower than in the other dialogs, at 326 to 352, with the notice under
    // it at 364.
    buildCommon(326);
    frame->setStyleSheet(QStringLiteral("#frame{\tbackground-color:transparent;"
                                        "\tborder-image:url(:/BroGroup/BroGroup/redEnvelope/dialog/hbtc_yss.png);}"));
    // The edition and the frame picture are fixed here instead of being taken from the record,
    // which is why setData fills the head alone.
    label_type->setText(QStringLiteral("炫耀版"));
    label_text = label(frame, "label_text", QRect(0, 364, 276, 20),
                       QStringLiteral("font-size: 12px; font-weight: 500; color: #BA9C73;"),
                       QStringLiteral("仅限本兄弟群成员可领取"), Qt::AlignCenter);
    initWindow();
    initConnect();
}

void vRedEnvelopeOpenResultLock::initConnect()
{
    // This dialog does not call buildDetailLink, so the close button is the one button to connect.
    connect(pushButton_close, &QPushButton::clicked, this, &QDialog::close);
}

void vRedEnvelopeOpenResultLock::setData(stBroRedEnvelopeInfo info)
{
    m_info = info;
    fillHead();
}

vRedEnvelopeOpenResultText::vRedEnvelopeOpenResultText(QWidget* parent)
    : vRedEnvelopeOpenResultWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeOpenResultText"));
    buildCommon(286);
    label_text = label(frame, "label_text", QRect(0, 340, 276, 28), QString(), QString(), Qt::AlignCenter);
    buildDetailLink();
    initWindow();
    initConnect();
}

void vRedEnvelopeOpenResultText::initConnect()
{
    connect(pushButton_close, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButton_detail, &QPushButton::clicked, this, &vRedEnvelopeOpenResultText::showDetail);
}

void vRedEnvelopeOpenResultText::setData(stBroRedEnvelopeInfo info)
{
    m_info = info;
    fillHead();
    setBackground(frame);
    setType(label_type);
    // States 2 and 4 have a text; any other state leaves the line empty.
    label_text->setText(vRedEnvelopeLabels::statusText(m_info.state));
}
