/*
 * Draws one option of a finished vote as a bar with text, crown and count laid over it. setData is
 * the entry: it has setRankStyle fill the bar and the count, then cuts the option text to the room
 * they leave. m_reservedWidth carries that room from one to the other, so the order of the two
 * steps matters.
 */
#include "vVoteData.h"

#include "kxUtility.h"
#include "vVoteLook.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>

namespace {
constexpr int kCrownWidth = 28;
constexpr int kTextMargin = 65;
} // namespace

vVoteData::vVoteData(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteDataItem"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(281, 40);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(0, 0, 281, 40);
    progressBar->setFixedSize(281, 40);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(
        QStringLiteral("#progressBar{border: none;}#progressBar::chunk{background-color:#FFCBC1;}"));
    // Created after the bar and equally large, so its frame image and the labels are painted over
    // the coloured chunk.
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_childmain"));
    main->setAttribute(Qt::WA_StyledBackground);
    main->setGeometry(0, 0, 281, 40);
    main->setFixedSize(281, 40);
    main->setStyleSheet(QStringLiteral("#widget_childmain{border-image: url(:/vote/vote/bgprogress.png);}"));
    auto* row = new QHBoxLayout(main);
    row->setSpacing(3);
    row->setContentsMargins(16, 0, 16, 0);
    const QString ink = QStringLiteral("#000000");
    label_nickName = vVoteLook::label(main, "label_nickName", QRect(), 14, ink);
    label_nickName->setMinimumSize(120, 20);
    label_nickName->setFixedHeight(20);
    vVoteLook::plainText(label_nickName);
    row->addWidget(label_nickName);
    // Takes up the spare width and so pushes the crown and the count to the right edge; the hidden
    // crown occupies no space in the layout.
    row->addItem(new QSpacerItem(18, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_image = new QLabel(main);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setFixedSize(28, 28);
    label_image->setStyleSheet(QStringLiteral("#label_image{border-image: url(:/vote/vote/champions.png);}"));
    label_image->hide();
    row->addWidget(label_image);
    label_data = vVoteLook::label(main, "label_data", QRect(), 14, ink);
    label_data->setFixedHeight(20);
    label_data->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label_data);
}

void vVoteData::setData(const VoteOptionData& option, qint64 totalTicket)
{
    // Has to run before the text is cut, as it adds the widths of the crown and the count to
    // m_reservedWidth. In a new first-place row with a count 30 pixels wide, 58 are reserved and
    // the text gets 281 - 65 - 58 = 158.
    setRankStyle(totalTicket, option.optionTicket, option.rank);
    const QFontMetrics metrics(label_nickName->font());
    label_nickName->setText(metrics.elidedText(option.content, Qt::ElideRight, width() - kTextMargin - m_reservedWidth,
                                               Qt::TextShowMnemonic));
}

void vVoteData::setRankStyle(qint64 totalTicket, qint64 optionTicket, int rank)
{
    if (rank == 1) {
        // A first place without tickets gets no crown, as in a vote nobody took part in.
        label_image->setVisible(optionTicket > 0);
        m_reservedWidth += kCrownWidth;
    }
    progressBar->setStyleSheet(vVoteLook::barStyle(QStringLiteral("progressBar"), rank));
    // Without any tickets there is no share to work out, and the bar keeps the 0 from the
    // constructor.
    if (totalTicket > 0)
        progressBar->setValue(vVoteLook::sharePercent(optionTicket, totalTicket));
    const QString count = kxUtility::createNumber(optionTicket);
    label_data->setText(count);
    m_reservedWidth += QFontMetrics(vVoteLook::font(14)).horizontalAdvance(count);
}
