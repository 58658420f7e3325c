/*
 * Builds a 36 px header row and restyles it at run time through style sheets on its parts. The
 * constructor sets the plain look for the whole row; setSelected and setRedPoint then override
 * single labels, whose own sheets win over the parent's. setType turns the row into a typed one
 * for good, which changes both its background and the signal that mousePressEvent emits.
 */
#include "vIMToolBoxChild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
const char* const kToolBoxChildStyle
    = "#widget_main:hover\n{\n\tbackground-color: #383E4D;\n}\n\n#label_txt\n{\n\tfont-family: 微软雅黑;\n\t"
      "font-size:14px;\n\tcolor:rgba(255, 255, 255, 1);\n}\n\n#label_redPoint\n{\n\t"
      "background-color: rgba(255, 52, 52, 0);\n\tborder-radius: 3px;\n}\n\n#label_image\n{\n\t"
      "border-image: url(:/Chat/FriendChat/ic_wdk.png);\n}";
} // namespace

vIMToolBoxChild::vIMToolBoxChild(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IMToolBoxChild"));
    setWindowTitle(QStringLiteral("Form"));
    resize(260, 36);
    setStyleSheet(QString::fromUtf8(kToolBoxChildStyle));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setFixedHeight(36);
    m_main->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(m_main, 0, 0);
    auto* row = new QHBoxLayout(m_main);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(20, 6, 20, 6);
    m_image = new QLabel(m_main);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setFixedSize(18, 18);
    m_title = new QLabel(QStringLiteral("好友"), m_main);
    m_title->setObjectName(QStringLiteral("label_txt"));
    m_title->setFixedHeight(18);
    m_title->setTextFormat(Qt::PlainText);
    m_redPoint = new QLabel(m_main);
    m_redPoint->setObjectName(QStringLiteral("label_redPoint"));
    m_redPoint->setFixedSize(6, 6);
    row->addWidget(m_image);
    row->addWidget(m_title);
    row->addWidget(m_redPoint, 0, Qt::AlignTop);
    // The expanding spacer takes up the spare width, which keeps image, title and red point
    // together at the left.
    row->addSpacerItem(new QSpacerItem(212, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setCursor(Qt::PointingHandCursor);
}

vIMToolBoxChild::~vIMToolBoxChild() = default;

void vIMToolBoxChild::setType(int index)
{
    // The check comes before the cast: index 2 gives group 3, while 7 leaves m_type as it was. The
    // row counts as typed in both cases.
    if (index >= 0 && index <= 3)
        m_type = E_ChatGroupType(index + 1);
    m_typed = true;
    m_title->setText(chatGroupTitle(m_type));
    setSelected(true);
    // This replaces the constructor's sheet with all its rules, so the hover colour has to be
    // given again on m_main below; the label colours already come from setSelected.
    setStyleSheet(QStringLiteral("#IMToolBoxChild{background-color: rgba(46, 54, 68, 1);}"));
    // A QWidget subclass without its own paintEvent draws a style sheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_main->setStyleSheet(QStringLiteral(
        "#widget_main{background-color: rgba(46, 54, 68, 1);}#widget_main:hover{background-color: #383E4D;}"));
}

void vIMToolBoxChild::setSelected(bool on)
{
    m_image->setStyleSheet(on ? QStringLiteral("border-image: url(:/Chat/FriendChat/ic_dk.png);")
                              : QStringLiteral("border-image: url(:/Chat/FriendChat/ic_wdk.png);"));
    m_title->setStyleSheet(on ? QStringLiteral("font-size:14px;color:rgba(14, 242, 209, 1);")
                              : QStringLiteral("font-size:14px;color:rgba(255, 255, 255, 1);"));
}

void vIMToolBoxChild::setRedPoint(bool on)
{
    // Only the alpha changes, so the label keeps its 6 by 6 px place in the layout and the row
    // does not shift. The 3 px radius makes it a circle.
    m_redPoint->setStyleSheet(on ? QStringLiteral("background-color: rgba(255, 52, 52, 1);border-radius: 3px;")
                                 : QStringLiteral("background-color: rgba(255, 52, 52, 0);border-radius: 3px;"));
}

void vIMToolBoxChild::setTitle(const QString& text)
{
    m_title->setText(text);
}

void vIMToolBoxChild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_typed)
        emit sigMouseClickeds(m_type);
    else
        emit sigMouseClicked();
}
