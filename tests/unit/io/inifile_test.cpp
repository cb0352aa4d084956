/*
 * Tests the ini file class from loading through changing keys to saving, mostly by comparing whole
 * files byte for byte. Put and Get work on the scratch folder directly, while ModulePath names the
 * same files for the class under test. A load ends as good, missing or damaged, and after either
 * failure no key may be left. Saving must keep comments, unknown keys, line breaks and order, and
 * must never write a line that reads back as something else.
 */
#include <gtest/gtest.h>

#include <string>

#include "iotesting.h"
#include "tovinifile.h"

namespace {

// Owns one reference for the test's lifetime.
struct Ini {
    Ini() : p(TOVIniFile::Create()) {}
    ~Ini() {
        if (p) p->Release();
    }
    TOVIniFile* operator->() const { return p; }
    TOVIniFile* p;
};

int LoadText(TOVIniFile* ini, const std::string& text) {
    return ini->LoadFmBytes(text.data(), (int)text.size());
}

std::string Value(TOVIniFile* ini, const char16_t* key) {
    // "<missing>" means GetKey reported a failure; "<unset>" would mean it reported success
    // without writing a value.
    TOVString out(u"<unset>");
    if (ini->GetKey(key, out) != 0) return "<missing>";
    return Utf8(out);
}

class IniFileTest : public ScratchDir {};

TEST_F(IniFileTest, SaveFileWithOneKeyKeepsEverythingElse) {
    // A save file the game did not write itself: the keys it never writes must survive a settings save.
    Put("Q72Cobalt/GameSave.cfg", "; kept\n[QCB]\nSound=0\nLanguage=3\nAI=4294967295\n\n[Bot]\n"
                                  "VAR_PLAY_MIN_PLAY=2\n");
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, ini->LoadFmFile(ModulePath("Q72Cobalt/GameSave.cfg")));
    EXPECT_EQ("0", Value(ini.p, u"QCB\\Sound"));

    // SetKey only changes a key that is there, so it fails for Poc. CreateKey is the call that
    // adds one.
    EXPECT_EQ(0, ini->SetKey(u"QCB\\Sound", u"1", 0));
    EXPECT_NE(0, ini->SetKey(u"QCB\\Poc", u"1", 0));
    EXPECT_EQ(0, ini->CreateKey(u"QCB\\Poc", u"1"));
    EXPECT_EQ(0, ini->CreateKey(u"QCB\\SoundVol", u"2"));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("Q72Cobalt/GameSave.cfg")));

    // The new keys follow the section's last key, before the blank line that parts it from [Bot].
    // AI=4294967295 does not fit a signed 32-bit int and survives because values stay text.
    EXPECT_EQ("; kept\n[QCB]\nSound=1\nLanguage=3\nAI=4294967295\nPoc=1\nSoundVol=2\n\n[Bot]\n"
              "VAR_PLAY_MIN_PLAY=2\n",
              Get("Q72Cobalt/GameSave.cfg"));
}

TEST_F(IniFileTest, OnlySoundKeyRoundTrips) {
    Put("GameSave.cfg", "[QCB]\nSound=0\n");
    {
        // This object is gone before the file is read again, so the values checked below can only
        // come from the disk.
        Ini ini;
        ASSERT_EQ(TOVIoObject::kOk, ini->LoadFmFile(ModulePath("GameSave.cfg")));
        for (const char16_t* key : {u"QCB\\Sound", u"QCB\\Poc", u"QCB\\AllCash", u"QCB\\SoundVol"}) {
            // The way to write a key that may or may not exist: try SetKey, and create the key
            // when that fails.
            if (ini->SetKey(key, u"7", 0) != 0) {
                ASSERT_EQ(0, ini->CreateKey(key, u"7"));
            }
        }
        ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("GameSave.cfg")));
    }
    Ini again;
    ASSERT_EQ(TOVIoObject::kOk, again->LoadFmFile(ModulePath("GameSave.cfg")));
    for (const char16_t* key : {u"QCB\\Sound", u"QCB\\Poc", u"QCB\\AllCash", u"QCB\\SoundVol"})
        EXPECT_EQ("7", Value(again.p, key));
    EXPECT_EQ("<missing>", Value(again.p, u"QCB\\Language"));
}

