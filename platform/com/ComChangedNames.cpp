#include "platform/com/ComChangedNames.h"

#include <algorithm>
#include <vector>

// A name after the names on the way to the root. Nodes live while a list ends
// in them or below them.
struct ComChangedNames::Node : std::enable_shared_from_this<Node> {
    std::shared_ptr<Node> parent; // null at the root
    QString name;
    std::vector<Node*> children;

    ~Node()
    {
        if (parent) {
            auto& siblings = parent->children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        }
    }
};

ComChangedNames::ComChangedNames() : m_last(std::make_shared<Node>()) {}

void ComChangedNames::add(const QString& name)
{
    for (const Node* n = m_last.get(); n->parent; n = n->parent.get()) {
        if (n->name == name)
            return;
    }
    for (Node* child : m_last->children) {
        if (child->name == name) {
            m_last = child->shared_from_this();
            return;
        }
    }
    auto next = std::make_shared<Node>();
    next->parent = m_last;
    next->name = name;
    m_last->children.push_back(next.get());
    m_last = std::move(next);
}

void ComChangedNames::clear()
{
    while (m_last->parent)
        m_last = m_last->parent;
}

bool ComChangedNames::isEmpty() const { return !m_last->parent; }

QStringList ComChangedNames::names() const
{
    QStringList out;
    for (const Node* n = m_last.get(); n->parent; n = n->parent.get())
        out.prepend(n->name);
    return out;
}
