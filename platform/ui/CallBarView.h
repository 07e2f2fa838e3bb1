#pragma once
// The tree view of the call bar. Every row has the same height: one row size,
// measured once for the view's font and icon size, is kept with each item
// (the size-hint role), so neither a new row nor a changed text is laid out
// as text to be placed, and the view lays out all rows from the first one's
// height. Its delegate keeps each text laid out for drawing.
#include <QSize>
#include <QTreeWidget>

namespace pultora::ui {

class CallBarDelegate;

class CallBarView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CallBarView(QWidget* parent = nullptr);

    // Gives the item the row size; for items made before they are added.
    void sizeRow(QTreeWidgetItem* item) const;
    QSize rowSize() const { return m_rowSize; }

    // Whether the item's row is shown whole in the viewport as it stands (an
    // item under a closed group is not).
    bool isRowInView(QTreeWidgetItem* item) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void measureRow();

    CallBarDelegate* m_delegate;
    QSize m_rowSize;
};

} // namespace pultora::ui