TEST_F(IniFileTest, KeysAreSectionBackslashName) {
    Ini ini;
    // The name ix stands in two sections, so only the section part of the key tells them apart.
    // The key top comes before any section and is asked for by its bare name. Spaces around the
    // name and the value are not part of them.
    ASSERT_EQ(TOVIoObject::kOk, LoadText(ini.p, "top=1\n[Table_List]\nix = 12 \niy=3\n[User_List]\nix=99\n"));
    EXPECT_EQ("12", Value(ini.p, u"Table_List\\ix"));
    EXPECT_EQ("99", Value(ini.p, u"User_List\\ix"));
    EXPECT_EQ("1", Value(ini.p, u"top"));
    // Names match whole: "i" must not find "ix", and neither a section alone nor an empty name is
    // a key.
    EXPECT_EQ("<missing>", Value(ini.p, u"Table_List\\i"));
    EXPECT_EQ("<missing>", Value(ini.p, u"Table_List"));
    EXPECT_EQ("<missing>", Value(ini.p, u"Table_List\\"));
    EXPECT_EQ("<missing>", Value(ini.p, u"Nowhere\\ix"));
    // Names match without regard to ASCII case, as a hand-edited file expects.
    EXPECT_EQ("12", Value(ini.p, u"table_list\\IX"));
}

TEST_F(IniFileTest, GetKeyLeavesOutAloneWhenMissing) {
    Ini ini;
    // A caller can put its default in the output first and leave the result unchecked, as long as
    // a failed GetKey does not touch it.
    TOVString out(u"default");
    EXPECT_NE(0, ini->GetKey(u"QCB\\Sound", out));
    EXPECT_EQ("default", Utf8(out));
}

TEST_F(IniFileTest, KeyWrittenIsReadBackIncludingWideText) {
    Ini ini;
    // The three characters take 2, 3 and 4 bytes in UTF-8, and the last is a surrogate pair in
    // UTF-16, so each length of encoding goes out and back once.
    EXPECT_EQ(0, ini->CreateKey(u"System\\SaveDir", u"/save/\u00e9\u4e2d\U0001F0A1"));
    EXPECT_EQ(0, ini->CreateKey(u"System\\Empty", u""));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("sys.ini")));
    EXPECT_EQ("[System]\nSaveDir=/save/\xc3\xa9\xe4\xb8\xad\xf0\x9f\x82\xa1\nEmpty=\n", Get("sys.ini"));

    Ini back;
    ASSERT_EQ(TOVIoObject::kOk, back->LoadFmFile(ModulePath("sys.ini")));
    TOVString v;
    ASSERT_EQ(0, back->GetKey(u"System\\SaveDir", v));
    EXPECT_TRUE(v == u"/save/\u00e9\u4e2d\U0001F0A1");
    // v still holds the folder from the read before, so an empty value has to replace it. An empty
    // value is found, not missing.
    ASSERT_EQ(0, back->GetKey(u"System\\Empty", v));
    EXPECT_EQ(0, v.GetLength());
}

