#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class vPKGuardGiftTips;
}

// The tips card of a gift next to its button: picture, name and one line of
// explanation. A frameless tool window on top; any mouse press in the
// application hides it.
class vPKGuardGiftTips : public QWidget
{
    Q_OBJECT
public:
    explicit vPKGuardGiftTips(QWidget* parent = nullptr);
    ~vPKGuardGiftTips() override;

    // Fills and shows the tips of the gift; the picture follows when cached.
    void showTips(const QString& giftId);
    // Empties the picture, the name and the text.
    void clearTips();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString tipsText(const QString& giftId, const QString& recordId, const QString& description);
    void requestPicture(const QString& giftId);

    std::unique_ptr<Ui::vPKGuardGiftTips> ui;
};
