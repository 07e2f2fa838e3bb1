#pragma once
// A list of text rows in columns: columns numbered from 1 in the order they
// are added, widths in twips (a width below one pixel keeps a column out of
// sight), widths saved to and loaded from a profile file. Rows are byte texts
// with their fields separated by tabs; rows are numbered from 1.
#include <QByteArray>
#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace pultora::ui {

class ListControl : public QWidget {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent = nullptr);

    QTreeWidget* view() const { return m_view; }

    // Columns. An operation on a column that does not exist answers false and changes nothing.
    int addColumn(const QByteArray& key, const QByteArray& caption);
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
    // A row of Unicode text (a phone book's): shown and kept as it is;
    // rowText gives it in Windows-1252, "?" where 1252 has no character.
    void addTextRow(const QString& tabText);
    void clearRows();
    int rowCount() const;
    QByteArray rowText(int row) const;   // empty for a row that does not exist
    QString rowString(int row) const;    // the row's text without loss; empty for a row that does not exist
    int selectedIndex() const;           // 0 when no row is selected
    void setSelectedIndex(int row);
    void setSortColumn(int column);      // 0 leaves the rows in their order

    // The item position: set by the one who fills the list and by the item event.
    int itemPosition() const { return m_itemPosition; }
    void setItemPosition(int position) { m_itemPosition = position; }

    static double twipsPerPixel(const QWidget* w);

signals:
    void itemEvent(int row);                           // a row became the current one
    void rowDoubleClicked();
    void mouseButton(int button, int shift, int x, int y); // button 1 left, 2 right, 4 middle

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        QByteArray key;
        QByteArray caption;
        int twips = 0;
    };
    void showWidth(int column);
    int logical(int column) const { return column - 1; }

    QTreeWidget* m_view;
    QList<Column> m_columns;
    int m_itemPosition = 0;
};

} // namespace pultora::ui