TEST_F(IniFileTest, MissingDamagedAndGoodFilesAreToldApart) {
    struct Case {
        const char* what;
        std::string bytes; // "" with missing set: no file at all
        bool missing;
        int result;
    };
    // The two size cases sit on either side of the limit: kMaxSize + 1 line breaks are one byte
    // too many, while the 14 bytes of "[QCB]\nSound=0\n" plus kMaxSize - 14 breaks are exactly
    // kMaxSize.
    const Case cases[] = {
        {"no file", "", true, TOVIoObject::kMissing},
        {"empty file", "", false, TOVIoObject::kOk},
        {"bom, crlf, comments, blanks", "\xEF\xBB\xBF# top\r\n\r\n[QCB]\r\n; note\r\nSound=0\r\n", false,
         TOVIoObject::kOk},
        {"last line without a break", "[QCB]\nSound=0", false, TOVIoObject::kOk},
        {"tab around names", "\t[ QCB ]\t\nSound\t=\t0\n", false, TOVIoObject::kOk},
        {"nul byte", std::string("[QCB]\nSound=0\n\0\n", 17), false, TOVIoObject::kDamaged},
        {"invalid utf-8", "[QCB]\nSound=\xff\n", false, TOVIoObject::kDamaged},
        {"overlong utf-8", "[QCB]\nSound=\xc0\xaf\n", false, TOVIoObject::kDamaged},
        {"cut utf-8 at the end", "[QCB]\nSound=\xe4\xb8", false, TOVIoObject::kDamaged},
        {"utf-16 surrogate in utf-8", "[QCB]\nSound=\xed\xa0\x80\n", false, TOVIoObject::kDamaged},
        {"line that is no key", "[QCB]\nSound 0\n", false, TOVIoObject::kDamaged},
        {"unclosed section", "[QCB\nSound=0\n", false, TOVIoObject::kDamaged},
        {"empty key name", "[QCB]\n=0\n", false, TOVIoObject::kDamaged},
        {"control character", "[QCB]\nSound=\x01\n", false, TOVIoObject::kDamaged},
        {"binary junk", "\x89PNG\r\n\x1a\n", false, TOVIoObject::kDamaged},
        {"more lines than an ini file holds", std::string(TOVIniFile::kMaxSize + 1, '\n'), false,
         TOVIoObject::kDamaged},
        {"as large as an ini file may be", "[QCB]\nSound=0\n" + std::string(TOVIniFile::kMaxSize - 14, '\n'),
         false, TOVIoObject::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the case before, so that a case with missing set really finds
        // none.
        std::filesystem::remove(Host("GameSave.cfg"));
        if (!c.missing) Put("GameSave.cfg", c.bytes);
        Ini ini;
        TraceSink sink;
        EXPECT_EQ(c.result, ini->LoadFmFile(ModulePath("GameSave.cfg")));
        // The result stays available after the load, for code that did not keep the return value.
        EXPECT_EQ(c.result, ini->GetLastLoadResult());
        if (c.result == TOVIoObject::kDamaged) {
            EXPECT_NE(std::string::npos, sink.Text().find("GameSave.cfg")) << sink.Text();
        }
        // Nothing of a refused file is kept, not even a good line before the damage, such as the
        // Sound=0 ahead of the nul byte.
        if (c.result != TOVIoObject::kOk) {
            EXPECT_EQ("<missing>", Value(ini.p, u"QCB\\Sound"));
        } else if (!c.bytes.empty()) {
            // The empty file also loads well but has no key to look for, so it is left out here.
            EXPECT_EQ("0", Value(ini.p, u"QCB\\Sound"));
        }
    }
}

TEST_F(IniFileTest, LoneSurrogatesAreSavedAsReplacementsSoTheFileStaysReadable) {
    Ini ini;
    // 0xD800, 0xDC00 and the 0xDBFF before the end have no partner and each become U+FFFD. 0xD83C
    // with 0xDCA1 is a proper pair, U+1F0A1, and must come through whole. Written as they are, the
    // lone ones would make UTF-8 that the loader refuses as damaged.
    const char16_t value[] = {'a', 0xD800, 'b', 0xDC00, 0xD83C, 0xDCA1, 0xDBFF, 0};
    ASSERT_EQ(0, ini->CreateKey(u"QCB\\Name", value));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("GameSave.cfg")));
    Ini back;
    ASSERT_EQ(TOVIoObject::kOk, back->LoadFmFile(ModulePath("GameSave.cfg")));
    TOVString v;
    ASSERT_EQ(0, back->GetKey(u"QCB\\Name", v));
    EXPECT_TRUE(v == u"a\uFFFDb\uFFFD\U0001F0A1\uFFFD");
}

TEST_F(IniFileTest, FolderGivenAsFileIsDamagedNotMissing) {
    std::filesystem::create_directories(Host("GameSave.cfg"));
    Ini ini;
    TraceSink sink;
    EXPECT_EQ(TOVIoObject::kDamaged, ini->LoadFmFile(ModulePath("GameSave.cfg")));
}

