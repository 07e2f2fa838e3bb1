#pragma once
// The viewer's list: columns with headings, widths in twips kept in a profile
// file as "width,width,..." under a list name and key, rows sorted by a
// column (a click on a heading sorts by it, the heading shows the order).
#include "tools/statistic/StatisticModel.h"

#include <QList>
#include <QWidget>

class QTreeView;

namespace pultora::statistic {

class StatisticList : public QWidget {
    Q_OBJECT
public:
    explicit StatisticList(QWidget* parent = nullptr);

    QTreeView* view() const { return m_view; }
    StatisticModel& model() { return *m_model; }

    // Further values: alignment (0 left), width in twips, two unused, and the
    // sort kind (1: the column holds dates).
    void addColumn(const QByteArray& heading, const QList<qint64>& further = {});
    int columnCount() const { return int(m_twips.size()); }
    int columnWidth(int column) const;   // twips; -1 for no such column
    bool setColumnWidth(int column, int twips);

    bool loadColumnWidths(const QByteArray& listName, const QByteArray& key, const QString& file);
    bool saveColumnWidths(const QByteArray& listName, const QByteArray& key, const QString& file) const;

    void clear();
    void addRow(const QByteArray& tabText);
    void addRows(const QList<QByteArray>& tabTexts);
    int rowCount() const { return m_model->rows(); }
    QByteArray rowText(int row) const { return m_model->rowText(row - 1); }   // 1-based, shown order

    void setRedraw(bool on);
    void setSortColumn(int column);
    void setSortOrder(int order);
    int selectedRow() const;             // 1-based; 0 for none
    void setSelectedRow(int row);

private:
    void applyWidth(int column);
    void applySort();

    QTreeView* m_view;
    StatisticModel* m_model;
    QList<QByteArray> m_headings;
    QList<StatisticModel::SortKind> m_kinds;
    QList<int> m_twips;
    int m_sortColumn = 0;
    int m_sortOrder = StatisticModel::Unsorted;
};

}
