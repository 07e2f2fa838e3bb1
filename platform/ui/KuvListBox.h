#pragma once
// The call bar: groups known by key, each with a header, holding entries
// known by key with a text and an icon number of the icon list. Groups and
// entries are numbered from 1 in the order they were added. Keys and headers
// are bytes (Windows-1252); an entry's text is given as it is shown.
#include "platform/ui/CallBarView.h"

#include <QByteArray>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace pultora::ui {

class ImageList;

class KuvListBox : public QWidget {
    Q_OBJECT
public:
    explicit KuvListBox(QWidget* parent = nullptr);

    QTreeWidget* view() const { return m_view; }
    void setIconList(const ImageList* icons);

    // Groups. A group key used twice is refused (answer 0).
    int addGroup(const QByteArray& key, const QByteArray& header, bool open);
    int groupCount() const;
    int groupNumber(const QByteArray& key) const;  // 0 for an unknown key
    QByteArray groupName(int group) const;         // the group's own key
    bool setGroupHeader(int group, const QByteArray& header);
    QByteArray groupHeader(int group) const;
    bool openGroup(int group, bool open);
    bool isGroupOpen(int group) const;
    // The entry a group reports: its selected entry, else its oldest; empty without entries.
    QByteArray groupKey(int group) const;

    // Entries of a group, numbered from 1. Operations on what does not exist answer false or empty.
    int entryCount(int group) const;
    bool addEntry(int group, const QByteArray& key, const QString& text, int icon);
    bool removeEntry(int group, int entry);
    int findEntry(int group, const QByteArray& key) const; // 0 when absent
    QByteArray entryKey(int group, int entry) const;
    QString entryText(int group, int entry) const;
    int entryIcon(int group, int entry) const;             // -1 when absent
    bool selectEntry(int group, int entry);

    // After a new entry: bring the newest entry of the bar into view.
    void refresh();

signals:
    void entryChosen(int group, const QByteArray& key);
    void mouseButton(int button, int shift, int x, int y); // button 1 left, 2 right, 4 middle

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* groupItem(int group) const;
    QTreeWidgetItem* entryItem(int group, int entry) const;

    CallBarView* m_view;
    const ImageList* m_icons = nullptr;
    QTreeWidgetItem* m_newest = nullptr;
    // A double click on a group's header row, away from its arrow, opens or
    // closes that group once, as a tree does.
    void secondPress();

    bool m_secondPress = false; // the second press of a double click is down
    int m_pressedHeader = 0;    // the group whose header row the first press hit beside its arrow, else 0
};

} // namespace pultora::ui
