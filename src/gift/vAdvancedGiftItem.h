#pragma once

#include "AuthorityGiftInfo.h"

#include <QRadioButton>

// The cell of the advanced-gift tab (a shell until the gift cells are built):
// a checkable button with the gift's name that keeps its advanced record.
class vAdvancedGiftItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit vAdvancedGiftItem(QWidget* parent = nullptr);

    // Stores the record and shows the gift's name.
    void setData(const AuthorityGiftInfo& record);
    AuthorityGiftInfo data() const { return m_record; }

private:
    AuthorityGiftInfo m_record;
};
