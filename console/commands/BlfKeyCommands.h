#pragma once
// The commands of the BLF key menu on the key last right-clicked: transfer to
// the key, edit, clear, insert, caption, copy, cut, paste, forwarding and
// do-not-disturb of the key's extension.
#include <QByteArray>
#include <cstdint>
#include <optional>

namespace pultora {

class BlfKeyEditor;
class ConsoleCore;
class LinkCommands;
struct BlfEditContext;

class BlfKeyCommands {
public:
    BlfKeyCommands(ConsoleCore& core, LinkCommands& link, BlfKeyEditor& editor, BlfEditContext& key,
                   bool& importCopyMode)
        : m_core(core), m_link(link), m_editor(editor), m_key(key), m_importCopyMode(importCopyMode) {}

    // index 0 to 13 as the menu's items "BLF0" to "BLF13"; any other does nothing.
    void Pop_BLF_Function(int16_t index);

    // What the clipboard text of a copied key becomes for the paste: its first
    // line only, so that no line break reaches the key file.
    static QByteArray PasteText(const QByteArray& clipboard);

private:
    // The typed text; nothing when it holds a character the key file cannot
    // (the operator has been told which question's text was not stored).
    std::optional<QByteArray> ask(int prompt, int title);
    void copy();
    void paste();

    ConsoleCore& m_core;
    LinkCommands& m_link;
    BlfKeyEditor& m_editor;
    BlfEditContext& m_key;
    bool& m_importCopyMode;
};

} // namespace pultora
