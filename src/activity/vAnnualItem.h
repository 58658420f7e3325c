#pragma once

#include "vActivityWebResultManager.h"

#include <QWidget>

class QLabel;

// One page of the annual results: the winner's picture, name and score on
// the artwork of the final and rank; a press on the picture opens the
// activity's rule page and closes the popup.
class vAnnualItem : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualItem(QWidget* parent = nullptr);
    ~vAnnualItem() override;

    void setResult(const ActivityEndResult& result);
    void setLogo(const QString& path);
    const ActivityEndResult& result() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void openRulePage();

    QLabel* label_frame = nullptr;
    QLabel* label_grade = nullptr;
    QLabel* label_textImage = nullptr;
    QLabel* label_uname = nullptr;
    QLabel* label_logo = nullptr;
    ActivityEndResult m_result;
};