TEST_F(IniFileTest, FailedLoadEmptiesWhatWasLoadedBefore) {
    Put("good.ini", "[QCB]\nSound=0\n");
    // The second line has no '=', so it is no key, and the trace counts lines from 1.
    Put("bad.ini", "[QCB]\nSound\n");
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, ini->LoadFmFile(ModulePath("good.ini")));
    TraceSink sink;
    EXPECT_EQ(TOVIoObject::kDamaged, ini->LoadFmFile(ModulePath("bad.ini")));
    // The same object held Sound=0 from the good file. Without the emptying, old settings would
    // pass for those of the damaged file.
    EXPECT_EQ("<missing>", Value(ini.p, u"QCB\\Sound"));
    EXPECT_NE(std::string::npos, sink.Text().find("line 2")) << sink.Text();
}

TEST_F(IniFileTest, SaveCreatesTheFoldersAndLeavesNoTemporaryFile) {
    Ini ini;
    ASSERT_EQ(0, ini->CreateKey(u"QCB\\Sound", u"1"));
    // Neither folder exists yet; both levels are made on the way.
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("save/Q72Cobalt/GameSave.cfg")));
    EXPECT_EQ("[QCB]\nSound=1\n", Get("save/Q72Cobalt/GameSave.cfg"));
    // The folder holds the saved file alone, so whatever the save used on the way is gone.
    EXPECT_EQ(std::vector<std::string>{"GameSave.cfg"}, Entries("save/Q72Cobalt"));

    // Saving again over the file replaces it whole, still with nothing left beside it.
    ASSERT_EQ(0, ini->SetKey(u"QCB\\Sound", u"0", 0));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("save/Q72Cobalt/GameSave.cfg")));
    EXPECT_EQ("[QCB]\nSound=0\n", Get("save/Q72Cobalt/GameSave.cfg"));
    EXPECT_EQ(std::vector<std::string>{"GameSave.cfg"}, Entries("save/Q72Cobalt"));
}

TEST_F(IniFileTest, SaveThatCannotWriteReportsItAndKeepsTheOldFile) {
    Put("ro/GameSave.cfg", "[QCB]\nSound=0\n");
    // A folder in place of the file: the rename cannot replace it.
    std::filesystem::create_directories(Host("blocked/GameSave.cfg/inner"));
    Ini ini;
    ASSERT_EQ(0, ini->CreateKey(u"QCB\\Sound", u"1"));
    TraceSink sink;
    EXPECT_EQ(TOVIoObject::kWriteFailed, ini->SaveToFile(ModulePath("blocked/GameSave.cfg")));
    // The failed save must clear up after itself as well: only the folder standing in the way is
    // left.
    EXPECT_EQ(std::vector<std::string>{"GameSave.cfg"}, Entries("blocked"));
    // A parent that is a file cannot be made a folder.
    EXPECT_EQ(TOVIoObject::kWriteFailed, ini->SaveToFile(ModulePath("ro/GameSave.cfg/x.cfg")));
    // Here the old file was named as a folder in the path, and its content must not be touched by
    // the attempt.
    EXPECT_EQ("[QCB]\nSound=0\n", Get("ro/GameSave.cfg"));
}

TEST_F(IniFileTest, CrlfAndBomAreKeptOnSave) {
    Put("a.ini", "\xEF\xBB\xBF[QCB]\r\nSound = 0 \r\n");
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, ini->LoadFmFile(ModulePath("a.ini")));
    ASSERT_EQ(0, ini->SetKey(u"QCB\\Sound", u"1", 0));
    ASSERT_EQ(0, ini->CreateKey(u"QCB\\Poc", u"0"));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("a.ini")));
    // The space before the changed value stays and the one after it goes. The added key has no
    // spaces round its '=', but it takes over the file's CRLF breaks.
    EXPECT_EQ("\xEF\xBB\xBF[QCB]\r\nSound = 1\r\nPoc=0\r\n", Get("a.ini"));
}

