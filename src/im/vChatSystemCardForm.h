#pragma once

class QLabel;
class QWidget;

// The form the system hello and safety cards share: a 24 px row with a dark
// pill-shaped label centred in it. Returns the label.
QLabel* setupChatSystemCardForm(QWidget* card, int initialWidth);
