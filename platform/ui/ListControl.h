#pragma once
// The list control of the main window's result and status lists and of the
// statistics viewer: text rows in columns. Columns are numbered from 1 in the
// order they are added, widths in twips (a width below one pixel keeps a
// column out of sight), kept in a profile file (ColumnWidths). Rows are byte
// texts with their fields separated by tabs, numbered from 1 in the shown
// order; they can be sorted by a column, and with sorting by heading a click
// on a heading sorts by it (a second click turns the order round).
#include "platform/ui/ListRows.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

class QTreeView;

namespace pultora::ui {

class ListControl : public QWidget {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    ListRows& model() { return *m_rows; }
    const ListRows& model() const { return *m_rows; }

    // Columns. An operation on a column that does not exist answers false and changes nothing.
    // Further values: alignment (0 left), width in twips, two unused, and the
    // sort kind (1: the column holds dates).
    int addColumn(const QByteArray& key, const QByteArray& caption, const QList<qint64>& further = {});
    int columnCount() const { return int(m_columns.size()); }
    bool setColumnCaption(int column, const QByteArray& caption);
    QByteArray columnCaption(int column) const;
    bool setColumnWidth(int column, int twips);
    int columnWidth(int column) const; // -1 for a column that does not exist
    bool isColumnShown(int column) const;

    // Widths stored in the profile file under section listName, key keyName.
    // Loading applies the stored widths when there are any; without them nothing changes.
    bool loadColumnWidths(const QByteArray& listName, const QByteArray& keyName, const QString& file);
    bool saveColumnWidths(const QByteArray& listName, const QByteArray& keyName, const QString& file) const;

    // Rows.
    void addRow(const QByteArray& tabText);
    void addRows(const QList<QByteArray>& tabTexts);
    // A row of Unicode text (a phone book's): shown and kept as it is;
    // rowText gives it in Windows-1252, "?" where 1252 has no character.
    void addTextRow(const QString& tabText);
    void clearRows();
    int rowCount() const { return m_rows->rows(); }
    QByteArray rowText(int row) const { return m_rows->rowText(row - 1); } // empty for a row that does not exist
    QString rowString(int row) const { return m_rows->rowString(row - 1); }
    // A field (from 1) of a row, without loss.
    QString rowField(int row, int field) const { return rowString(row).section(u'\t', field - 1, field - 1); }
    int selectedIndex() const;           // 0 when no row is selected
    void setSelectedIndex(int row);
    void setRedraw(bool on);

    // Sorting: by the sort column (0 leaves the rows in their order) in the
    // sort order (ListRows::Ascending, the first, or Descending). Setting
    // either sorts the rows there are now; rows added later come at the end.
    void setSortColumn(int column);
    void setSortOrder(int order);
    void setSortByHeading(bool on);

    // The item position: set by the one who fills the list and by the item event.
    int itemPosition() const { return m_itemPosition; }
    void setItemPosition(int position) { m_itemPosition = position; }

signals:
    void itemEvent(int row);                           // a row became the current one
    void rowDoubleClicked();
    void mouseButton(int button, int shift, int x, int y); // button 1 left, 2 right, 4 middle

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        QByteArray key;
        int twips = 0;
    };
    void showWidth(int column);
    void applySort();

    QTreeView* m_view;
    ListRows* m_rows;
    QList<Column> m_columns;
    QList<QByteArray> m_captions;
    QList<ListRows::SortKind> m_kinds;
    int m_itemPosition = 0;
    int m_sortColumn = 0;
    int m_sortOrder = ListRows::Ascending;
    bool m_sortByHeading = false;
};

} // namespace pultora::ui
