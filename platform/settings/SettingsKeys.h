#pragma once

// The keys of the per-user settings store that the console, its settings
// dialog and the settings tool share: each with its section and the value an
// absent key reads as (none: an empty value). Spellings are those of the
// stored files; the store matches names without regard to case, but writes a
// new name as it is given, so a spelling here is what other programs see.

namespace pultora::setting {

struct Key {
    const char* section;
    const char* key;
    const char* def = nullptr;   // what an absent key reads as; none: empty

    // The same key in another section (the per-page keys of the BLF pages).
    constexpr Key in(const char* otherSection) const { return {otherSection, key, def}; }
};

// The default of a key that holds a whole number, for the values a program
// holds before it reads the store (and keeps when a stored text is out of range).
constexpr long long defaultNumber(const Key& k)
{
    long long n = 0;
    for (const char* p = k.def; p && *p >= '0' && *p <= '9'; ++p)
        n = n * 10 + (*p - '0');
    return n;
}

// The application whose store and keyring entries the console and the
// settings tool share; also the console's window title.
inline constexpr char AppName[] = "Pultora 2.0";

namespace Setup {
// Connection.
inline constexpr Key UsedPort{"Setup", "UsedPort"};
inline constexpr Key ZOVR{"Setup", "ZOVR"};
inline constexpr Key UsedNumber{"Setup", "Used-Number"};
inline constexpr Key UsedPSW{"Setup", "Used-PSW"};
inline constexpr Key UsedVolume{"Setup", "UsedVolume"};
inline constexpr Key MixerDevice{"Setup", "MixerDevice"};
inline constexpr Key SoundDeviceOut{"Setup", "SoundDeviceOut"};
inline constexpr Key SoundDeviceIn{"Setup", "SoundDeviceIn"};
// Program.
inline constexpr Key Database{"Setup", "Database"};
inline constexpr Key HideBlf{"Setup", "HideBlf", "1"};
inline constexpr Key MenuStyle{"Setup", "MenuStyle", "1"};
inline constexpr Key BLF_ShowIcon{"Setup", "BLF_ShowIcon", "0"};
// The console telephone's keys.
inline constexpr Key KeyService{"Setup", "KeyService", "18"};
inline constexpr Key KeyWW{"Setup", "KeyWW", "19"};
inline constexpr Key KeyLeft{"Setup", "KeyLeft", "15"};
inline constexpr Key KeyOK{"Setup", "KeyOK", "17"};
inline constexpr Key KeyRight{"Setup", "KeyRight", "16"};
// Call icons: 1-based image numbers of the call bar.
inline constexpr Key Call_Extern{"Setup", "Call_Extern", "1"};
inline constexpr Key Call_Intern{"Setup", "Call_Intern", "2"};
inline constexpr Key Forw_Extern{"Setup", "Forw_Extern", "3"};
inline constexpr Key Forw_Intern{"Setup", "Forw_Intern", "4"};
inline constexpr Key Recall_Extern{"Setup", "Recall_Extern", "5"};
inline constexpr Key Recall_Intern{"Setup", "Recall_Intern", "6"};
inline constexpr Key Dor_Call{"Setup", "Dor_Call", "7"};
inline constexpr Key Vip_Call{"Setup", "Vip_Call", "8"};
inline constexpr Key Other_Call{"Setup", "Other_Call", "9"};
// BLF key colours (OLE colours).
inline constexpr Key BLF_Called{"Setup", "BLF_Called", "8454143"};
inline constexpr Key BLF_Int_Busy{"Setup", "BLF_Int_Busy", "8454016"};
inline constexpr Key BLF_Ext_Busy{"Setup", "BLF_Ext_Busy", "255"};
inline constexpr Key BLF_Forward{"Setup", "BLF_Forward", "16744448"};
inline constexpr Key BLF_Disturb{"Setup", "BLF_Disturb", "12615935"};
// The five message texts, MsgTxt1 to MsgTxt5.
inline constexpr Key MsgTxt[5] = {{"Setup", "MsgTxt1"}, {"Setup", "MsgTxt2"}, {"Setup", "MsgTxt3"},
                                  {"Setup", "MsgTxt4"}, {"Setup", "MsgTxt5"}};
// The destinations of the forwarding and night keys.
inline constexpr Key Forward{"Setup", "Forward"};
inline constexpr Key Night{"Setup", "Night", "*"};
// The feature indicators' states as the console last showed them (1 or 0).
inline constexpr Key UseTon{"Setup", "UseTon", "0"};
inline constexpr Key UseRinger{"Setup", "UseRinger", "0"};
inline constexpr Key Secret{"Setup", "Secret", "0"};
inline constexpr Key NightOff{"Setup", "NightOff", "1"};
// The console's own port index. Written under this spelling of the section,
// which is the section Setup to the store.
inline constexpr Key AttendantPort{"SETUP", "AttendantPort"};
// "1" selects the softphone's USB sound device; nothing writes it.
inline constexpr Key UsedQRNUSB{"Setup", "Used-QRNUSB"};
// 1: a colleague's calendar is found by name, else by mail address.
inline constexpr Key UseOLName{"Setup", "UseOLName"};
} // namespace Setup

// The function keys' key codes; the default is the key's own number.
namespace Keycode {
inline constexpr Key Key_Answer{"Keycode", "Key_Answer", "2"};
inline constexpr Key Key_Cut{"Keycode", "Key_Cut", "3"};
inline constexpr Key Key_Transfer{"Keycode", "Key_Transfer", "4"};
inline constexpr Key Key_Hold{"Keycode", "Key_Hold", "5"};
inline constexpr Key Key_Park{"Keycode", "Key_Park", "6"};
inline constexpr Key Key_Consultation_return{"Keycode", "Key_Consultation_return", "7"};
inline constexpr Key Key_Toggle{"Keycode", "Key_Toggle", "8"};
inline constexpr Key Key_Forward{"Keycode", "Key_Forward", "9"};
inline constexpr Key Key_CallBack{"Keycode", "Key_CallBack", "10"};
inline constexpr Key Key_Mute{"Keycode", "Key_Mute", "11"};
inline constexpr Key Key_Consultation{"Keycode", "Key_Consultation", "12"};
} // namespace Keycode

namespace Sonstiges {
inline constexpr Key UsedPhoneBook{"Sonstiges", "UsedPhoneBook", "3"};
inline constexpr Key Brail{"Sonstiges", "Brail", "2"};
inline constexpr Key BrailActiv{"Sonstiges", "BrailActiv"};
inline constexpr Key Show{"Sonstiges", "Show", "1"};
inline constexpr Key HoldText{"Sonstiges", "HoldText", "0"};
inline constexpr Key Statistik{"Sonstiges", "Statistik", "0"};
inline constexpr Key PultoraServer{"Sonstiges", "PultoraServer"};
inline constexpr Key PultoraPort{"Sonstiges", "PultoraPort", "3001"};
inline constexpr Key ServerActiv{"Sonstiges", "ServerActiv", "0"};
inline constexpr Key ShowToolbar{"Sonstiges", "ShowToolbar", "0"};
inline constexpr Key Supportadr{"Sonstiges", "Supportadr", "support@pultora.example"};
// 1: the contact search takes in the subfolders of the contacts folder.
inline constexpr Key OLFolder{"Sonstiges", "OLFolder", "1"};
} // namespace Sonstiges

namespace Ldap {
inline constexpr Key IpAdresse{"Ldap", "IpAdresse"};
inline constexpr Key IPort{"Ldap", "IPort", "389"};
inline constexpr Key Suchbasis{"Ldap", "Suchbasis"};
inline constexpr Key Name{"Ldap", "Name", "sn"};
inline constexpr Key Firma{"Ldap", "Firma", "company"};
inline constexpr Key Phone1{"Ldap", "Phone1", "telephonenumber"};
inline constexpr Key Phone2{"Ldap", "Phone2", "mobile"};
inline constexpr Key Phone3{"Ldap", "Phone3", "homephone"};
inline constexpr Key Email{"Ldap", "Email", "mail"};
inline constexpr Key Givenname{"Ldap", "Givenname", "givenname"};
inline constexpr Key NoConversion{"Ldap", "NoConversion"};
inline constexpr Key Timeout{"Ldap", "Timeout", "5"};
inline constexpr Key sizelimit{"Ldap", "sizelimit", "100"};
} // namespace Ldap

namespace Language {
inline constexpr Key Used{"Language", "Used", "0"};
} // namespace Language

namespace Trace {
inline constexpr Key TraceOn{"Trace", "TraceOn", "0"};
inline constexpr Key UseDebugview{"Trace", "UseDebugview", "0"};
} // namespace Trace

// A window's place in twips, each key in the window's own section.
struct Place {
    Key left, top, height, width;

