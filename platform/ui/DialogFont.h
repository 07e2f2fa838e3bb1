#pragma once
// The font every window of the console and of its companion programs is laid
// out for. Their layouts are measured in twips against an 8-point dialog font;
// Liberation Sans (metric-compatible with Arial) at 8 points keeps the
// captions inside the controls those layouts give them. The design font name
// "MS Sans Serif" that some controls carry resolves to it as well.
#include <QFont>

class QLabel;

namespace pultora::ui {

QFont dialogFont();
// Its narrow face at the same size, for controls designed narrower than their captions.
QFont narrowDialogFont();
// Makes it the application's font; called once, before the first window is made.
void useDialogFont();

// A label sized to its text that would reach past room pixels (into the next
// control of its row) is written in the font's narrow face instead, at the
// same size; the layout stays as designed.
void fitLabel(QLabel* label, int room);

} // namespace pultora::ui
