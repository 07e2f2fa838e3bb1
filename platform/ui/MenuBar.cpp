/*
 * Keeps a tree of menu items beside the toolkit's own menus and actions, and turns a triggered
 * action into an itemClick signal. addItem and addPopupRoot create the entries; m_items owns them,
 * while the key table, the children lists and the signal connections hold plain pointers to them.
 * Changes to an item go straight on to its action or menu. Style and colours are gathered by
 * applyLook into one style sheet, set on the bar or, without a bar, on each popup menu.
 */
#include "platform/ui/MenuBar.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/ScreenText.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace pultora::ui {
namespace {

// For example 0x00336699 has red 0x99, green 0x66 and blue 0x33, which gives "#996633".
QString cssColor(quint32 ole)
{
    // Plain RGB with red in the low byte; system colours are not used for menus.
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF)).name();
}

void showCaption(QAction* action, const QString& text)
{
    // The separator flag is set both ways, so an item can turn from "-" into a normal caption and
    // back.
    if (!action)
        return;
    action->setSeparator(text == u"-");
    action->setText(text);
}

// A separator shows where it was put, also as the last item shown (the
// status menu without status groups): the toolkit would drop it there.
void showEverySeparator(QMenu* menu)
{
    menu->setSeparatorsCollapsible(false);
}

} // namespace