    constexpr Place in(const char* otherSection) const
    {
        return {left.in(otherSection), top.in(otherSection), height.in(otherSection), width.in(otherSection)};
    }
};

// The BLF pages keep their settings in a section each, read as "Blf1" and
// "Blf2" (the pages write their window places as "BLF1"/"BLF2"; the store
// treats both as one section). Use a key with Blf::Page(n).
namespace Blf {
constexpr const char* Page(int page) { return page == 1 ? "Blf1" : "Blf2"; }
// The spelling under which a page writes its place.
constexpr const char* PlacePage(int page) { return page == 1 ? "BLF1" : "BLF2"; }
inline constexpr Key Totalcount{"Blf1", "Totalcount"};
inline constexpr Key Caption{"Blf1", "Caption"};
inline constexpr Key BLF_Show{"Blf1", "BLF_Show"};
inline constexpr Key Usedname{"Blf1", "Usedname"};
inline constexpr Key Bold{"Blf1", "Bold"};
// A page's place, in the page's section.
inline constexpr Key Left{"Blf1", "Left", "10"};
inline constexpr Key Top{"Blf1", "Top"};
inline constexpr Key Height{"Blf1", "Height"};
inline constexpr Key Width{"Blf1", "Width"};
inline constexpr Place Window{Left, Top, Height, Width};
} // namespace Blf

namespace Main {
inline constexpr Place Window{{"Main", "Left", "10"}, {"Main", "Top", "10"},
                              {"Main", "Height", "7950"}, {"Main", "Width", "6000"}};
} // namespace Main

namespace ToolBar {
inline constexpr Place Window{{"ToolBar", "Left"}, {"ToolBar", "Top"}, {"ToolBar", "Height"}, {"ToolBar", "Width"}};
} // namespace ToolBar

// The phone-book entry editor and the key import keep only their position.
namespace Book {
inline constexpr Key Left{"Book", "Left", "100"};
inline constexpr Key Top{"Book", "Top", "100"};
} // namespace Book

namespace Import {
inline constexpr Key Left{"Import", "Left", "100"};
inline constexpr Key Top{"Import", "Top", "100"};
} // namespace Import

// The feature codes the telephone system sends, a key each (the names are
// the feature list's); an absent code reads as empty.
inline constexpr char Lm_Code[] = "Lm_Code";

// The status groups: a key per group, named and valued by the group's name;
// the members of each group in a nested section of its own, under keys 1, 2...
inline constexpr char Group[] = "Group";

} // namespace pultora::setting
