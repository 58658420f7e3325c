/*
 * Builds a frameless window and wires it through object names. The constructor creates the
 * widgets, then initButtonLabels finds the cards by name to put text and icon on them, and
 * connectSlotsByName ties the buttons to their slots. A click on a card ends in openH5Define,
 * while the feedback button reaches the chat window through a call by method name. The header is
 * refilled whenever the window is shown. Mouse events are passed to m_drag, which moves the window
 * when the press was in the title strip.
 */
#include "vSecurityCenter.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VHttpComm.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Used both for the bar's height and for the press test in mousePressEvent, so the area that drags
// stays the area that is drawn.
constexpr int kSecurityTitleHeight = 66;
// Side of the icon label and of the picture made for it, so the pixmap fits without clipping.
constexpr int kLogoSide = 50;

// Lookup keys for getAppURLByDefine, not positions: renumbering one would open another page or
// none. The order of the cards on screen doesn't depend on them.
enum SecurityDefine
{
    kLiveRules = 58,
    kUnionRules = 59,
    kAntiFraudClass = 60,
    kUserRules = 61
};

// With points at 0 the font keeps its default size. The title passes 0 because its style sheet
// sets 18px.
QFont securityFont(int points, bool bold)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    if (points > 0)
        font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

vSecurityCenter::vSecurityCenter(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // The window itself paints nothing, so the corners outside the background widget's 4-pixel
    // rounding show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    initButtonLabels();
    // Binds slots named on_<object name>_<signal> to the children that exist at this moment, so it
    // must follow buildForm. Object name and slot name have to change together,
    // "pushButton_feeback" with its spelling included; a mismatch compiles but the click does
    // nothing.
    QMetaObject::connectSlotsByName(this);
}

vSecurityCenter::~vSecurityCenter() = default;

void vSecurityCenter::buildForm()
{
    setObjectName(QStringLiteral("vSecurityCenter"));
    resize(388, 704);
    setWindowTitle(QStringLiteral("安全教育中心"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("verticalWidget_background"));
    background->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the white face and rounding to this widget; a bare rule would be
    // inherited by the labels and buttons inside it.
    background->setStyleSheet(QStringLiteral("#verticalWidget_background{background:white;border-radius:4px;}"));
    outer->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildTitleBar());

    auto* body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("verticalLayout_3"));
    body->setSpacing(13);
    body->setContentsMargins(16, body->contentsMargins().top(), 16, 16);
    body->addWidget(buildUserHeader());
    auto* userRules = ruleButton("pushButton_userRules");
    // Replaces the fixed size from ruleButton: the width may now grow beyond 165, while the height
    // stays at 96.
    userRules->setMinimumSize(165, 96);
    userRules->setMaximumSize(QWIDGETSIZE_MAX, 96);
    body->addWidget(buildCardRow("horizontalWidget_2", "horizontalLayout_3", ruleButton("pushButton_liveRules"),
                                 ruleButton("pushButton_unionRules")));
    body->addWidget(
        buildCardRow("horizontalWidget1", "horizontalLayout_2", userRules, ruleButton("pushButton_antiFraudClass")));
    // Swallows the spare height, which keeps the cards together at the top and the feedback line
    // at the bottom edge.
    body->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* feedback = new QHBoxLayout;
    feedback->setObjectName(QStringLiteral("horizontalLayout_5"));
    feedback->setSpacing(5);
    feedback->setContentsMargins(feedback->contentsMargins().left(), feedback->contentsMargins().top(),
                                 feedback->contentsMargins().right(), 0);
    auto* ask = new QLabel(QStringLiteral("如有问题,请联系客服"), background);
    ask->setObjectName(QStringLiteral("label_4"));
    ask->setFont(securityFont(0, false));
    ask->setStyleSheet(QStringLiteral("color: rgb(142, 142, 147);"));
    auto* feeback = new QPushButton(QStringLiteral("反馈"), background);
    feeback->setObjectName(QStringLiteral("pushButton_feeback"));
    feeback->setFont(securityFont(0, false));
    feeback->setStyleSheet(QStringLiteral("color: rgb(76, 88, 255);\nborder:0;"));
    feedback->addStretch();
    feedback->addWidget(ask);
    feedback->addWidget(feeback);
    feedback->addStretch();
    body->addLayout(feedback);
    // The body was filled while it belonged to no widget. Adding it here gives the header and card
    // rows background as their parent, and only then can findChild and connectSlotsByName reach
    // the cards.
    column->addLayout(body);
}

