/*
 * Builds and runs the card on which a guard membership is bought or renewed for one anchor. The
 * constructor lays out the widgets, wires them, adds four prompts laid over the card and ends in
 * resetInfo, the empty state that closing also restores. setOpenInfo then fills the card from the
 * live session, and refreshGuardData keeps count, name and expiry current while the session's data
 * still belongs to that anchor. A radio button leads to chooseDuration, which sets the texts
 * together with the days and id that the join button later hands to the purchase prompt. That
 * prompt's success or failure signal decides which result prompt replaces it.
 */
#include "VGuardsSuggest.h"

#include "E_LoadImageType.h"
#include "PixmapUtils.h"
#include "VFansConfigMgr.h"
#include "VGuardForm.h"
#include "VGuardPrompt.h"
#include "VGuardPromptDone.h"
#include "VGuardPromptFail.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Both the height of the title bar and the limit below which a press no longer starts a drag, so
// the two change together.
constexpr int kTitleStripHeight = 48;
// Pixels a nickname may take before it is elided; 13 less than the 125-pixel label that shows it.
constexpr int kNameWidth = 112;
constexpr int kLogoSide = 72;
// The privileges picture is 1140 wide in a 450-wide view, so the scroll bar ends at 1140 - 450 =
// 690. The run's end value of 700 is clamped there by the bar, which makes sure the right edge is
// reached.
constexpr int kPrivilegeEnd = 700;
constexpr int kPrivilegeRunMs = 5000;

// One purchase duration: its id, days, the multiplier and intimacy shown, and
// its index in selectDuration.
struct GuardDuration
{
    // Key for the price lookup in VFansConfigMgr, and the guard id passed on to the purchase
    // prompt.
    const char* id;
    int days;
    const char* multiplier;
    const char* intimacy;
    // Not the row number: index 0 is the 180-day row and index 1 the 30-day row.
    int index;
};

// Rows stand in the order of the radio buttons, and chooseDuration, selectDuration and
// selectedDuration all rely on it. The last two rows share days and texts, so only id and index
// tell them apart.
const std::array<GuardDuration, 4> kGuardDurations { {
    { "1", 30, "x120%", "3000亲密度", 1 },
    { "2", 180, "x150%", "4500亲密度", 0 },
    { "3", 360, "x200%", "6800亲密度", 2 },
    { "4", 360, "x200%", "6800亲密度", 3 },
} };

// The selectors match the object names given in buildForm; a widget renamed there loses its style
// without any error.
const char kCardStyle[]
    = "#widget_title { border-top-left-radius: 4px; border-top-right-radius: 4px; background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(176, 125, 238, 255), stop:1 rgba(248, 112, 194, 255)); }\n"
      "#label_titlename { font: bold 16px \"微软雅黑\"; color: #FFFFFF; }\n"
      "#pushButton_faq { font: 12px \"PingFang SC\"; color: #FFFFFF; border: none; }\n"
      "#pushButton_close { border: none; }\n"
      "#widget_anchorarea { background: rgb(249, 235, 249); }\n"
      "#widget_infoarea { background: rgb(255, 242, 255); }\n"
      "#widget_anchor, #widget_info, #widget_join { background: #FFFFFF; border-radius: 8px; }\n"
      "#label_anchorname { font: bold 14px \"微软雅黑\"; color: #222324; }\n"
      "#label_anchornum, #label_ktz { font: 12px \"微软雅黑\"; color: #909399; }\n"
      "#label_infotext { font: bold 14px \"微软雅黑\"; color: #222324; }\n"
      "#scrollArea, #scrollAreaWidgetContents { background: transparent; border: none; }\n"
      "#label { border-image: url(:/fans/fans/shouhuPS.png); background: #FFFFFF; }\n"
      "#label_2 { border-image: url(:/fans/fans/x150_.png); font: 12px \"微软雅黑\"; color: #FFFFFF; }\n"
      "#label_3 { background: #FFFFFF; border-radius: 9px; font: 12px \"微软雅黑\"; color: #FD5931; }\n"
      "#label_ktfw0, #label_ktsc0, #label_gj0, #label_gj1 { font: 12px \"微软雅黑\"; color: #606366; }\n"
      "#label_ktfwname { font: 12px \"微软雅黑\"; color: #9950FF; }\n"
      "#label_gjnum { font: bold 13px \"PingFang SC\"; color: rgb(153, 80, 255); }\n"
      "QRadioButton { font: bold 12px \"微软雅黑\"; color: #222324; }\n"
      "QRadioButton::indicator { width: 12px; height: 12px; }\n"
      "QRadioButton::indicator:checked { image: url(:/radio_xz.png); }\n"
      "QRadioButton::indicator:unchecked { image: url(:/radio_wxz.png); }\n"
      "#pushButton_join { border: none; font: bold 16px \"微软雅黑\"; color: #FFFFFF; background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(174, 107, 255, 255), stop:1 rgba(248, 112, 194, 255)); }\n"
      "#pushButton_join:hover { background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(169, 72, 255, 255), stop:1 rgba(245, 82, 180, 255)); }\n"
      "#label_xufei { font: bold 16px \"微软雅黑\"; color: #FFFFFF; }\n"
      "#label_xufeitime { font: 10px \"微软雅黑\"; color: #FFFFFF; }\n";

} // namespace

