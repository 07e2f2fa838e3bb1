#pragma once
// The settings tool's one window: hides the BLF pages with the main window or
// not, the console's menu style and the phone-book file, written to the
// console's settings store on Save; five key codes shown but not saved.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pultora {
class SettingsStore;
namespace filedialog { class FileDialogBackend; }
}

namespace pultora::justor {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // store: the console's settings store; programDir: where the file dialog
    // starts; backend: the file dialog (empty: Qt's).
    Form1(SettingsStore& store, const QString& programDir,
          std::shared_ptr<filedialog::FileDialogBackend> backend = nullptr, QWidget* parent = nullptr);

    void Form_Load();
    void lese_einstellungen();
    void Speicher_einstellungen();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The menu styles by list index, as the console's menu bar takes them.
    static const char* const MenuStyles[4];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    int listIndex() const;
    int checkValue() const;

    SettingsStore& m_store;
    QString m_programDir;
    std::shared_ptr<filedialog::FileDialogBackend> m_backend;
    QByteArray m_appName;

    QCheckBox* m_check = nullptr;
    QLabel* m_label1 = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QLabel* m_label3[5] = {};
    QLineEdit* m_textKey[5] = {};
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command3 = nullptr;
};

}
