/*
 * Fills a combo box from a fixed ascending table of group counts.
 */
#include "vGiftGroupCounts.h"

#include <QComboBox>
#include <QString>

namespace {

struct GiftGroupCount
{
    int count;
    const char* text;
};

const GiftGroupCount kGiftGroupCounts[] = {
    { 1, "一心一意 1" },   { 10, "十全十美 10" },     { 66, "好运连连 66" },     { 188, "要抱抱 188" },
    { 520, "我爱你 520" }, { 1314, "一生一世 1314" }, { 3344, "生生世世 3344" }, { 8888, "发发发 8888" },
};

} // namespace

void vGiftGroupCounts::appendDefaults(QComboBox* combo, int limit)
{
    for (const GiftGroupCount& entry : kGiftGroupCounts) {
        // Stopping here relies on the table's ascending order: a limit of 100 adds 1, 10 and 66
        // and ends at 188.
        if (entry.count > limit)
            break;
        combo->addItem(QString::fromUtf8(entry.text), entry.count);
        combo->setItemData(combo->count() - 1, Qt::AlignCenter, Qt::TextAlignmentRole);
    }
}
