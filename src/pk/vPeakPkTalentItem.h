#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class vPeakPkTalentItem;
}

// One offered prank of the peak-PK choice: a pill with the prank's text.
class vPeakPkTalentItem : public QWidget
{
    Q_OBJECT
public:
    explicit vPeakPkTalentItem(QWidget* parent = nullptr);
    ~vPeakPkTalentItem() override;

    // Fills and sizes the pill; a disabled item is never highlighted.
    void setItemInfo(const QString& text, int index, bool disabled);

    int index() const { return m_index; }
    QString text() const { return m_text; }
    bool isSelected() const { return m_selected; }
    // The pill's style now (normal or selected).
    QString pillStyle() const;
    // The pill, the area a click counts in.
    QWidget* pill() const;

    static const QString& normalStyle();
    static const QString& selectedStyle();

signals:
    void sigOnePrankItemSelected(int index, QString prankId);
    void sigClicked(int index);

public slots:
    void sltHasPrankItemSelected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::vPeakPkTalentItem> ui;
    int m_index = -1;
    QString m_text;
    bool m_selected = false;
    bool m_disabled = false;
};
