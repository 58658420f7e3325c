#include "VFunLevelStyle.h"

#include "MyLevelInfo.h"
#include "VBadgeHoverTip.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVector>
#include <QWidget>

namespace {

struct FunTier
{
    int last;
    QColor start;
    QColor end;
};

const QVector<FunTier>& funTiers()
{
    static const QVector<FunTier> tiers
        = { { 5, { 73, 75, 85 }, { 117, 122, 125 } },  { 10, { 92, 66, 39 }, { 129, 111, 60 } },
            { 15, { 26, 101, 97 }, { 48, 165, 154 } }, { 20, { 26, 140, 192 }, { 56, 78, 144 } },
            { 25, { 42, 32, 125 }, { 80, 84, 159 } },  { 30, { 117, 101, 60 }, { 122, 70, 2 } },
            { 35, { 129, 34, 64 }, { 200, 105, 97 } }, { 40, { 0, 109, 130 }, { 0, 153, 135 } },
            { 45, { 0, 58, 153 }, { 20, 149, 201 } },  { 50, { 21, 52, 145 }, { 97, 110, 255 } },
            { 55, { 50, 9, 128 }, { 204, 90, 230 } },  { 60, { 201, 0, 50 }, { 224, 26, 148 } },
            { 65, { 145, 14, 0 }, { 227, 48, 48 } },   { 70, { 163, 49, 6 }, { 232, 123, 0 } },
            { 80, { 48, 80, 212 }, { 72, 204, 254 } }, { 90, { 117, 0, 199 }, { 73, 0, 255 } },
            { 100, { 79, 16, 2 }, { 79, 16, 2 } },     { 110, { 109, 19, 10 }, { 203, 29, 38 } },
            { 120, { 57, 0, 98 }, { 113, 0, 179 } },   { 130, { 102, 0, 102 }, { 0, 20, 122 } },
            { 140, { 45, 0, 77 }, { 153, 0, 59 } },    { 150, { 206, 38, 81 }, { 70, 4, 77 } } };
    return tiers;
}

QColor borderOfLevel(int level)
{
    if (level <= 50)
        return QColor(255, 255, 255, 0);
    if (level <= 90)
        return QColor(240, 237, 234, 255);
    if (level <= 110)
        return QColor(247, 199, 0, 255);
    return QColor(254, 196, 0, 255);
}

QString rgbText(const QColor& c)
{
    return QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The tables by level - 1, built once; the colour arrays end with the grey pair.
struct FunTables
{
    QVector<QColor> start;
    QVector<QColor> end;
    QVector<QColor> border;
    QStringList startText;
    QStringList endText;
    QStringList borderText;

    FunTables()
    {
        int tier = 0;
        for (int level = 1; level <= VFunLevelStyle::kTopLevel; ++level) {
            while (funTiers().at(tier).last < level)
                ++tier;
            start.append(funTiers().at(tier).start);
            end.append(funTiers().at(tier).end);
            border.append(borderOfLevel(level));
            startText.append(rgbText(start.last()));
            endText.append(rgbText(end.last()));
            const QColor b = border.last();
            borderText.append(rgbText(b) + QStringLiteral(", %1").arg(b.alpha()));
        }
        start.append(QColor(169, 169, 169));
        end.append(QColor(220, 220, 220));
    }
};

const FunTables& funTables()
{
    static const FunTables tables;
    return tables;
}

} // namespace

int VFunLevelStyle::capped(int level)
{
    return qBound(1, level, kTopLevel);
}

QString VFunLevelStyle::startText(int capped)
{
    return funTables().startText.at(capped - 1);
}

QString VFunLevelStyle::endText(int capped)
{
    return funTables().endText.at(capped - 1);
}

QString VFunLevelStyle::borderText(int capped)
{
    return funTables().borderText.at(capped - 1);
}

QColor VFunLevelStyle::startColour(int index)
{
    return funTables().start.at(index);
}

QColor VFunLevelStyle::endColour(int index)
{
    return funTables().end.at(index);
}

QColor VFunLevelStyle::borderColour(int capped)
{
    return funTables().border.at(capped - 1);
}

QString VFunLevelStyle::formSheet()
{
    return QStringLiteral(
        "#widget_container { border-radius: 7px; background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(104, 115, 141, 255), stop:1 rgba(144, 151, 176, 255)); }\n"
        "#label_funLevel { color: rgb(255, 255, 255); font: 75 7pt \"微软雅黑\"; }\n");
}

QWidget* VFunLevelStyle::makeForm(QWidget* badge, const QString& name, bool spacers)
{
    badge->setObjectName(name);
    badge->setFixedSize(42, 20);
    badge->setStyleSheet(formSheet());
    auto* layout = new QVBoxLayout(badge);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(badge);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setFixedSize(42, 20);
    if (spacers)
        layout->addStretch();
    layout->addWidget(bg);
    if (spacers)
        layout->addStretch();
    return bg;
}

QWidget* VFunLevelStyle::makeBar(QWidget* bg, QLabel** levelLabel, int labelX)
{
    auto* container = new QWidget(bg);
    container->setObjectName(QStringLiteral("widget_container"));
    container->setAttribute(Qt::WA_StyledBackground);
    container->setGeometry(4, 3, 38, 14);
    container->setFixedSize(38, 14);
    auto* label = new QLabel(QStringLiteral("平民"), container);
    label->setObjectName(QStringLiteral("label_funLevel"));
    label->setGeometry(labelX, 2, 18, 10);
    label->setFixedSize(18, 10);
    label->setAlignment(Qt::AlignCenter);
    *levelLabel = label;
    return container;
}

QString VFunLevelStyle::tipOf(const MyLevelInfo& info)
{
    return VBadgeHoverTip::progressText(info.funLevelName, info.funLevelNextPoint, QStringLiteral("财富"));
}