// Plain pointers to widgets that belong to their Qt parents, so destroying the Form deletes none
// of them. The type is complete only in this source file.
struct VGuardsSuggest::Form
{
    QWidget* title = nullptr;
    QPushButton* faq = nullptr;
    QPushButton* close = nullptr;
    QLabel* logo = nullptr;
    QLabel* anchorName = nullptr;
    QLabel* anchorNum = nullptr;
    QScrollArea* scrollArea = nullptr;
    QLabel* multiplier = nullptr;
    QLabel* intimacy = nullptr;
    QLabel* serviceName = nullptr;
    // Entry i belongs to row i of kGuardDurations.
    std::array<QRadioButton*, 4> durations {};
    QLabel* price = nullptr;
    QPushButton* join = nullptr;
    QLabel* renew = nullptr;
    QLabel* renewTime = nullptr;
};

// The order matters: the form must exist before its signals are connected, and the prompts before
// resetInfo, which hides them.
VGuardsSuggest::VGuardsSuggest(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Form>())
    , m_groupSuffix(QStringLiteral("<font color=#9950FF> 的守护团</font>"))
    , m_guardId(QStringLiteral("1"))
{
    buildForm();
    // A window of its own, also when the room window is its parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Lets the rounded corners of the title bar show what lies behind the window instead of a
    // square background.
    setAttribute(Qt::WA_TranslucentBackground);
    // Both renewal labels lie on top of the join button. Without this they would take the clicks
    // meant for it, and renewing would work only beside the text.
    ui->renew->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->renewTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ui->faq, &QPushButton::clicked, this, &VGuardsSuggest::sltPushButtonFaq);
    connect(ui->close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->durations[0], &QRadioButton::toggled, this, &VGuardsSuggest::sltRadioButtonKtsc1);
    connect(ui->durations[1], &QRadioButton::toggled, this, &VGuardsSuggest::sltRadioButtonKtsc2);
    connect(ui->durations[2], &QRadioButton::toggled, this, &VGuardsSuggest::sltRadioButtonKtsc3);
    connect(ui->durations[3], &QRadioButton::toggled, this, &VGuardsSuggest::sltRadioButtonKtsc4);
    connect(ui->join, &QPushButton::clicked, this, &VGuardsSuggest::sltPushButtonJoin);
    // The signal's flag is ignored here, so each update of the guard data leads to a refresh.
    connect(VLiveSession::getInstance(), &VLiveSession::sigUpdateGuardsNum, this, [this] { refreshGuardData(); });
    buildPrompts();
    const QString scrollStyle = guardScrollbarStyle("blackScrollbar.qss");
    if (!scrollStyle.isEmpty())
        ui->scrollArea->horizontalScrollBar()->setStyleSheet(scrollStyle);
    // Drives the scroll bar itself rather than the picture. While the run lasts, its next step
    // overrides a position set by the wheel.
    m_privilegeRun = new QPropertyAnimation(ui->scrollArea->horizontalScrollBar(), "value", this);
    m_privilegeRun->setStartValue(0);
    m_privilegeRun->setEndValue(kPrivilegeEnd);
    m_privilegeRun->setDuration(kPrivilegeRunMs);
    resetInfo();
}

// Defined here because the unique_ptr needs the complete Form to delete it, and the header only
// declares that type.
VGuardsSuggest::~VGuardsSuggest() = default;

