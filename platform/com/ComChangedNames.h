#pragma once
// The names of the persisted properties a control reported changed since the
// host last cleared them: in the order of their first change, each once.
// Lists copied from one list share a tree of their common beginnings, so the
// keys of a page that all report the same changes in the same order keep the
// names once, and each key a pointer into the tree.
#include <QString>
#include <QStringList>
#include <memory>

class ComChangedNames {
public:
    // An empty list with a tree of its own.
    ComChangedNames();

    void add(const QString& name);
    // Empty again; still sharing the tree of the lists it was copied from.
    void clear();
    bool isEmpty() const;
    QStringList names() const;

private:
    struct Node;
    std::shared_ptr<Node> m_last; // the last name added; the tree's root when empty
};
