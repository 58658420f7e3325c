#include "VDisMicDialog.h"

VDisMicDialog::VDisMicDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VDisMicDialog"));
    hide();
}
