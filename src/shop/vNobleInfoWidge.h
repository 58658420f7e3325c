#pragma once

#include "VDialogDrag.h"

#include <QDialog>

// "贵族说明": four questions about nobility with their answers; dragged by its
// title strip, hidden on close.
class vNobleInfoWidge : public QDialog
{
    Q_OBJECT

public:
    explicit vNobleInfoWidge(QWidget* parent = nullptr);

signals:
    // The dialog closed (the centre hides its mask).
    void sigCloseSpMonLayer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();

    VDialogDrag drag { VDialogDrag::Hold::LeftAmongOthers }; // started from the title strip only
};
