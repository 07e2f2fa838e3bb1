#pragma once
// The tree view of the call bar. A tree view lays out all its rows again
// whenever a row comes or goes under an open group, and measuring a row
// shapes its text; this view keeps each row's measured size with the item
// (the size-hint role), measured when the row is made or its text changes,
// so a change of one row measures that row alone.
#include <QTreeWidget>

namespace pultora::ui {

class CallBarView : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

    // Measures the item as the view would (after any change to its text,
    // font or icon) and keeps the size with it.
    void measure(QTreeWidgetItem* item);
    void measureAll();

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace pultora::ui