// Returns the bar without a parent; the caller's layout adopts it. The title is placed by the left
// margin of 143, not by centring, so a longer title or another window width needs a new margin.
QWidget* vSecurityCenter::buildTitleBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("horizontalWidget"));
    bar->setFixedHeight(kSecurityTitleHeight);
    auto* row = new QHBoxLayout(bar);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(143, 0, 16, 0);
    auto* title = new QLabel(QStringLiteral("安全教育中心"), bar);
    title->setObjectName(QStringLiteral("label"));
    title->setFont(securityFont(0, true));
    title->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);\nfont-size:18px;"));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setFixedSize(24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border:0;\nimage: url(:/securityClose.png);"));
    row->addWidget(title);
    row->addWidget(close);
    return bar;
}

// The name set here is a placeholder that fillHeader replaces on show. The icon's coloured disc
// remains visible as long as no logo could be loaded.
QWidget* vSecurityCenter::buildUserHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("horizontalWidget_userBg"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(110);
    header->setStyleSheet(QStringLiteral("#horizontalWidget_userBg{image: url(:/securityBc.png);}"));
    auto* row = new QHBoxLayout(header);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(14);
    row->setContentsMargins(25, 0, 0, 0);
    label_userIcon = new QLabel(header);
    label_userIcon->setObjectName(QStringLiteral("label_userIcon"));
    label_userIcon->setFixedSize(kLogoSide, kLogoSide);
    label_userIcon->setStyleSheet(QStringLiteral("background-color: rgb(187, 249, 255);\nborder-radius:24px;"));
    label_userName = new QLabel(QStringLiteral("超酷万人对象的…"), header);
    label_userName->setObjectName(QStringLiteral("label_userName"));
    label_userName->setTextFormat(Qt::PlainText);
    label_userName->setFont(securityFont(10, true));
    label_userName->setStyleSheet(QStringLiteral("color: rgb(73, 57, 160);"));
    row->addWidget(label_userIcon);
    row->addWidget(label_userName);
    return header;
}

// Takes over both buttons, which arrive without a parent. At the initial width of 388 the body
// margins leave 388 - 32 = 356 pixels; two cards and the gap need 165 + 13 + 165 = 343, and the
// trailing stretch is there for the rest.
QWidget* vSecurityCenter::buildCardRow(const char* rowName, const char* layoutName, QPushButton* left,
                                       QPushButton* right)
{
    auto* rowWidget = new QWidget;
    rowWidget->setObjectName(QLatin1String(rowName));
    rowWidget->setFixedHeight(96);
    auto* row = new QHBoxLayout(rowWidget);
    row->setObjectName(QLatin1String(layoutName));
    row->setSpacing(13);
    row->setContentsMargins(0, 0, 0, 0);
    left->setParent(rowWidget);
    right->setParent(rowWidget);
    row->addWidget(left);
    row->addWidget(right);
    row->addStretch();
    return rowWidget;
}

// The name does three jobs: it scopes the border style to the button, so labels placed on it later
// get no border, it is the key initButtonLabels searches for, and it selects the click slot.
QPushButton* vSecurityCenter::ruleButton(const char* name)
{
    auto* button = new QPushButton;
    const QString objectName = QLatin1String(name);
    button->setObjectName(objectName);
    button->setFixedSize(165, 96);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("#%1{border:1px solid #e2e2e2;\nborder-radius:12px;}").arg(objectName));
    return button;
}

