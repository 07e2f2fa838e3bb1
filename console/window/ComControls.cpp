/*
 * Makes controls by ProgID: the callable from factory() leads to create(), which adds a site to
 * the container of the asking window and then moves the site's widget under the requested parent.
 * The registry lasts as long as this object, while the container is kept only as long as requests
 * come from the same window.
 */
#include "console/window/ComControls.h"

#include "platform/com/ComContainer.h"
#include "platform/com/ComRegistry.h"

namespace pultora {

ComControls::ComControls(const QString& programFolder) : m_registry(std::make_unique<ComRegistry>(programFolder)) {}

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// declares them.
ComControls::~ComControls() = default;

ControlFactory ComControls::factory()
{
    return [this](const QString& progId, const QString& name, int index, QWidget* parent, QString* error) {
        return create(progId, name, index, parent, error);
    };
}

QWidget* ComControls::create(const QString& progId, const QString& name, int index, QWidget* parent, QString* error)
{
    QWidget* window = parent ? parent->window() : nullptr;
    if (!m_container || m_container->window() != window)
        m_container = std::make_unique<ComContainer>(m_registry.get(), window);
    ComError err;
    ComControlSite* site = m_container->add(progId, name, index, nullptr, &err);
    QWidget* w = site ? site->widget() : nullptr;
    if (!w) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(err.number).arg(err.description);
        return nullptr;
    }
    // In Qt a change of parent hides the widget, so it appears only after a later show.
    if (parent)
        w->setParent(parent);
    return w;
}

} // namespace pultora