QKeySequence menuKeySequence(MenuShortcut s)
{
    // Letters and digits have the same codes in Qt as in Windows; function keys are shifted by
    // their distance from F1: 0x74 is 4 past 0x70 and gives F5.
    int key = 0;
    if (s.keyCode >= 0x70 && s.keyCode <= 0x87)
        key = Qt::Key_F1 + (s.keyCode - 0x70);
    else if ((s.keyCode >= 'A' && s.keyCode <= 'Z') || (s.keyCode >= '0' && s.keyCode <= '9'))
        key = s.keyCode;
    // Modifiers without a known key make no shortcut.
    if (!key)
        return QKeySequence();
    Qt::KeyboardModifiers mods;
    if (s.ctrl)
        mods |= Qt::ControlModifier;
    if (s.alt)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

void MenuItem::setText(const QString& text)
{
    m_text = text;
    // A bar menu has both an action and a menu, and its action carries the title; only a popup
    // root gets to the second branch.
    if (m_action)
        showCaption(m_action, text);
    else if (m_menu)
        m_menu->setTitle(text);
}

QByteArray MenuItem::caption() const { return bytesFromScreen(m_text); }

void MenuItem::setCaption(const QByteArray& caption) { setText(screenText(caption)); }

// A popup root has no action: it counts as enabled, and setEnabled leaves it unchanged.
bool MenuItem::isEnabled() const { return m_action ? m_action->isEnabled() : true; }

void MenuItem::setEnabled(bool on)
{
    if (m_action)
        m_action->setEnabled(on);
}

bool MenuItem::isVisible() const { return m_visible; }

void MenuItem::setVisible(bool on)
{
    m_visible = on;
    if (m_action)
        m_action->setVisible(on);
}

MenuBar::MenuBar(QMenuBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {}

MenuBar::~MenuBar()
{
    // The QPointer is null once the bar has deleted the menu, so no menu is deleted twice.
    for (QPointer<QMenu>& menu : m_popups)
        delete menu.data();
}

// The checks throw before a menu or action is made, so a refused call leaves the bar and the key
// table as they were. An empty key is allowed any number of times, but such an item cannot be
// found by key.
MenuItem& MenuBar::addItem(const QByteArray& caption, const QByteArray& key, MenuItem* parent,
                           const MenuImage& image, MenuShortcut shortcut)
{
    const QString text = screenText(caption);
    if (!key.isEmpty() && m_byKey.contains(key))
        throw MenuBarError("menu key used twice", key);
    QIcon icon = image.picture;
    if (!image.key.isEmpty()) {
        if (!m_images || !m_images->hasKey(image.key))
            throw MenuBarError("menu image key not in the image list", image.key);
        icon = m_images->icon(image.key);
    }

    // The constructor is private to MenuItem and its friend MenuBar, so std::make_unique could not
    // call it.
    auto owned = std::unique_ptr<MenuItem>(new MenuItem);
    MenuItem& it = *owned;
    it.m_key = key;
    it.m_text = text;
    it.m_parent = parent;
    it.m_shortcut = shortcut;

    if (!parent) {
        if (!m_bar)
            throw MenuBarError("no menu bar to hold a bar menu", key);
        QMenu* menu = m_bar->addMenu(text);
        showEverySeparator(menu);
        it.m_menu = menu;
        it.m_action = menu->menuAction();
    } else {
        // The first child turns a plain parent into a submenu here.
        QMenu* host = childMenu(*parent);
        QAction* action = host->addAction(text);
        it.m_action = action;
        showCaption(action, text);
        const QKeySequence seq = menuKeySequence(shortcut);
        if (!seq.isEmpty()) {
            action->setShortcut(seq);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        parent->m_children.append(&it);
        // The item lives on the heap, so this pointer, like the returned reference, stays valid
        // when m_items grows.
        MenuItem* self = &it;
        connect(action, &QAction::triggered, this, [this, self] { emit itemClick(self); });
    }
    if (!icon.isNull() && it.m_action)
        it.m_action->setIcon(icon);
    if (it.m_action)
        it.m_action->setObjectName(QString::fromLatin1(key));

    if (!key.isEmpty())
        m_byKey.insert(key, &it);
    m_items.push_back(std::move(owned));
    return it;
}

MenuItem& MenuBar::addPopupRoot(const QByteArray& key)
{
    if (key.isEmpty() || m_byKey.contains(key))
        throw MenuBarError("popup root needs a new key", key);
    auto owned = std::unique_ptr<MenuItem>(new MenuItem);
    owned->m_key = key;
    owned->m_popupRoot = true;
    // A popup of the bar takes the look from the bar's style sheet, as the bar's
    // own menus do: a sheet of its own would be parsed and applied once per menu.
    auto* menu = new QMenu(m_bar);
    showEverySeparator(menu);
    menu->setObjectName(QString::fromLatin1(key));
    owned->m_menu = menu;
    m_popups.push_back(menu);
    // Without a bar there is nothing to inherit from, so a new popup takes the current sheet here
    // and later ones from applyLook.
    if (!m_bar && !m_css.isEmpty())
        menu->setStyleSheet(m_css);
    MenuItem& it = *owned;
    m_byKey.insert(key, &it);
    m_items.push_back(std::move(owned));
    return it;
}

// An item without a menu must have an action, which is what the submenu hangs on; addItem and
// addPopupRoot see to that. The submenu becomes a Qt child of the menu that shows the item and is
// deleted with it.
QMenu* MenuBar::childMenu(MenuItem& parent)
{
    if (parent.m_menu)
        return parent.m_menu;
    // A plain item becomes a submenu with its first child.
    QMenu* host = parent.m_parent ? childMenu(*parent.m_parent) : nullptr;
    auto* sub = new QMenu(host);
    showEverySeparator(sub);
    sub->setObjectName(QString::fromLatin1(parent.m_key));
    parent.m_action->setMenu(sub);
    parent.m_menu = sub;
    return sub;
}

MenuItem& MenuBar::item(const QByteArray& key) const
{
    MenuItem* it = find(key);
    if (!it)
        throw MenuBarError("menu key not in the bar", key);
    return *it;
}

MenuItem* MenuBar::find(const QByteArray& key) const
{
    return key.isEmpty() ? nullptr : m_byKey.value(key, nullptr);
}

void MenuBar::popup(MenuItem& root, const QPoint& globalPos)
{
    // A menu whose items are all hidden would open as an empty sliver: it does not open.
    if (!root.m_menu)
        return;
    const QList<QAction*> actions = root.m_menu->actions();
    if (std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return a->isVisible(); }))
        root.m_menu->popup(globalPos);
}

void MenuBar::setStyle(int style)
{
    // applyLook only tells 0 from the rest: styles 1 to 4 give the same sheet.
    m_style = (style >= 0 && style <= 4) ? style : 0;
    applyLook();
}

void MenuBar::setColor1(quint32 oleColor)
{
    m_color1 = oleColor;
    // The flag is needed because 0 is a real colour, black, and cannot stand for "not set".
    m_hasColor1 = true;
    applyLook();
}

void MenuBar::setColor2(quint32 oleColor)
{
    m_color2 = oleColor;
    m_hasColor2 = true;
    applyLook();
}

// Must run after each change of style or colour. For style 0 the sheet is empty, which takes an
// earlier one off again; the colours are kept for the next style.
void MenuBar::applyLook()
{
    QString css;
    if (m_style != 0) {
        const QString back = m_hasColor1 ? cssColor(m_color1) : QStringLiteral("palette(window)");
        const QString high = m_hasColor2 ? cssColor(m_color2) : QStringLiteral("palette(highlight)");
        const QString highText = m_hasColor2 ? QStringLiteral("black") : QStringLiteral("palette(highlighted-text)");
        css = QStringLiteral(
                  "QMenuBar { background: %1; }"
                  "QMenuBar::item { padding: 2px 8px; background: transparent; }"
                  "QMenuBar::item:selected { background: %2; color: %3; }"
                  "QMenu { background: %1; border: 1px solid #808080; }"
                  "QMenu::item { padding: 3px 24px 3px 24px; }"
                  "QMenu::item:selected { background: %2; color: %3; }"
                  "QMenu::item:disabled { color: #808080; }"
                  "QMenu::separator { height: 1px; background: #A0A0A0; margin: 3px 4px; }")
                  .arg(back, high, highText);
    }
    m_css = css;
    if (m_bar)
        m_bar->setStyleSheet(css);
    if (!m_bar)
        for (QPointer<QMenu>& menu : m_popups)
            if (menu)
                menu->setStyleSheet(css);
}

} // namespace pultora::ui
