/*
 * Carries out the BLF key menu on the key described by the shared record m_key, which a right
 * click fills. Pop_BLF_Function copies that record, asks for text where a command needs it, and
 * hands the change to the key editor or the call command to LinkCommands. Copy and paste exchange
 * one key entry through the clipboard as a number and a name parted by byte 7F. While the shared
 * m_importCopyMode flag is set, the next paste imports a list instead.
 */
#include "console/commands/BlfKeyCommands.h"

#include "console/window/BlfEditContext.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/window/BlfKeyEditor.h"
#include "console/commands/LinkCommands.h"
#include "platform/ui/ScreenText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pultora {
namespace {
const QByteArray kSeparator("\x7F", 1);
// Stands in the number's place for a key that has a caption but no number; such a key is set with
// mode 3, not 1.
const QByteArray kCaptionOnly("XXX");
} // namespace

QByteArray BlfKeyCommands::PasteText(const QByteArray& clipboard)
{
    qsizetype end = clipboard.size();
    // The earlier of the two breaks wins, whichever kind it is: "21", 7F, "Anna", CR, LF is cut at
    // 7, before the CR. Without a break the whole text stays.
    for (const char c : {'\r', '\n'}) {
        const qsizetype at = clipboard.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    return clipboard.left(end);
}

std::optional<QByteArray> BlfKeyCommands::ask(int prompt, int title)
{
    InputRequest r;
    r.prompt = m_core.lese_Sprache(prompt);
    r.title = m_core.lese_Sprache(title);
    r.caption1 = m_core.Std_Text(1024);
    r.caption2 = m_core.Std_Text(1025);
    // The key file is a profile file in Windows-1252, as every reader of it takes it.
    return m_core.Show_Input1252(r, "The key file cannot hold every character of this text; nothing of the key "
                                    "was changed.");
}

void BlfKeyCommands::copy()
{
    // The entry is read from the user's key file, not from the record, so the clipboard gets it
    // exactly as stored, separator included.
    const QByteArray entry =
        m_core.lese_ini(m_key.PageSection, QByteArray::number(m_key.KeyIndex), m_core.paths().File_UserCfg);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ui::screenText(entry));
}

void BlfKeyCommands::paste()
{
    const QByteArray section = m_key.PageSection;
    const int16_t index = m_key.KeyIndex;
    if (m_importCopyMode) {
        QWidget* page = m_key.PageWindow;
        // The resizer is off the page while the import works on it. Afterwards the page is taken
        // from the record again, not from the earlier pointer.
        m_editor.SetPageResizerAttached(page, false);
        m_editor.Import_BLF_Liste(section, page, index);
        m_editor.SetPageResizerAttached(m_key.PageWindow, true);
        m_importCopyMode = false;
        return;
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QByteArray text = PasteText(clipboard ? ui::bytesFromScreen(clipboard->text()) : QByteArray());
    // Text without the separator is no copied key: it beeps and leaves the key as it was.
    if (!text.contains(kSeparator)) {
        m_core.prompter().Beep();
        return;
    }
    const QByteArray number = Get_Piece(text, kSeparator, 1);
    const QByteArray name = Get_Piece(text, kSeparator, 2);
    // The key is cleared before either kind of content is set. "XXX", 7F, "Sales" then gives a
    // caption key "Sales"; "21", 7F, "Anna" gives number 21 with the name Anna.
    m_editor.Set_BLF_Key(section, index, QByteArray(), QByteArray(), 2);
    if (number == kCaptionOnly) {
        m_editor.Set_BLF_Key(section, index, kCaptionOnly, name, 3);
    } else {
        m_editor.Set_BLF_Key(section, index, number, name, 1);
        m_editor.Refresh_BLF_Tasten();
    }
}

void BlfKeyCommands::Pop_BLF_Function(int16_t index)
{
    // Copied before a question: the record only changes by another right click.
    const QByteArray section = m_key.PageSection;
    const int16_t key = m_key.KeyIndex;
    const QByteArray number = m_key.KeyNumber;
    switch (index) {
    case 0:
        m_link.Sende_Umlegen(number);
        break;
    case 1: {
        const std::optional<QByteArray> newNumber = ask(1022, 1007);
        // A cancelled or empty number ends the command, whereas an empty name is accepted and only
        // a cancelled one ends it. Nothing is set until both answers are in.
        if (!newNumber || newNumber->isEmpty())
            return;
        const std::optional<QByteArray> name = ask(1013, 1007);
        if (!name)
            return;
        m_editor.Set_BLF_Key(section, key, *newNumber, *name, 1);
        m_editor.Refresh_BLF_Tasten();
        break;
    }
    case 2:
        m_editor.Set_BLF_Key(section, key, QByteArray(), QByteArray(), 2);
        break;
    case 3:
        m_editor.Move_BLF_Keys(section, key, 1);
        break;
    case 4: {
        const std::optional<QByteArray> caption = ask(1017, 1016);
        if (caption && !caption->isEmpty())
            m_editor.Set_BLF_Key(section, key, kCaptionOnly, *caption, 3);
        break;
    }
    case 6:
        copy();
        break;
    case 7:
        // The copy comes first because it reads the stored entry, which the move is about to
        // change.
        copy();
        m_editor.Move_BLF_Keys(section, key, 2);
        break;
    case 8:
        paste();
        break;
    case 11:
        m_link.Umleitung_Tln(number, 1);
        break;
    case 12:
        m_link.Umleitung_Tln(number, 0);
        break;
    case 13:
        m_link.DND_Aus_Tln(number);
        break;
    default:
        break;
    }
}

} // namespace pultora
