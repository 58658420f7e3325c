#pragma once

class QString;

// A one-button box, not modal, of a pushed or server text shown as plain text.
void showPushedTextBox(const QString& title, const QString& text);
