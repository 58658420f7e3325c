#pragma once

class QComboBox;

// The group counts a gift page offers: "一心一意 1" up to "发发发 8888".
namespace vGiftGroupCounts {

// Appends, ascending, every default entry up to limit with its count under the
// user role and centred text.
void appendDefaults(QComboBox* combo, int limit);

} // namespace vGiftGroupCounts