// Creates the widgets at fixed positions inside a few layouts. The texts for price, multiplier,
// intimacy and expiry are only first values: resetInfo replaces them before the constructor
// returns.
void VGuardsSuggest::buildForm()
{
    setObjectName(QStringLiteral("VGuardsSuggest"));
    setWindowTitle(QStringLiteral("守护团介绍"));
    resize(712, 443);
    setMinimumSize(450, 190);
    setStyleSheet(QLatin1String(kCardStyle));
    QWidget* bg = guardStyledPart(this, "widget_bg");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(bg);
    ui->title = guardStyledPart(bg, "widget_title");
    ui->title->setFixedHeight(kTitleStripHeight);
    QWidget* body = guardStyledPart(bg, "widget_body");
    auto* column = new QVBoxLayout(bg);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ui->title);
    column->addWidget(body);
    guardFormLabel(ui->title, "label_titlename", QRect(20, 13, 79, 22), QStringLiteral("守护团介绍"));
    ui->faq = guardFormChild<QPushButton>(ui->title, "pushButton_faq", QRect(589, 14, 71, 22));
    ui->faq->setText(QStringLiteral("守护团FAQ"));
    ui->close = guardFormChild<QPushButton>(ui->title, "pushButton_close", QRect(675, 13, 23, 23));
    ui->close->setIcon(QIcon(QStringLiteral(":/panel_close.png")));
    ui->close->setIconSize(QSize(23, 23));
    for (QPushButton* button : { ui->faq, ui->close }) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
    }

    QWidget* anchorArea = guardStyledPart(body, "widget_anchorarea");
    // The left column is fixed, so the info area gets the rest of the width: 712 - 202 = 510
    // pixels at the initial size.
    anchorArea->setFixedWidth(202);
    QWidget* infoArea = guardStyledPart(body, "widget_infoarea");
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(anchorArea);
    row->addWidget(infoArea);

    QWidget* anchor = guardStyledPart(anchorArea, "widget_anchor");
    anchor->setGeometry(25, 24, 165, 182);
    ui->logo = guardFormLabel(anchor, "label_anchorlogo", QRect(47, 28, 72, 72));
    ui->logo->setScaledContents(true);
    ui->anchorName = guardFormLabel(anchor, "label_anchorname", QRect(20, 112, 125, 22));
    ui->anchorName->setAlignment(Qt::AlignCenter);
    // A nickname is free text; as plain text, any markup in it is shown literally instead of being
    // rendered.
    ui->anchorName->setTextFormat(Qt::PlainText);
    ui->anchorNum = guardFormLabel(anchor, "label_anchornum", QRect(58, 137, 64, 17), QStringLiteral("成员：0"));

    QWidget* info = guardStyledPart(infoArea, "widget_info");
    info->setGeometry(12, 24, 475, 239);
    guardFormLabel(info, "label_infotext", QRect(155, 12, 144, 22), QStringLiteral("专属特权，专属守护"));
    ui->scrollArea = guardFormChild<QScrollArea>(info, "scrollArea", QRect(13, 31, 450, 206));
    ui->scrollArea->setFixedSize(450, 206);
    // The contents may grow with the view in height, but their fixed width of 1140 keeps them
    // wider than the view. That gives the horizontal bar the range that the privilege run and the
    // wheel need.
    ui->scrollArea->setWidgetResizable(true);
    ui->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 1140, 190);
    contents->setFixedWidth(1140);
    contents->setMinimumHeight(190);
    guardFormLabel(contents, "label", QRect(0, 0, 1140, 206))->setFixedWidth(1140);
    // This label and the intimacy label are children of the scrolled contents, so they travel with
    // the picture they are placed on.
    ui->multiplier = guardFormLabel(contents, "label_2", QRect(356, 40, 52, 23), QStringLiteral("x120%"));
    ui->multiplier->setAlignment(Qt::AlignCenter);
    ui->intimacy = guardFormLabel(contents, "label_3", QRect(313, 128, 86, 19), QStringLiteral("3000亲密度"));
    ui->intimacy->setAlignment(Qt::AlignCenter);
    ui->scrollArea->setWidget(contents);

    QWidget* join = guardStyledPart(infoArea, "widget_join");
    join->setGeometry(11, 269, 475, 112);
    guardFormLabel(join, "label_ktfw0", QRect(20, 20, 60, 17), QStringLiteral("开通服务："));
    ui->serviceName = guardFormLabel(join, "label_ktfwname", QRect(84, 20, 240, 17));
    // Rich text because the group suffix carries a font tag; for the same reason showAnchorName
    // has to escape the name it puts in front.
    ui->serviceName->setTextFormat(Qt::RichText);
    guardFormLabel(join, "label_ktsc0", QRect(20, 47, 60, 17), QStringLiteral("开通时长："));
    const std::array<QRect, 4> radioRects { { QRect(80, 47, 56, 16), QRect(140, 47, 56, 16), QRect(198, 47, 59, 16),
                                              QRect(260, 47, 59, 16) } };
    const std::array<QString, 4> radioTexts { { QStringLiteral(" 1个月"), QStringLiteral(" 6个月"),
                                                QStringLiteral("12个月"), QStringLiteral("一生") } };
    // The four buttons share one parent, and Qt makes sibling radio buttons exclusive, so checking
    // one unchecks the previous one. The names run from radioButton_ktsc1 to radioButton_ktsc4.
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "radioButton_ktsc" + QByteArray::number(i + 1);
        ui->durations[i] = guardFormChild<QRadioButton>(join, name.constData(), radioRects[i]);
        ui->durations[i]->setText(radioTexts[i]);
        ui->durations[i]->setCursor(Qt::PointingHandCursor);
    }
    // The toggled signals are not connected yet, so this runs no slot; the matching price and
    // texts come from resetInfo.
    ui->durations[0]->setChecked(true);
    guardFormLabel(join, "label_ktz", QRect(20, 76, 290, 16),
                   QStringLiteral("注：部分守护特权只有在守护主播的直播间才拥有。"));
    guardFormLabel(join, "label_gj0", QRect(324, 22, 36, 17), QStringLiteral("共计："));
    ui->price = guardFormLabel(join, "label_gjnum", QRect(363, 15, 66, 28), QStringLiteral("19800"));
    guardFormLabel(join, "label_gj1", QRect(431, 22, 24, 17), QStringLiteral("钻石"));
    ui->join = guardFormChild<QPushButton>(join, "pushButton_join", QRect(325, 48, 130, 40));
    ui->join->setText(QStringLiteral("立即加入"));
    ui->join->setCursor(Qt::PointingHandCursor);
    // Together with the date below it, this label stands in for the button's own text, which
    // showExpiry empties while an expiry is shown.
    ui->renew = guardFormLabel(join, "label_xufei", QRect(358, 50, 64, 22), QStringLiteral("立即续费"));
    ui->renew->setCursor(Qt::PointingHandCursor);
    ui->renewTime
        = guardFormLabel(join, "label_xufeitime", QRect(325, 70, 130, 16), QStringLiteral("到期时间：2020-12-12"));
    ui->renewTime->setAlignment(Qt::AlignCenter);
    ui->renewTime->setCursor(Qt::PointingHandCursor);
}

