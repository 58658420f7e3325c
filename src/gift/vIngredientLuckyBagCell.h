#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// A gift cell of the ingredient lucky bags: the gift's picture and elided
// name, an "up" mark, and a click that reports the gift.
class vIngredientLuckyBagCell : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setGiftInfo(const QString& giftId, bool showUp);
    void setShowUp(bool showUp);
    QString giftId() const { return m_giftId; }

signals:
    void sigGiftClick(QString giftId);

protected:
    // The form's children; the mark starts hidden.
    void bindParts(QLabel* name, QLabel* gift, QLabel* up, QPushButton* click);

private:
    QLabel* m_name = nullptr;
    QLabel* m_gift = nullptr;
    QLabel* m_up = nullptr;
    QString m_giftId;
};
