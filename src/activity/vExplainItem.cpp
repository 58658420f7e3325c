/*
 * Builds a 28 px high row of labels and fills it with one summoning announcement. The constructor
 * lays out the whole row with sample texts, and setData later swaps the badge picture and the
 * three gold texts in place. The getters read the labels back, so they return what is displayed,
 * including any shortening, and not the strings passed in.
 */
#include "vExplainItem.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kWideExplainTitle = QStringLiteral("快乐星球孩子王");
constexpr int kExplainNameWidth = 70;

// The object names select the colours: label_e1 to label_e3 are gold, the connecting words stay
// white. Renaming a label in setupUi alone loses its colour.
const char kExplainFrameStyle[] = "#frame_ex{\nbackground: rgba(0, 0, 0, 0.7);\nborder-radius: 12px;\n}\n"
                                  "QLabel\n{\nfont-size: 12px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;\n}\n"
                                  "#label_e1,#label_e2,#label_e3\n{\ncolor: #F0D090;\n}";

// The frame must already have its layout, and the order of calls is the order of the texts from
// left to right.
QLabel* explainLabel(QFrame* frame, const char* name, const QString& text)
{
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    frame->layout()->addWidget(label);
    return label;
}

QString explainBadge(int level)
{
    return QStringLiteral("border-image: url(:/Activity/Annual/61Top%1n.png);").arg(level);
}

} // namespace

vExplainItem::vExplainItem(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
}

vExplainItem::~vExplainItem() = default;

void vExplainItem::setupUi()
{
    setObjectName(QStringLiteral("explainItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(270, 28);
    setMinimumSize(270, 28);
    setMaximumSize(QWIDGETSIZE_MAX, 28);

    frame_ex = new QFrame(this);
    frame_ex->setObjectName(QStringLiteral("frame_ex"));
    frame_ex->setGeometry(0, 2, 251, 25);
    frame_ex->setFixedHeight(25);
    frame_ex->setFrameShape(QFrame::StyledPanel);
    frame_ex->setFrameShadow(QFrame::Raised);
    frame_ex->setStyleSheet(QString::fromUtf8(kExplainFrameStyle));
    auto* row = new QHBoxLayout(frame_ex);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(7, 0, 7, 0);
    label_e1 = explainLabel(frame_ex, "label_e1", QStringLiteral("用户五个字"));
    label_e1->setMaximumWidth(62);
    explainLabel(frame_ex, "label_2", QStringLiteral("为"))->setFixedWidth(14);
    label_e2 = explainLabel(frame_ex, "label_e2", QStringLiteral("主播五个字"));
    label_e2->setMaximumWidth(62);
    explainLabel(frame_ex, "label_4", QStringLiteral("召唤"))->setFixedWidth(26);
    label_e3 = explainLabel(frame_ex, "label_e3", QStringLiteral("精灵孩子王"));
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // A child of the row and not of the frame, created after it, so the badge lies on top: it
    // starts at 233 while the frame ends at 251.
    label_image = new QLabel(this);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setGeometry(233, 0, 33, 28);
    label_image->setFixedSize(33, 28);
    label_image->setStyleSheet(explainBadge(4));
}

void vExplainItem::setData(const QString& hongbaoId, const QStringList& texts, int level)
{
    Q_UNUSED(hongbaoId)
    label_image->setStyleSheet(explainBadge(level));
    // The badge has changed by now; with fewer than three texts the labels keep what they showed.
    if (texts.size() < 3)
        return;
    // Polishing applies the style sheet's font now; a row not yet shown could otherwise be
    // measured with the default one.
    label_e1->ensurePolished(); // the frame's 12 px
    const QFontMetrics metrics(label_e1->font());
    label_e1->setText(metrics.elidedText(texts.at(0), Qt::ElideRight, kExplainNameWidth, Qt::TextShowMnemonic));
    label_e2->setText(metrics.elidedText(texts.at(1), Qt::ElideRight, kExplainNameWidth, Qt::TextShowMnemonic));
    // This long title gets a frame 25 px wider, 276 for 251; the badge moves along to 257, and the
    // row ends at 292, just past the badge's right edge at 257 + 33 = 290.
    if (texts.at(2) == kWideExplainTitle) {
        frame_ex->setFixedWidth(276);
        label_image->move(257, 0);
        setFixedWidth(292);
    }
    label_e3->setText(texts.at(2));
}

QString vExplainItem::userText() const
{
    return label_e1->text();
}

QString vExplainItem::anchorText() const
{
    return label_e2->text();
}

QString vExplainItem::titleText() const
{
    return label_e3->text();
}

QString vExplainItem::badgeStyle() const
{
    return label_image->styleSheet();
}
