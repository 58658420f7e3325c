#pragma once

#include "VDialogDrag.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Ui {
class VprankExplain;
}
class QMouseEvent;

// The prank feature's explanation page: a header with the anchor's avatar
// and six questions with their answers; closing only hides it.
class VPrankMenuExplain : public QWidget
{
    Q_OBJECT
public:
    explicit VPrankMenuExplain(QWidget* parent = nullptr);
    ~VPrankMenuExplain() override;

    void setLogoPixmap(const QPixmap& pixmap);
    // Shows the avatar or not, then shows and activates the page.
    void showExplain(bool showLogo);

    bool isDragging() const { return m_drag.isPressed(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::VprankExplain> ui;
    // Moves while the left button is held, whatever else is.
    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
};
