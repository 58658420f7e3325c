/*
 * Shows a love-season bag on one of two pages of the same form. contentsArrived brings up the
 * normal page and progressArrived the collection page, each with the bar skin that belongs to it.
 * Both end in show(), so the popup appears when a reply is in.
 */
#include "vLoveSeasonLuckyBagWidget.h"
#include "ui_vLoveSeasonLuckyBagWidget.h"

namespace {
const char kLoveSeasonNormalSkin[] = "#widget{border-image: url(:/gift/gift/loveSeason_normal.png);}";
const char kLoveSeasonProgressSkin[] = "#widget{border-image: url(:/gift/gift/loveSeason_pro.png);}";
} // namespace

vLoveSeasonLuckyBagWidget::vLoveSeasonLuckyBagWidget(QWidget* parent)
    : vCollectionLuckyBagBase(parent)
    , ui(new Ui::vLoveSeasonLuckyBagWidget)
{
    ui->setupUi(this);
    bindForm(twoPageForm(ui.data()));
    initLuckyIds();
}

vLoveSeasonLuckyBagWidget::~vLoveSeasonLuckyBagWidget() = default;

void vLoveSeasonLuckyBagWidget::initLuckyIds()
{
    m_servedLuckyIds.clear();
    // The number is padded to two digits: 1 gives "A173G01" and 8 gives "A173G08".
    for (int n = 1; n <= 8; ++n)
        m_servedLuckyIds << QStringLiteral("A173G%1").arg(n, 2, 10, QLatin1Char('0'));
    m_progressLuckyIds = QStringList { QStringLiteral("A173G04"), QStringLiteral("A173G08") };
}

bool vLoveSeasonLuckyBagWidget::servesProgress(const QString& luckyId) const
{
    // Both lists have to hold the id: "A173G04" is refused while m_serverLuckyIds lacks it.
    return m_serverLuckyIds.contains(luckyId) && m_progressLuckyIds.contains(luckyId);
}

// Up to three gifts get roomy cells.
void vLoveSeasonLuckyBagWidget::contentsArrived(const QString& luckyId)
{
    const int count = m_contentGiftIds.size();
    // Three gifts give 80, side margins of 18 and false; four give 46, margins of 1 and true. An
    // empty bag takes the narrow values too, but with false.
    const bool roomy = count >= 1 && count <= 3;
    fillContentList(roomy ? 80 : 46, roomy ? QMargins(18, 2, 18, 2) : QMargins(1, 2, 1, 2), count > 3);
    showPage(ui->page_normal);
    setBarStyle(QString::fromLatin1(kLoveSeasonNormalSkin));
    ui->widget_prompt->hide();
    showQuestForLink(luckyId);
    show();
}

void vLoveSeasonLuckyBagWidget::progressArrived(int value, qint64 progress, qint64 threshold)
{
    Q_UNUSED(value)
    Q_UNUSED(progress)
    Q_UNUSED(threshold)
    showPage(ui->page_collection);
    setBarStyle(QString::fromLatin1(kLoveSeasonProgressSkin));
    ui->widget_prompt->hide();
    ui->widget_quest->setVisible(true);
    // Draws the new page at once if the popup is already visible; on a hidden one this does
    // nothing.
    repaint();
    show();
}
