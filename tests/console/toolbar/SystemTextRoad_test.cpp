// The questions whose answer the telephone system is sent, in the console as
// the program composes it against the simulated system: a text with a letter
// Windows-1252 has not is refused while the question is open; a text in
// Windows-1252 is stored and sent byte for byte.
#include "tests/console/toolbar/ToolbarRoadRig.h"

#include "console/toolbar/OperatorPanels.h"
#include "console/toolbar/frm_toolbar.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MenuBar.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

using List = QList<QByteArray>;
using Prompt = pultora::ScriptedPrompter::Prompt;

class SystemTextRoad : public toolbar_road::ToolbarRoadFixture {
protected:
    void SetUp() override
    {
        ToolbarRoadFixture::SetUp();
        if (HasFatalFailure())
            return;
        rig.prompter->prompts.clear();
    }
    void choose(const QByteArray& key) { rig.window().MenuBar1().item(key).action()->trigger(); }
    List sent() const
    {
        List out;
        for (const QByteArray& m : rig.sim->attendantIn)
            out << m.toHex(' ').toUpper();
        return out;
    }
    // The text messages among the sent ones.
    List textMessages() const
    {
        List out;
        for (const QByteArray& m : sent())
            if (m.startsWith("43 "))
                out << m;
        return out;
    }
    QList<Prompt::Kind> promptKinds() const
    {
        QList<Prompt::Kind> out;
        for (const Prompt& p : rig.prompter->prompts)
            out << p.kind;
        return out;
    }
};

struct Question {
    const char* name;
    const char* refused;                // a text with letters Windows-1252 has not
    std::function<void()> ask;
    const char* extension;              // the answer to a question before it; null: none
    const char* title;                  // the question, as the message names it
    const char* setting;                // Setup/...; null: nothing stored
    const char* before;                 // its value before
    const char* item;                   // the menu item that shows it
};

TEST_F(SystemTextRoad, TextsWindows1252CannotHoldAreRefusedAndItsOwnGoOutByteForByte)
{
    const QString control = QString::fromUtf8("M\u00fcller \u017d\u017e");
    const QByteArray controlBytes("\x4D\xFC\x6C\x6C\x65\x72\x20\x8E\x9E", 9);
    const List controlMessages{"43 4D", "43 FC", "43 6C", "43 6C", "43 65", "43 72", "43 20", "43 8E", "43 9E"};
    const Question questions[] = {
        {"forwarding", "12\u1F08\u03B8", [this] { choose("umltgchange"); }, nullptr,
         "Change forwarding target", "Forward", "", "umltgziel"},
        {"night service", "*\u0141\u00f3d\u017a", [this] { choose("Nachtchange"); }, nullptr,
         "Change night service target", "Night", "*", "Nachtziel"},
        {"info text", "\u0141\u00f3d\u017a \u1F08\u03B8", [this] { toolbar().KuvLmButton_Click(18); },
         "11", "Info text", nullptr, nullptr, nullptr},
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(q.name);
        // Refused: the message while the question is open, which the operator then cancels.
        rig.sim->attendantIn.clear();
        rig.prompter->prompts.clear();
        const QList<Prompt::Kind> asked =
            q.extension ? QList<Prompt::Kind>{Prompt::Input, Prompt::Input} : QList<Prompt::Kind>{Prompt::Input};
        if (q.extension)
            rig.prompter->answerInput(q.extension);
        rig.prompter->answerInputText(QString::fromUtf8(q.refused));
        q.ask();
        QList<Prompt::Kind> expected = asked;
        expected << Prompt::Message;
        ASSERT_EQ(promptKinds(), expected);
        const Prompt& message = rig.prompter->prompts.last();
        EXPECT_TRUE(message.text.startsWith("Error: Text not"));
        EXPECT_TRUE(message.text.contains(q.title)) << message.text.constData();
        EXPECT_TRUE(message.text.contains("Windows-1252")) << message.text.constData();
        QTest::qWait(300);
        EXPECT_EQ(sent(), List());
        if (q.setting) {
            EXPECT_EQ(rig.core->GetSetting("Setup", q.setting, q.before), q.before);
            EXPECT_EQ(rig.window().menuText(q.item), QString::fromLatin1(q.before));
        }

        // The control text: no message, stored and sent in Windows-1252.
        rig.prompter->prompts.clear();
        if (q.extension)
            rig.prompter->answerInput(q.extension);
        rig.prompter->answerInputText(control);
        q.ask();
        EXPECT_EQ(promptKinds(), asked);
        if (q.setting) {
            EXPECT_EQ(rig.core->GetSetting("Setup", q.setting), controlBytes);
            EXPECT_EQ(rig.core->settings().text("Setup", q.setting).value_or(QString()), control);
            EXPECT_EQ(rig.window().menuText(q.item), control);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return textMessages().size() >= controlMessages.size(); }, 5000));
            EXPECT_EQ(textMessages(), controlMessages);
        }
    }
}

} // namespace