// The prompts are children laid over the whole card from its top left corner, hidden until a
// purchase step shows one. They take the size that buildForm has just set, so this has to run
// after it.
void VGuardsSuggest::buildPrompts()
{
    m_prompt = new VGuardPrompt(this);
    m_promptSuccess = new VGuardPromptSuccess(this);
    m_promptRenew = new VGuardPromptRenew(this);
    m_promptFail = new VGuardPromptFail(this);
    // The element type is spelled out because the four pointers have different classes and the
    // list cannot deduce a common one.
    for (QWidget* prompt : std::initializer_list<QWidget*> { m_prompt, m_promptSuccess, m_promptRenew, m_promptFail }) {
        prompt->move(0, 0);
        prompt->resize(size());
        prompt->hide();
    }
    connect(m_prompt, &VGuardPrompt::sigGuardBuySuccess, this, &VGuardsSuggest::sltGuardBuySuccess);
    connect(m_prompt, &VGuardPrompt::sigGuardBuyFail, this, &VGuardsSuggest::sltGuardBuyFail);
    connect(m_promptSuccess, &VGuardPromptDone::sigCloseGuardsSuggest, this, &VGuardsSuggest::sltCloseGuardsSuggest);
    connect(m_promptRenew, &VGuardPromptDone::sigCloseGuardsSuggest, this, &VGuardsSuggest::sltCloseGuardsSuggest);
    connect(m_promptFail, &VGuardPromptFail::sigPromptChongzhi, this, &VGuardsSuggest::sltPromptChongzhi);
}

