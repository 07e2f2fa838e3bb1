#pragma once
// A column's order as one number a row: rows whose keys are equal share a
// rank, a row with a greater key has a greater rank. Building a key (a
// collation key above all) costs far more than comparing two; once the ranks
// are made, sorting by the column either way round takes one pass.
#include <QVector>

#include <algorithm>
#include <numeric>

namespace pultora::ui {

// keys: one a row, indexed from 0; less: a strict weak order on them.
template <typename Keys, typename Less>
QVector<int> sortRanks(const Keys& keys, Less less)
{
    const int n = int(keys.size());
    QVector<int> byKey(n);
    std::iota(byKey.begin(), byKey.end(), 0);
    // Equal keys get one rank whichever comes first; a merge sort is chosen
    // for making fewer comparisons of keys than a quicksort.
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return less(keys[a], keys[b]); });
    QVector<int> ranks(n);
    int rank = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && less(keys[byKey[i - 1]], keys[byKey[i]]))
            ++rank;
        ranks[byKey[i]] = rank;
    }
    return ranks;
}

// The rows (from 0) in the order of their ranks, either way round; rows of
// one rank keep their order. Ranks lie below the row count, so a counting
// sort places each row at once.
inline QVector<int> orderByRanks(const QVector<int>& ranks, bool descending)
{
    const int n = int(ranks.size());
    auto slot = [&](int row) { return descending ? n - 1 - ranks[row] : ranks[row]; };
    QVector<int> next(n + 1, 0);
    for (int row = 0; row < n; ++row)
        ++next[slot(row) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    QVector<int> order(n);
    for (int row = 0; row < n; ++row)
        order[next[slot(row)]++] = row;
    return order;
}

} // namespace pultora::ui