// The names in the table must match those given in buildForm. The labels are children of the
// button and plain QLabels ignore mouse presses, so a click on the text or icon still reaches the
// card.
void vSecurityCenter::initButtonLabels()
{
    const struct
    {
        const char* button;
        const char* text;
        const char* icon;
    } cards[] = {
        { "pushButton_userRules", "用户规则", "image:url(:/securityUserRules.png);" },
        { "pushButton_antiFraudClass", "防诈小课堂", "image:url(:/securityAntiClass.png);" },
        { "pushButton_liveRules", "直播规则", "image:url(:/securityLiveRules.png);" },
        { "pushButton_unionRules", "公会规则", "image:url(:/securityUnionRules.png);" },
    };
    for (const auto& card : cards) {
        auto* button = findChild<QPushButton*>(QLatin1String(card.button));
        auto* text = new QLabel(QString::fromUtf8(card.text), button);
        text->setFont(QFont(QStringLiteral("Microsoft Yahei"), 10));
        // The button has no layout, so the label must be sized to its text by hand. The icon spans
        // y 12 to 52 and the text starts at 64, within the card's height of 96.
        text->adjustSize();
        text->move(16, 64);
        auto* icon = new QLabel(button);
        icon->resize(40, 40);
        icon->move(16, 12);
        icon->setStyleSheet(QLatin1String(card.icon));
    }
}

bool vSecurityCenter::openH5Define(int define)
{
    // An empty string makes an invalid QUrl, so a blank address is refused below. QUrl lowers the
    // scheme's case, which is why comparing with lower-case names is enough.
    const QUrl page(vH5WebConfigMgr::getInstance()->getAppURLByDefine(define, QStringLiteral("H5WebServer")));
    // Another scheme would start whatever local handler claims it.
    if (!page.isValid() || (page.scheme() != QLatin1String("http") && page.scheme() != QLatin1String("https")))
        return false;
    // True means that the system accepted the address, not that the page has loaded.
    return QDesktopServices::openUrl(page);
}

void vSecurityCenter::on_pushButton_antiFraudClass_clicked()
{
    openH5Define(kAntiFraudClass);
}

void vSecurityCenter::on_pushButton_userRules_clicked()
{
    openH5Define(kUserRules);
}

void vSecurityCenter::on_pushButton_liveRules_clicked()
{
    openH5Define(kLiveRules);
}

void vSecurityCenter::on_pushButton_unionRules_clicked()
{
    openH5Define(kUnionRules);
}

void vSecurityCenter::on_pushButton_close_clicked()
{
    close();
}

void vSecurityCenter::on_pushButton_feeback_clicked()
{
    QWidget* chat = vGlobalWidgetManager::getInstance()->getServiceChatWidget();
    // The method is looked up by name and argument type at run time, so renaming openServiceChat
    // or changing its parameter breaks this without a compile error. False leaves the report
    // source out of the facts sent to the desk.
    if (chat)
        QMetaObject::invokeMethod(chat, "openServiceChat", Q_ARG(bool, false));
}

// Runs on each show, so a nickname or logo changed while the window was hidden appears the next
// time it opens.
void vSecurityCenter::showEvent(QShowEvent* event)
{
    fillHeader();
    QWidget::showEvent(event);
}

// The icon changes only if there is a path, the size check passes and a picture results; otherwise
// the previous one stays. The name is always rewritten and becomes empty when there is no user
// object.
void vSecurityCenter::fillHeader()
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getMyUserInfo();
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QString logo = vUserImageInfoManager::getInstance()->getMyLogoPath(userId);
    if (!logo.isEmpty() && kxUtility::checkImageSize(logo, QSize(256, 256))) {
        const QPixmap shaped
            = generatePixmap(QPixmap(logo), QRect(0, 0, kLogoSide, kLogoSide), kLogoSide, false, 0, Qt::white);
        if (!shaped.isNull())
            label_userIcon->setPixmap(shaped);
    }
    label_userName->setText(user ? user->getNickName() : QString());
}

// Starts a drag for y from 1 to 65; a press at 66 is already in the body. Presses on the bar and
// its title are ignored there and arrive here in window coordinates, while the close button keeps
// its own.
void vSecurityCenter::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    if (y >= 1 && y < kSecurityTitleHeight)
        m_drag.press(this, event);
}

// Forwards moves without checking where the press was; whether a drag is running is left to
// m_drag.
void vSecurityCenter::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.moveWithLeftHeld(this, event);
}

void vSecurityCenter::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}