// Returns the card to its state without an anchor. It runs at construction, before a new anchor is
// filled in and on closing, so nothing of the previous anchor stays visible.
void VGuardsSuggest::resetInfo()
{
    ui->logo->setPixmap(QPixmap());
    ui->anchorName->setText(QString());
    ui->anchorNum->setText(QStringLiteral("成员：0"));
    ui->serviceName->setText(m_groupSuffix);
    // toggled fires only on a change, so this alone does nothing when the first button is already
    // checked.
    ui->durations[0]->setChecked(true);
    // The month's price and texts even when it was selected already: the
    // form's own texts are not the table's.
    chooseDuration(0);
    // An empty id marks a card without an anchor: refreshGuardData then ignores updates, and
    // setOpenInfo no longer takes the same anchor for one already shown.
    m_anchorId.clear();
    m_anchorName.clear();
    m_expireTime = 0;
    ui->join->setText(QStringLiteral("立即加入"));
    ui->renew->hide();
    ui->renewTime->setText(QString());
    ui->renewTime->hide();
    for (QWidget* prompt : std::initializer_list<QWidget*> { m_prompt, m_promptSuccess, m_promptRenew, m_promptFail })
        prompt->hide();
}

// Returns true when an anchor is shown afterwards, whether it was just filled in or was there
// before. An early return leaves the chosen duration, the prompts and the running animation alone.
bool VGuardsSuggest::setOpenInfo()
{
    bool isSelf = false;
    const QString id = VLiveSession::room().currentAnchorId(&isSelf);
    const QString before = m_anchorId;
    // Captures by reference and is called only within this function. It logs the new id, whether
    // the anchor is the user, and the id shown before.
    const auto logged = [&](const char* text) { qInfo() << text << id << int(isSelf) << before; };
    if (id.isEmpty()) {
        logged("VGuardsSuggest::setOpenInfo anchor empty when entering room");
        return false;
    }
    if (id == m_anchorId) {
        logged("VGuardsSuggest::setOpenInfo anchor exist");
        return true;
    }
    logged("VGuardsSuggest::setOpenInfo begin");
    // Must come before the id is stored, because the reset clears the id, the name and the expiry.
    resetInfo();
    m_anchorId = id;
    // A user who is not known yet leaves the name empty; the id is shown then, and
    // refreshGuardData can supply the name later.
    if (const QSharedPointer<vUserInfo> anchor = vUserInfoManager::getInstance()->getUserInfo(id))
        m_anchorName = anchor->getNickName();
    showAnchorName();
    // Runs again for each new anchor. The unique connection keeps the signal from being connected
    // twice and the logo from being set repeatedly for one picture.
    connect(this, &VGuardsSuggest::sigLogoPixmap, ui->logo, &QLabel::setPixmap, Qt::UniqueConnection);
    loadAvatar();
    const FansGroupData data = VLiveSession::room().guardData();
    // The session's guard data can belong to a different anchor than the current one. The member
    // count is then not shown and stays at the reset value of 0.
    if (data.liveUserId == m_anchorId) {
        if (data.fansGroupCount >= 0)
            ui->anchorNum->setText(QStringLiteral("成员：%1").arg(data.fansGroupCount));
        else
            qInfo() << "VGuardsSuggest::setOpenInfo FansNum less than zero" << data.fansGroupCount << m_anchorId;
    } else {
        qInfo() << "VGuardsSuggest::setOpenInfo anchor not same" << data.liveUserId << m_anchorId;
    }
    m_expireTime = data.myOvertime;
    showExpiry();
    // Starting an animation that is already running does nothing, so it is stopped first to begin
    // again at the left edge for the new anchor.
    m_privilegeRun->stop();
    m_privilegeRun->start();
    return true;
}

// The name alone, elided, and in full before the group's suffix; the anchor
// id stands in for a missing name.
void VGuardsSuggest::showAnchorName()
{
    const QString name = m_anchorName.isEmpty() ? m_anchorId : m_anchorName;
    // Only a nickname is elided; the id is shown as it is.
    const QString shown = m_anchorName.isEmpty()
        ? name
        : ui->anchorName->fontMetrics().elidedText(name, Qt::ElideRight, kNameWidth, Qt::TextShowMnemonic);
    ui->anchorName->setText(shown);
    // The label renders rich text, so the name is escaped: "<b>" becomes "&lt;b&gt;" and appears
    // as typed. The suffix stays unescaped because its font tag has to work.
    ui->serviceName->setText(name.toHtmlEscaped() + m_groupSuffix);
}

