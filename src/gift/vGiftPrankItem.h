#pragma once

#include <QRadioButton>
#include <QString>

#include <memory>

namespace Ui {
class vGiftPrankItem;
}

// The button of one gift on the prank tab: picture, name and price on a
// gradient and a tag chosen by the gift's kind (1 prank, 2 rescue).
class vGiftPrankItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit vGiftPrankItem(QWidget* parent = nullptr);
    ~vGiftPrankItem() override;

    // An empty id leaves the button as it is.
    void setGift(const QString& giftId);
    QString giftId() const { return m_giftId; }

    void setPrice(qint64 price);
    void updateStyle(const QString& giftId);

protected:
    // The whole button answers the mouse, not only the indicator.
    bool hitButton(const QPoint& pos) const override;

private:
    std::unique_ptr<Ui::vGiftPrankItem> ui;
    QString m_giftId;
};
