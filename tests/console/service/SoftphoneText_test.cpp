/*
 * Checks how a text is picked out of a softphone object by its place after ErrorCause, not by its
 * own name. Small QObject classes declare their properties in a chosen order, which Qt's
 * meta-object keeps, and the tests hand such objects to SoftphoneText and compare the returned
 * bytes. Since the classes live in this source file, the moc include at its end has to stay.
 */
#include "console/service/SoftphoneText.h"

#include <QObject>
#include <gtest/gtest.h>

namespace pultora {
namespace {

// Members in the softphone's order: the cause, one member, then its text.
class SoftphoneWithText : public QObject {
    Q_OBJECT
    Q_PROPERTY(int RegistrationState READ RegistrationState)
    Q_PROPERTY(int ErrorCause READ ErrorCause)
    Q_PROPERTY(int LineCount READ LineCount)
    Q_PROPERTY(QString ProductText READ ProductText)
    Q_PROPERTY(QString Other READ Other)
public:
    int RegistrationState() const { return 3; }
    int ErrorCause() const { return 0; }
    int LineCount() const { return 2; }
    QString ProductText() const { return QStringLiteral("Quorvel 2.4 \u00e9"); }
    // Read-only text as well, but third after the cause: a count that runs one too far returns
    // this.
    QString Other() const { return QStringLiteral("wrong"); }
};

// The second member after the cause can be written: not the read-only text.
class SoftphoneWithSetting : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ErrorCause READ ErrorCause)
    Q_PROPERTY(int LineCount READ LineCount)
    Q_PROPERTY(QString Name READ Name WRITE setName)
public:
    int ErrorCause() const { return 0; }
    int LineCount() const { return 2; }
    QString Name() const { return QStringLiteral("set"); }
    void setName(const QString&) {}
};

class SoftphoneWithoutText : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ErrorCause READ ErrorCause)
public:
    int ErrorCause() const { return 0; }
};

TEST(SoftphoneText, TheReadOnlyTextSecondAfterTheCause)
{
    SoftphoneWithText phone;
    // The é (U+00E9) comes back as the single byte E9; UTF-8 would give two bytes.
    EXPECT_EQ(SoftphoneText(&phone), "Quorvel 2.4 \xe9");
}

TEST(SoftphoneText, EmptyWhenThereIsNoSuchText)
{
    SoftphoneWithSetting setting;
    SoftphoneWithoutText without;
    QObject plain;
    EXPECT_EQ(SoftphoneText(&setting), "");
    EXPECT_EQ(SoftphoneText(&without), "");
    EXPECT_EQ(SoftphoneText(&plain), "");
    EXPECT_EQ(SoftphoneText(nullptr), "");
}

} // namespace
} // namespace pultora

#include "SoftphoneText_test.moc"