// Requests the picture and returns at once; the logo stays empty until the reply arrives. A failed
// request changes nothing.
void VGuardsSuggest::loadAvatar()
{
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(m_anchorId, E_LoadImage_Avatar, true)
        .then(this,
              [this] {
                  // The path is looked up with the anchor id held when the reply arrives, not the
                  // one held when the request was made.
                  const QPixmap picture(
                      vUserImageInfoManager::getInstance()->getImagePath(m_anchorId, E_LoadImage_Avatar));
                  // A file that is missing or cannot be decoded gives a null pixmap; the logo then
                  // keeps what it shows.
                  if (picture.isNull())
                      return;
                  emit sigLogoPixmap(
                      generatePixmap(picture, QRect(0, 0, kLogoSide, kLogoSide), kLogoSide, false, 0, Qt::white));
              })
        .fail([] {});
}

// Updates the card in place without resetting it, so the chosen duration and an open prompt
// survive. A card without an anchor, or data for another anchor, is left untouched.
void VGuardsSuggest::refreshGuardData()
{
    const FansGroupData data = VLiveSession::room().guardData();
    if (m_anchorId.isEmpty() || data.liveUserId != m_anchorId)
        return;
    // A negative count is only logged, and the last number shown stays.
    if (data.fansGroupCount >= 0)
        ui->anchorNum->setText(QStringLiteral("成员：%1").arg(data.fansGroupCount));
    else
        qInfo() << "VGuardsSuggest sigUpdateGuardsNum FansNum less than zero" << data.fansGroupCount;
    // Picks up a nickname that arrived or changed after the card was filled. An empty one never
    // replaces a name already shown.
    if (const QSharedPointer<vUserInfo> anchor = vUserInfoManager::getInstance()->getUserInfo(m_anchorId)) {
        const QString name = anchor->getNickName();
        if (!name.isEmpty() && name != m_anchorName) {
            m_anchorName = name;
            showAnchorName();
        }
    }
    m_expireTime = data.myOvertime;
    showExpiry();
}

// Any expiry above 0 shows its date and renews, whether it is past or not.
void VGuardsSuggest::showExpiry()
{
    // The expiry is in milliseconds and is shown in local time without leading zeros:
    // 1614902400000 gives "2021-3-5" where local time is UTC.
    const QString date = m_expireTime > 0
        ? QDateTime::fromMSecsSinceEpoch(m_expireTime).toString(QStringLiteral("yyyy-M-d"))
        : QString();
    const bool dated = !date.isEmpty();
    // The button's text is emptied while the two labels over it are visible, otherwise the texts
    // would overlap.
    ui->join->setText(dated ? QString() : QStringLiteral("立即加入"));
    ui->renew->setVisible(dated);
    ui->renewTime->setText(dated ? QStringLiteral("到期时间：") + date : QString());
    ui->renewTime->setVisible(dated);
}

// Translates the index into a row: index 0 finds row 1 and checks the six-month button, whose
// toggled signal then runs chooseDuration(1). A button that is already checked emits nothing, and
// an index outside the table matches no row.
void VGuardsSuggest::selectDuration(int index)
{
    for (size_t row = 0; row < kGuardDurations.size(); ++row) {
        if (kGuardDurations[row].index == index)
            ui->durations[row]->setChecked(true);
    }
}

// The reverse of selectDuration, read from the buttons themselves; -1 when none is checked.
int VGuardsSuggest::selectedDuration() const
{
    for (size_t row = 0; row < kGuardDurations.size(); ++row) {
        if (ui->durations[row]->isChecked())
            return kGuardDurations[row].index;
    }
    return -1;
}

