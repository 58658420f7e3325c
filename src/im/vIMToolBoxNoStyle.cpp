/*
 * Lays out a fixed 262 by 210 placeholder, a picture with a line of text below it, whose two parts
 * can be exchanged after construction.
 */
#include "vIMToolBoxNoStyle.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kNoStyleSheet
    = "#label_image\n{\n\tborder-image: url(:/messageIcon/ic_qst_06.png);\n}\n\n#label_txt\n{\t\n\t"
      "font-size: 12px;\n\tfont-family: 微软雅黑;\n\tcolor: rgba(255,255,255, 0.5);\n}";
} // namespace

vIMToolBoxNoStyle::vIMToolBoxNoStyle(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IMToolBoxNoStyle"));
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QString::fromUtf8(kNoStyleSheet));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setFixedSize(200, 210);
    // Expanding spacers on all four sides centre the block in the middle cell. With 262 px of
    // width and a 200 px block, 31 px remain left and right; the heights are equal, so the upper
    // and lower spacers shrink to nothing.
    grid->addItem(new QSpacerItem(20, 97, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(main, 1, 1);
    grid->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 96, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    m_image = new QLabel(main);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setGeometry(20, 38, 160, 117);
    m_image->setFixedSize(160, 117);
    m_text = new QLabel(QStringLiteral("你都不主动，怎么会有故事"), main);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(20, 158, 160, 50);
    m_text->setFixedWidth(160);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFixedSize(262, 210);
}

vIMToolBoxNoStyle::~vIMToolBoxNoStyle() = default;

void vIMToolBoxNoStyle::setImage(const QString& path)
{
    // The format leaves the parenthesis open for the caller to close:
    // "/messageIcon/ic_qst_06.png)" becomes "border-image: url(:/messageIcon/ic_qst_06.png);". The
    // label's own sheet then overrides the default picture from the constructor.
    m_image->setStyleSheet(QStringLiteral("border-image: url(:%1;").arg(path));
}

void vIMToolBoxNoStyle::setText(const QString& text)
{
    m_text->setText(text);
}
