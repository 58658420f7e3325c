/*
 * Turns the result list of a message into user entries and draws each entry as a row of fixed
 * size. Both popups take the same path: appendAnnualResultUsers collects the entries, then addRows
 * creates a row for each one and fills it through setData. A cloaked user is shown with a stock
 * picture and name in place of their own. The user's picture and the ticket are loaded separately,
 * so a row can be on screen before they arrive.
 */
#include "vAnnualBoxResultUser.h"

#include "GIFLabel.h"
#include "vActivityFormLabel.h"
#include "vAnnualBoxShared.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"

#include <QFont>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kWinnerLogoRadius = 33;
const char* const kCloakLogo = ":/Activity/Activity/annual_logo.png";

} // namespace

AnnualResultUser AnnualResultUser::fromMessage(const VProtoBufMessage& element)
{
    AnnualResultUser user;
    user.userId = element.stringValue(QStringLiteral("userId"));
    user.nickname = element.stringValue(QStringLiteral("nickname"));
    user.headUrl = element.stringValue(QStringLiteral("headUrl"));
    user.type = int(element.intValue(QStringLiteral("type")));
    user.num = int(element.intValue(QStringLiteral("num")));
    // This flag decides in setData whether the nickname and headUrl read above are used at all.
    user.isWarriorCloak = element.boolValue(QStringLiteral("isWarriorCloak"), true);
    return user;
}

// Adds to the end of the list in message order, which matters because the rank is taken from the
// position. Null elements are skipped without leaving a gap: A, null, B gives A rank 1 and B rank
// 2.
void appendAnnualResultUsers(VProtoBufMessage& msg, AnnualResultUsers& users)
{
    for (const VProtoMsgPtr& element : msg.getMutableRepeatedPtrField(QStringLiteral("resultList"))) {
        if (element)
            users << std::make_shared<AnnualResultUser>(AnnualResultUser::fromMessage(*element));
    }
}

void vAnnualBoxResultUser::addRows(const AnnualResultUsers& users, QWidget* parent, QVBoxLayout* layout)
{
    for (int i = 0; i < users.size(); ++i) {
        // Ranks shown to the user start at 1, hence i + 1.
        auto* row = new vAnnualBoxResultUser(i + 1, parent);
        row->setData(*users.at(i));
        // The parent passed in is only the first one: addWidget moves the row to the widget the
        // layout belongs to, which then owns and deletes it.
        layout->addWidget(row);
    }
}

vAnnualBoxResultUser::vAnnualBoxResultUser(int rank, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBoxResultUser"));
    // The children are placed by hand inside this 267 by 46 px row, with no layout. The columns
    // start at x 9, 29, 74, 172 and 224, and each ends before the next begins, so widening one
    // means moving those to its right.
    setFixedSize(267, 46);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    label_order = activityFormLabel(this, "label_order", QRect(9, 0, 20, 46),
                                    QStringLiteral("font-size: 12px;\nfont-family: 微软雅黑;\ncolor: #9F514D;"));
    label_order->setText(QString::number(rank));
    label_logo = new GIFLabel(this);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setGeometry(29, 7, 33, 33);
    label_name = activityFormLabel(this, "label_name", QRect(74, 0, 95, 46),
                                   QStringLiteral("font-size: 12px;\ncolor: #464444;"));
    // Nicknames are chosen by users; as plain text, a name such as "<b>x</b>" shows its characters
    // instead of being rendered as markup.
    label_name->setTextFormat(Qt::PlainText);
    label_name->setText(QStringLiteral("名称"));
    label_num = activityFormLabel(this, "label_num", QRect(172, 0, 35, 46),
                                  QStringLiteral("QLabel\n{\n\tfont-family: 微软雅黑;\n\tfont-size:14px;\n\tcolor: "
                                                 "#FF0000;\n\tpadding-top:-2px;\n}"));
    QFont numFont(QStringLiteral("微软雅黑"));
    numFont.setBold(true);
    label_num->setFont(numFont);
    label_num->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Like the name above, this is a placeholder that setData replaces.
    label_num->setText(QStringLiteral("x0"));
    label_image = activityFormLabel(this, "label_image", QRect(224, 6, 34, 34), QString());
    label_image->setScaledContents(true);
}

vAnnualBoxResultUser::~vAnnualBoxResultUser() = default;

QString vAnnualBoxResultUser::orderText() const
{
    return label_order->text();
}

QString vAnnualBoxResultUser::nameText() const
{
    return label_name->text();
}

QString vAnnualBoxResultUser::numText() const
{
    return label_num->text();
}

void vAnnualBoxResultUser::showLogo(const QString& path)
{
    m_logoPath = path;
    label_logo->setImagePath(path);
    label_logo->setRadius(kWinnerLogoRadius);
}

// Elided with the label's own 12 px font, which its style gives only once polished.
void vAnnualBoxResultUser::showName(const QString& name)
{
    label_name->ensurePolished();
    // A name wider than the 95 px label ends in an ellipsis. The label keeps only the shortened
    // text, so nameText() returns that and not the full nickname.
    label_name->setText(label_name->fontMetrics().elidedText(name, Qt::ElideRight, label_name->width()));
}

void vAnnualBoxResultUser::setData(const AnnualResultUser& user)
{
    // For a cloaked user neither the nickname nor the headUrl is used, and no picture is
    // requested. The count and ticket below are still shown as for the others.
    if (user.isWarriorCloak) {
        showLogo(QLatin1String(kCloakLogo));
        showName(QStringLiteral("身披勇士斗篷的用户"));
    } else {
        vUserImageInfoManager::getInstance()
            ->requestTempImage(user.headUrl)
            .then(this,
                  [this](const QString& path) {
                      // An empty path leaves the logo as it is, and so does a failed request,
                      // whose handler does nothing.
                      if (!path.isEmpty())
                          showLogo(path);
                  })
            .fail([] {});
        // The name is set at once and does not wait for the picture.
        showName(user.nickname);
    }
    label_num->setText(QStringLiteral("X%1").arg(user.num));
    // The path member is handed over by address so that it can be filled when the ticket picture
    // has arrived.
    annualShowTicket(label_image, user.type, &m_ticketPath);
}