TEST_F(IniFileTest, CreateKeyAddsSectionsWhereTheyBelong) {
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, LoadText(ini.p, "; head\n[QCB]\nSound=0\n\n; bots\n[Bot]\n"));
    EXPECT_EQ(0, ini->CreateKey(u"QCB\\Poc", u"1"));
    EXPECT_EQ(0, ini->CreateKey(u"Bot\\VAR_PLAY_MIN_PLAY", u"2"));
    // A section that is not there yet goes to the end of the file, after a blank line.
    EXPECT_EQ(0, ini->CreateKey(u"New\\Key", u"x"));
    // A key without a section has to stand above the first header, since anywhere lower it would
    // belong to the section before it. It goes to the very top, even above the comment.
    EXPECT_EQ(0, ini->CreateKey(u"Loose", u"y"));
    // CreateKey on a key that exists sets it.
    EXPECT_EQ(0, ini->CreateKey(u"QCB\\Sound", u"5"));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("b.ini")));
    // The "; bots" comment stays with its section: Poc goes in before the blank line above it,
    // right after the keys of [QCB].
    EXPECT_EQ(
        "Loose=y\n; head\n[QCB]\nSound=5\nPoc=1\n\n; bots\n[Bot]\nVAR_PLAY_MIN_PLAY=2\n\n[New]\nKey=x\n",
        Get("b.ini"));
}

TEST_F(IniFileTest, HostileNamesAndValuesCannotForgeLines) {
    Ini ini;
    // Names that would read back as something else are refused.
    for (const char16_t* key : {u"QCB\\", u"", u"QCB\\a=b", u"QCB]\\x", u"QC\nB\\x", u"QCB\\;x", u"QCB\\[x",
                                u"QCB\\ x", u"[QCB\\x"}) {
        // Saved as they are, "a=b" would split at its '=', ";x" would turn into a comment, "[x"
        // would look like a section header, and " x" would lose its space.
        EXPECT_NE(0, ini->CreateKey(key, u"1")) << Utf8(TOVString(key));
    }
    TOVString withZero;
    const unsigned short units[] = {'Q', 0, 'x'};
    // Assign takes a length, so the zero stays inside the name; given as a literal, the name would
    // end before it.
    withZero.Assign(units, 3);
    EXPECT_NE(0, ini->CreateKey(withZero, u"1"));

    // A value with line breaks stays one line.
    ASSERT_EQ(0, ini->CreateKey(u"QCB\\Name", u"a\r\n[Evil]\nSound=9"));
    ASSERT_EQ(TOVIoObject::kOk, ini->SaveToFile(ModulePath("c.ini")));
    Ini back;
    ASSERT_EQ(TOVIoObject::kOk, back->LoadFmFile(ModulePath("c.ini")));
    EXPECT_EQ("<missing>", Value(back.p, u"Evil\\Sound"));
    // Each '\r' and '\n' has become one space, which is why two spaces follow the "a". The bracket
    // and the '=' are harmless in the middle of a value.
    EXPECT_EQ("a  [Evil] Sound=9", Value(back.p, u"QCB\\Name"));
}

TEST_F(IniFileTest, FirstOfDuplicateKeysWins) {
    Ini ini;
    ASSERT_EQ(TOVIoObject::kOk, LoadText(ini.p, "[A]\nk=1\nk=2\n[A]\nk=3\n"));
    EXPECT_EQ("1", Value(ini.p, u"A\\k"));
    // SetKey has to change the same line that GetKey finds, the first one; a change to a later
    // duplicate would never be seen.
    EXPECT_EQ(0, ini->SetKey(u"A\\k", u"9", 0));
    EXPECT_EQ("9", Value(ini.p, u"A\\k"));
}

TEST_F(IniFileTest, ValueMayHoldEqualsAndBackslashes) {
    Ini ini;
    // The line splits at its first '=', so the second one belongs to the value. The backslash at
    // the end is an ordinary character and does not join the next line.
    ASSERT_EQ(TOVIoObject::kOk, LoadText(ini.p, "[System]\nSaveDir=C:\\a=b\\\n"));
    EXPECT_EQ("C:\\a=b\\", Value(ini.p, u"System\\SaveDir"));
}

} // namespace
