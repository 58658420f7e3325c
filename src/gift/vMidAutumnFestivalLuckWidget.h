#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;
class QEvent;
class vIngredientLuckyBag;

namespace Ui {
class vMidAutumnFestivalLuckWidget;
}

// The mid-autumn ingredient lucky bag (egg yolk and bean paste), which the
// gift panel opens itself for its six fixed bag ids.
class vMidAutumnFestivalLuckWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMidAutumnFestivalLuckWidget(QWidget* parent = nullptr);
    ~vMidAutumnFestivalLuckWidget() override;

    bool containsLuckyId(QString luckyId) const;
    void showLuckyBag(QString luckyId);
    void requestLuckyBagIds();

    vIngredientLuckyBag* bag() const { return m_bag; }

signals:
    void sigWindowDeactive();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::vMidAutumnFestivalLuckWidget> ui;
    vIngredientLuckyBag* m_bag = nullptr;
    QStringList m_servedBagIds;
};
