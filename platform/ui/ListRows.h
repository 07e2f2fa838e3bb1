#pragma once
// The rows of the list control: tab-separated byte texts (Windows-1252) kept in
// the order they were added, shown in the order of the sort column. A row may
// also carry Unicode text (a phone book's), which is shown as it is.
// Text columns sort in the alphabet of a locale, blind to letter case.
#include <QAbstractTableModel>
#include <QByteArray>
#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVector>

namespace pultora::ui {

class ListRows : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class SortKind { Text, Date };
    enum SortOrder { Unsorted = 0, Ascending = 1, Descending = 2 };

    // The alphabet is the collation locale's; the C locale orders by code
    // point. An operator reads the list in the desktop's language, so that
    // is the default: LC_ALL, LC_COLLATE or LANG.
    explicit ListRows(QObject* parent = nullptr, const QLocale& collation = QLocale::system().collation());

    void setColumns(const QList<QByteArray>& headings, const QList<SortKind>& kinds);
    void setHeading(int column, const QByteArray& heading); // 0-based
    void clearRows();
    void addRow(const QByteArray& tabText);
    void addRows(const QList<QByteArray>& tabTexts);
    void addTextRow(const QString& tabText);
    int rows() const { return int(m_order.size()); }
    QByteArray rowText(int shownRow) const;   // 0-based; empty outside
    QString rowString(int shownRow) const;    // without loss; empty outside
    QByteArray field(int shownRow, int column) const;

    // Column 1-based; the rows keep their added order among equal keys.
    void sortRows(int column, int order);
    int sortColumn() const { return m_sortColumn; }
    int sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Row {
        QByteArray bytes;
        QString text; // null unless the row came as Unicode text
    };
    // A column's ranks (SortRanks); a date column's name the locale and
    // short date format its dates were read in.
    struct Ranks {
        QVector<int> ofRow;
        QString dateLocale;
    };
    static QByteArray fieldOf(const QByteArray& row, int column);
    static QString shownField(const Row& row, int column); // 0-based
    void resort();
    const QVector<int>& ranks(int column);
    QVector<int> textRanks(int column) const;
    QVector<int> dateRanks(int column, const QLocale& locale) const;

    QList<QByteArray> m_headings;
    QList<SortKind> m_kinds;
    QList<Row> m_rows;
    QVector<int> m_order;
    // Made at a column's first sort, kept until the rows or the columns change.
    QList<Ranks> m_ranks;
    QCollator m_collator;
    bool m_codePoints; // the C locale, whose sort keys would see letter case
    int m_sortColumn = 0;
    int m_sortOrder = Unsorted;
};

}
