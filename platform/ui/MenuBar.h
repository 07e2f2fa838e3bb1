#pragma once
// The window's one menu bar: bar menus, submenus and standalone popup menus,
// every item known by a text key. A caption keeps every character it is
// given; it can be given and read as a byte text (Windows-1252) too.
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace pultora::ui {

class ImageList;

// Windows virtual-key code with modifier flags; keyCode 0 means none.
struct MenuShortcut {
    bool ctrl = false;
    bool alt = false;
    int keyCode = 0;
};

// An item's image: none, a key of the bar's image list, or a picture.
struct MenuImage {
    QByteArray key;
    QIcon picture;
    static MenuImage none() { return {}; }
    static MenuImage byKey(const QByteArray& k) { return {k, QIcon()}; }
    static MenuImage fromPicture(const QIcon& p) { return {QByteArray(), p}; }
};

// A failing operation of the bar (unknown key, key used twice, unknown image key).
class MenuBarError : public std::runtime_error {
public:
    MenuBarError(const std::string& what, const QByteArray& key) : std::runtime_error(what), m_key(key) {}
    QByteArray key() const { return m_key; }
private:
    QByteArray m_key;
};

class MenuBar;

class MenuItem {
public:
    QByteArray key() const { return m_key; }
    // The caption as shown, every character kept: what the item's command takes.
    QString text() const { return m_text; }
    void setText(const QString& text);
    // The caption in Windows-1252 ("?" for a character it has not).
    QByteArray caption() const;
    void setCaption(const QByteArray& caption);
    bool isEnabled() const;
    void setEnabled(bool on);
    bool isVisible() const;
    void setVisible(bool on);
    bool isSeparator() const { return m_text == u"-"; }
    bool isPopupRoot() const { return m_popupRoot; }
    MenuItem* parent() const { return m_parent; }
    MenuShortcut shortcut() const { return m_shortcut; }
    // The item's action (null for a popup root) and the menu its children live in
    // (null until it has children, except for bar menus and popup roots).
    QAction* action() const { return m_action; }
    QMenu* menu() const { return m_menu; }
    QList<MenuItem*> children() const { return m_children; }

private:
    friend class MenuBar;
    MenuItem() = default;
    QByteArray m_key;
    QString m_text;
    MenuItem* m_parent = nullptr;
    bool m_popupRoot = false;
    MenuShortcut m_shortcut;
    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
    QList<MenuItem*> m_children;
    bool m_visible = true;
};

class MenuBar : public QObject {
    Q_OBJECT
public:
    explicit MenuBar(QMenuBar* bar, QObject* parent = nullptr);
    ~MenuBar() override;

    QMenuBar* bar() const { return m_bar; }
    void setImageList(const ImageList* list) { m_images = list; }
    const ImageList* imageList() const { return m_images; }

    // Known styles are 0 (the platform's look) to 4; any other number gives 0.
    void setStyle(int style);
    int style() const { return m_style; }
    // Colours as OLE values (&HBBGGRR): the first colours bar and menus, the second the highlight.
    void setColor1(quint32 oleColor);
    void setColor2(quint32 oleColor);
    quint32 color1() const { return m_color1; }
    quint32 color2() const { return m_color2; }
    bool hasColor1() const { return m_hasColor1; }
    bool hasColor2() const { return m_hasColor2; }

    // parent null: a menu of the bar. Caption "-" makes a separator.
    MenuItem& addItem(const QByteArray& caption, const QByteArray& key, MenuItem* parent,
                      const MenuImage& image = MenuImage::none(), MenuShortcut shortcut = {});
    MenuItem& addPopupRoot(const QByteArray& key);
    MenuItem& item(const QByteArray& key) const;      // throws MenuBarError for an unknown key
    MenuItem* find(const QByteArray& key) const;      // null for an unknown key
    int itemCount() const { return int(m_items.size()); }

    // Shows a popup root's menu at a global position and returns at once.
    void popup(MenuItem& root, const QPoint& globalPos);

signals:
    void itemClick(pultora::ui::MenuItem* item);

private:
    QMenu* childMenu(MenuItem& parent);
    void applyLook();

    QMenuBar* m_bar;
    const ImageList* m_images = nullptr;
    std::vector<std::unique_ptr<MenuItem>> m_items;
    QHash<QByteArray, MenuItem*> m_byKey;
    // Children of the bar when there is one (they take its look from it), else
    // standalone; deleted here if the bar has not taken them with it.
    std::vector<QPointer<QMenu>> m_popups;
    int m_style = 0;
    quint32 m_color1 = 0, m_color2 = 0;
    bool m_hasColor1 = false, m_hasColor2 = false;
    QString m_css; // the look's style sheet, empty for style 0; on the menus only without a bar
};

// Qt key sequence of a shortcut; an empty sequence for none or an unknown key code.
QKeySequence menuKeySequence(MenuShortcut shortcut);

} // namespace pultora::ui
