/*
 * Turns a JSON text into a congratulation card that fits its line. The constructor builds the form
 * first, because initData fills the label and connects the button created there. initData hands
 * coloured pieces to adjustContent, which measures the plain text and from it sizes the label,
 * places the button and gives the card the label's size. A click sends out the group id and the
 * levels taken from the JSON.
 */
#include "VBrotherBlessItem.h"

#include "vBroGroupForms.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const char kBlessWhite[] = "<font style = 'color:white ; font-size:12px; font-weight:bold'>%1 </font>";
const char kBlessName[] = "<font style = 'color: #FCEB8C;font-size:12px; font-weight:bold'>%1</font>";
const char kBlessLevel[] = "<font style = 'color:#FCEB8C; font-size:12px; font-weight:bold'>%1</font>";
const char kBlessTo[] = "<font style = 'color: white;font-size:12px; font-weight:bold'>%1</font>";
constexpr int kBlessWidth = 276;

} // namespace

VBrotherBlessItem::VBrotherBlessItem(const QString& jsonText, QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    initData(jsonText);
}

void VBrotherBlessItem::buildForm()
{
    setObjectName(QStringLiteral("VBrotherBlessItem"));
    setWindowTitle(QStringLiteral("VBrotherBlessItem"));
    resize(kBlessWidth, 272);
    setMinimumSize(kBlessWidth, 0);
    setMaximumSize(kBlessWidth, QWIDGETSIZE_MAX);
    // The slices 20 35 20 20 match the transparent borders, so the frame's corners keep their size
    // while the middle stretches with the label.
    label_welcome = vBroGroupForms::label(
        this, "label_welcome", QRect(0, 0, kBlessWidth, 91),
        QStringLiteral("border-image: url(:/BroGroup/BroGroup/brogroup_up_frame.png) 20 35 20 20;"
                       "border-top: 20px transparent; border-bottom: 20px transparent;"
                       "border-right: 35px transparent; border-left: 20px transparent;"),
        QString(), Qt::AlignLeft | Qt::AlignTop);
    label_welcome->setMinimumSize(kBlessWidth, 0);
    label_welcome->setMaximumSize(kBlessWidth, QWIDGETSIZE_MAX);
    label_welcome->setTextFormat(Qt::RichText);
    label_welcome->setWordWrap(true);
    pushButton = new QPushButton(QStringLiteral("点击查看高光时刻"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(60, 40, 108, 21);
    pushButton->setStyleSheet(QStringLiteral(
        "QPushButton#pushButton{background-color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFCE1, "
        "stop:1 #FEDA4C); border-radius: 10px; font-size: 11px; font-family: \"微软雅黑\";"
        "background-image: url(:/BroGroup/BroGroup/right_arrow.png); background-repeat: no-repeat;"
        "background-position: right center; padding-right: 5px; border: none;}"));
}

void VBrotherBlessItem::initData(const QString& jsonText)
{
    // Text that is not a JSON object gives an empty one: the levels read as 0 and the names as
    // empty, and the card is still built.
    const QJsonObject json = QJsonDocument::fromJson(jsonText.toUtf8()).object();
    m_level = json.value(QStringLiteral("level")).toInt();
    m_beforeLevel = json.value(QStringLiteral("beforeLevel")).toInt();
    m_groupId = json.value(QStringLiteral("groupId")).toString();
    const QString groupName = json.value(QStringLiteral("groupName")).toString();
    const QString levelText = QStringLiteral("LV%1");
    adjustContent({ { QStringLiteral("兄弟管家：恭喜"), QLatin1String(kBlessWhite) },
                    { groupName, QString::fromUtf8(kBlessName) },
                    { QStringLiteral("从兄弟"), QLatin1String(kBlessWhite) },
                    { levelText.arg(m_beforeLevel), QString::fromUtf8(kBlessLevel) },
                    { QStringLiteral("升级到"), QString::fromUtf8(kBlessTo) },
                    { levelText.arg(m_level), QString::fromUtf8(kBlessLevel) } });
    const QPointer<VBrotherBlessItem> guard(this);
    connect(pushButton, &QPushButton::clicked, this, [guard] {
        if (guard)
            emit guard->sigBroGroupUp(guard->m_groupId, guard->m_beforeLevel, guard->m_level);
    });
}

void VBrotherBlessItem::adjustContent(const QVector<vBroGroupForms::LinePiece>& pieces)
{
    QString plain;
    const QString rich = vBroGroupForms::richLine(pieces, &plain);
    const QFontMetrics metrics(label_welcome->font());
    // One pixel per character is added to the measured width: 20 characters 240 wide need 20 + 240
    // + 108 + 25 = 393, against 276 - 50 = 226 available.
    const int needed = plain.size() + metrics.boundingRect(plain).width() + pushButton->width() + 25;
    const int available = width() - 50;
    if (needed > available) {
        // The quotient is a whole number: 393 / 226 counts as 1 and gives a height of 90, 500 /
        // 226 as 2 and gives 110.
        label_welcome->setFixedSize(width(), needed / available * 20 + 70);
        pushButton->move(label_welcome->width() - pushButton->width() - 25, pushButton->y());
    } else {
        // A need of 200 gives a label 250 wide and the button at 200 + 25 - 108 = 117, so it ends
        // 25 before the right edge, as in the other branch.
        label_welcome->setFixedSize(needed + 50, 70);
        pushButton->move(needed + 25 - pushButton->width(), pushButton->y());
    }
    // Needs the final height: in a label 70 high the button sits at 70 - 18 - 21 = 31.
    pushButton->move(pushButton->x(), label_welcome->height() - 18 - pushButton->height());
    label_welcome->setText(rich);
    setFixedSize(label_welcome->size());
}