// Takes a table row from 0 to 3, not an index of selectDuration. Row 1, for example, sets id "2",
// 180 days, "x150%" and 4500 intimacy, with the price that the configuration holds for id "2".
// Texts and stored values are set together so that the prompt receives what the card shows.
void VGuardsSuggest::chooseDuration(int row)
{
    const GuardDuration& duration = kGuardDurations[size_t(row)];
    const QString id = QLatin1String(duration.id);
    ui->price->setText(VFansConfigMgr::getInstance()->getInfoById(id).price);
    m_guardDays = duration.days;
    m_guardId = id;
    ui->multiplier->setText(QLatin1String(duration.multiplier));
    ui->intimacy->setText(QString::fromUtf8(duration.intimacy));
}

// The card opens no help itself; it only passes the request on to whoever is connected.
void VGuardsSuggest::sltPushButtonFaq()
{
    emit sigGuardsHelp();
}

// A change of selection fires toggled on two buttons, the one losing the check and the one gaining
// it. This slot and the three below act only on the gain, so chooseDuration runs once.
void VGuardsSuggest::sltRadioButtonKtsc1(bool checked)
{
    if (checked)
        chooseDuration(0);
}

void VGuardsSuggest::sltRadioButtonKtsc2(bool checked)
{
    if (checked)
        chooseDuration(1);
}

void VGuardsSuggest::sltRadioButtonKtsc3(bool checked)
{
    if (checked)
        chooseDuration(2);
}

void VGuardsSuggest::sltRadioButtonKtsc4(bool checked)
{
    if (checked)
        chooseDuration(3);
}

// Hands the current choice to the purchase prompt and lays it over the card. No purchase is made
// here; its result comes back through sltGuardBuySuccess or sltGuardBuyFail.
void VGuardsSuggest::sltPushButtonJoin()
{
    if (!m_prompt)
        return;
    // The last argument marks a renewal by the same test as showExpiry, an expiry above 0, so
    // prompt and button agree. The id replaces a missing name here too.
    m_prompt->setGuardInfo(m_anchorId, m_anchorName.isEmpty() ? m_anchorId : m_anchorName, m_guardDays, m_guardId,
                           m_expireTime > 0);
    m_prompt->show();
    m_prompt->raise();
}

// Leaves just one of the four prompts visible: the renewal result or the first-purchase result,
// depending on bRenew.
void VGuardsSuggest::sltGuardBuySuccess(bool bRenew)
{
    m_prompt->hide();
    m_promptFail->hide();
    // The cast gives both branches the common type QWidget*, since the two prompt classes do not
    // convert to each other.
    QWidget* shown = bRenew ? static_cast<QWidget*>(m_promptRenew) : m_promptSuccess;
    QWidget* other = bRenew ? static_cast<QWidget*>(m_promptSuccess) : m_promptRenew;
    other->hide();
    shown->show();
    shown->raise();
}

void VGuardsSuggest::sltGuardBuyFail()
{
    m_prompt->hide();
    m_promptSuccess->hide();
    m_promptRenew->hide();
    m_promptFail->show();
    m_promptFail->raise();
}

// Goes through close() rather than hide() so that closeEvent resets the card.
void VGuardsSuggest::sltCloseGuardsSuggest()
{
    close();
}

// Only opens the recharge page; the card and its failure prompt stay as they are.
void VGuardsSuggest::sltPromptChongzhi()
{
    qInfo() << "VGuardsSuggest::sltPromptChongzhi";
    VLiveSession::money().openRechargeOnLowBalance();
}

// The position is relative to the card, and the strip starts at its top edge, so y alone decides.
// The strip is tested only here; later moves go to the drag helper wherever the pointer is.
void VGuardsSuggest::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() <= kTitleStripHeight)
        drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VGuardsSuggest::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QWidget::mouseReleaseEvent(event);
}

void VGuardsSuggest::mouseMoveEvent(QMouseEvent* event)
{
    drag.moveWithLeftHeld(this, event);
    QWidget::mouseMoveEvent(event);
}

// Turns the vertical wheel into sideways scrolling: turning it down moves the picture on to the
// right. Each event moves one single step, however large its delta is.
void VGuardsSuggest::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = ui->scrollArea->horizontalScrollBar();
    bar->triggerAction(event->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                   : QAbstractSlider::SliderSingleStepSub);
}

// Over its siblings when the owner keeps it as a child.
void VGuardsSuggest::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    raise();
}

// Because the reset clears the anchor id, opening the card again for the same anchor fills it with
// fresh data instead of returning early.
void VGuardsSuggest::closeEvent(QCloseEvent* event)
{
    resetInfo();
    hide();
    event->accept();
}
