/*
 * Shows up to two bought items over a fixed background picture and lets the user go on to a web
 * page or just close. The constructor builds both sides empty; showCards then fills them, each
 * side on its own through showSide. The confirm button closes the dialog and hands a configured
 * address to the live manager's browser signal, while the link and the close button only close it.
 */
#include "LoveCardPaySuc.h"

#include "VChatPopupWindow.h"
#include "VDeclarationPicture.h"
#include "vH5WebConfigMgr.h"
#include "VLiveMgr.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
QLabel* loveCardLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* loveCardCount(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* label = loveCardLabel(parent, name, geometry);
    // Names arrive as data, so plain text makes any markup in them appear literally.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #FFFA0B;"));
    return label;
}

QLabel* loveCardImage(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* label = loveCardLabel(parent, name, geometry);
    label->setScaledContents(true);
    return label;
}
} // namespace

LoveCardPaySuc::LoveCardPaySuc(QWidget* parent)
    : QDialog(parent)
{
    vChatPopupSetup(*this, "LoveCardPaySuc", windowTitle(), QSize(375, 368),
                    QStringLiteral("background: transparent;"));
    // The flag is added to those already set, so whatever the setup call chose is kept.
    setWindowFlags(windowFlags() | Qt::Tool);
    // rect() is read here, so the dialog must have its size by now. The background is also the
    // first child: widgets created later stack above it and stay visible.
    QLabel* background = loveCardImage(this, "labelBG", rect());
    background->setPixmap(QPixmap(QStringLiteral(":/Activity/Annual/mall_pay.png")));
    m_countLeft = loveCardCount(this, "labelCountLeft", QRect(49, 139, 134, 31));
    m_countRight = loveCardCount(this, "labelCountRight", QRect(185, 139, 134, 31));
    m_imageLeft = loveCardImage(this, "labelImageLeft", QRect(50, 169, 132, 126));
    m_imageRight = loveCardImage(this, "labelImageRight", QRect(193, 168, 132, 126));
    auto* confirm = new QPushButton(QStringLiteral("立即宣言"), this);
    confirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    confirm->setGeometry(130, 309, 114, 29);
    confirm->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Annual/xyan_tcic.png); font-size: 14px;"
                                          " color: white;"));
    QLabel* link = loveCardLabel(this, "labelLink", QRect(262, 313, 71, 21));
    link->setTextFormat(Qt::RichText);
    link->setStyleSheet(QStringLiteral("font-size: 14px;"));
    // The href value has no meaning of its own. It makes the text a link, so that linkActivated
    // fires, and the slot ignores the string it receives.
    link->setText(QStringLiteral("<a href=\"1\" style=\"color: white; text-decoration: underline;\">查看包裹</a>"));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setGeometry(338, 24, 37, 34);
    close->setStyleSheet(QStringLiteral("background-image: url(:/Activity/Annual/adxytcgb_ic.png);"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(confirm, &QPushButton::clicked, this, &LoveCardPaySuc::sltButtonConfirm);
    connect(link, &QLabel::linkActivated, this, &LoveCardPaySuc::sltHyperLinkClicked);
}

void LoveCardPaySuc::showCards(const LoveCardItem& left, const LoveCardItem& right)
{
    showSide(left, m_countLeft, m_imageLeft);
    showSide(right, m_countRight, m_imageRight);
}

void LoveCardPaySuc::showSide(const LoveCardItem& item, QLabel* countLabel, QLabel* imageLabel)
{
    // Both labels keep what an earlier call put there, so a reused dialog still shows the previous
    // item on a side that gets an empty id.
    if (item.id.isEmpty())
        return;
    // Both values go into one arg() call, so a "%2" inside the name is not replaced by the count.
    // A name "A" with count 3 gives "AX3".
    countLabel->setText(QStringLiteral("%1X%2").arg(item.name, QString::number(item.count)));
    // The size in the request string matches the 132 by 126 of both image labels.
    VDeclarationPicture::show(imageLabel, item.pictureName, QStringLiteral("imageView2/0/w/132/h/126"));
}

void LoveCardPaySuc::sltButtonConfirm()
{
    // Closing comes first, so the dialog is already gone from the screen when the browser signal
    // goes out.
    close();
    const QString url = vH5WebConfigMgr::getInstance()->getURLByDefine(kDeclarationPageDefine);
    emit VLiveMgr::getInstance()->sigOpenBrowser(url, true, false);
}

void LoveCardPaySuc::sltHyperLinkClicked(const QString&)
{
    close();
}
