/*
 * Gives callers a single object that can be passed wherever any of five window interfaces is
 * wanted. It keeps no state of its own beyond a reference to the console core.
 */
#pragma once
// Stands in for the windows that are not built yet: each operation writes a
// trace line naming the window and does nothing else.
#include "console/window/BlfKeyEditor.h"
#include "console/window/PhoneBookCommands.h"
#include "console/window/PortListWindow.h"
#include "console/window/ServiceWindows.h"
#include "console/window/SettingsDialog.h"

namespace pultora {

// A forward declaration is enough here, because the class only holds a reference to the core.
class ConsoleCore;

class UnbuiltWindows : public BlfKeyEditor,
                       public PortListWindow,
                       public ServiceWindows,
                       public PhoneBookCommands,
                       public SettingsDialog {
public:
    // The core is kept by reference, so it must outlive this object.
    explicit UnbuiltWindows(ConsoleCore& core) : m_core(core) {}

    void Set_BLF_Key(const QByteArray& section, int16_t index, const QByteArray& number, const QByteArray& name,
                     int16_t mode) override;
    void Move_BLF_Keys(const QByteArray& section, int16_t index, int16_t mode) override;
    void Import_BLF_Liste(const QByteArray& section, QWidget* page, int16_t firstIndex) override;
    void Refresh_BLF_Tasten() override;
    void SetPageResizerAttached(QWidget* page, bool attached) override;
    void Show_frm_import(QWidget* owner) override;
    void Show_frm_about(QWidget* owner) override;
    // The one operation here with a result: even without a window behind it, the caller gets a
    // QByteArray back.
    QByteArray Make_SupportText(int16_t mode) override;
    void getUserAppointments(const QByteArray& address, const QByteArray& name) override;
    void Suche_Telefonbuch(int16_t field) override;
    void Show_Book_Details() override;
    void Show_frm_setup(QWidget* owner) override;

private:
    void notBuilt(const QByteArray& operation, const QByteArray& window);
    ConsoleCore& m_core;
};

} // namespace pultora
