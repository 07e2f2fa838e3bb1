#pragma once
// Stands in for the picture button: raises MouseDown as the control does.
#include <QWidget>

class FakePictureButton : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void MouseDown(short Button, short Shift, float X, float Y);
};
