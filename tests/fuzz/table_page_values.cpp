// The chat log and the rank page put texts of other users into page markup: whatever the texts, names and
// templates, every tag of an answer is the page's or the form's own, never one from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "appdata.h"
#include "chatlogform.h"
#include "duvuwsengine.h"
#include "formbase.h"
#include "scenebase.h"
#include "tablerankpageform.h"
#include "uwpcompiler.h"
#include "uwsengineobserver.h"

namespace {

// Plays the table for both forms as well as the engine's observer: the forms are made here, and
// the chat log can fetch its lines back through GetChatLine.
class Scene : public UWSEngineObserver, public ChatLogForm::Table, public TableRankPageForm::Table {
public:
    DUVUWSEngine* engine = nullptr;
    AppData* app = nullptr;
    std::vector<TOVString> lines;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override {
        if (frame->GetTypeId() == ChatLogForm::kTypeId) {
            ChatLogForm* f = ChatLogForm::Create(engine, frame);
            if (f) f->appData = app, f->table = this;
            return f;
        }
        if (frame->GetTypeId() == TableRankPageForm::kTypeId) {
            TableRankPageForm* f = TableRankPageForm::Create(engine, frame);
            if (f) f->appData = app, f->table = this;
            return f;
        }
        return nullptr;
    }
    int GetChatLineCount() override { return (int)lines.size(); }
    const TOVString& GetChatLine(int i) override { return lines[i]; }
    void SlideInSoftKeys() override {}
};

int Count(const TOVString& s, unsigned short unit) {
    int n = 0;
    for (int i = 0; i < s.GetLength(); ++i)
        n += s.Text()[i] == unit;
    return n;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// The list carries both request and reply: the value goes in at index 0 with the attribute's name
// behind it, and whatever the form leaves at index 0 is the answer.
TOVString Ask(TOVCtrlObserver* form, const TOVString& value, const char16_t* attribute) {
    TOVStrings v;
    v.Add(value);
    v.Add(TOVString(attribute));
    form->HandleCtrlMsg(nullptr, PageValueRequest, (unsigned long)&v);
    return v[0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16 * 1024) return 0;
    // Compiled once and kept for later inputs. The frame order matters: Build below takes an
    // index, so 1 means frame 4001 and must yield the chat log, 2 means frame 6001 and the rank
    // page, or the casts would be wrong.
    static const UwpCompiler::Result package = UwpCompiler::Compile(
        "package \"F.uwp\"\nframe 1001 0 0 240 300\nframe 4001 0 0 240 300\nframe 6001 0 0 240 300\n", "f.uwps");
    if (!package.ok) __builtin_trap();

    // The first line is the chat log's template, the rest are the lines and the names.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        parts.push_back(text.substr(at, nl - at));
    // Runs even for empty text, so parts[0] exists. Three parts T, a and b give the template T and
    // the lines a and b.
    parts.push_back(text.substr(at));
    TOVString templ = TOVString::FromUtf8(parts[0].c_str());

    AppData app;
    Scene scene;
    scene.app = &app;
    for (size_t i = 1; i < parts.size(); ++i)
        scene.lines.push_back(TOVString::FromUtf8(parts[i].c_str()));
    DUVUWSEngine* engine = DUVUWSEngine::Create();
    // CreateForm hands this pointer to the forms, so it is set before the first Build.
    scene.engine = engine;
    engine->SetObserver(&scene);
    engine->LoadPackageBytes(package.bytes.data(), (int)package.bytes.size(), TOVString());

    if (DUVUCForm* f = FormBase::Build(engine, 1)) {
        TOVString answer = Ask(static_cast<ChatLogForm*>(f), templ, u"chatlog");
        const int n = (int)scene.lines.size();
        // The template is repeated once per line: three lines and a template with two '<' must
        // give six, and one let through from a line would make seven. Without lines the answer
        // holds none.
        Check(Count(answer, '<') == n * Count(templ, '<'));
        Check(Count(answer, '>') == n * Count(templ, '>'));
        Check(Count(answer, '"') == n * Count(templ, '"'));
        f->Release();
    }
    if (DUVUCForm* f = FormBase::Build(engine, 2)) {
        auto* rank = static_cast<TableRankPageForm*>(f);
        const int rows = (int)scene.lines.size() < TableRankPageForm::kMaxRows ? (int)scene.lines.size()
                                                                                 : TableRankPageForm::kMaxRows;
        for (int i = 0; i < rows; ++i) {
            rank->rankNames[i] = scene.lines[i];
            // The unsigned product wraps without undefined behaviour and gives both signs: row 0
            // gets size itself, row 1 a negative number.
            rank->rankValues[i] = (int)(0x9E3779B9u * (unsigned)i) ^ (int)size;
        }
        rank->rowCount = rows;
        rank->firstRank = size > 0 ? (int)((unsigned)data[0] << 24) : 0;
        // Ranges from 0 to 11, so it can lie past the filled rows.
        rank->ownRow = size > 1 ? data[1] % 12 : 0;
        TOVString answer = Ask(rank, templ, u"rank");
        // Each row has 14 tags of the form's own, so two rows give 28 whatever the names or the
        // template hold.
        Check(Count(answer, '<') == 14 * rows);
        Check(Count(answer, '>') == 14 * rows);
        Check(Count(answer, '"') == 0);
        f->Release();
    }
    engine->Release();
    return 0;
}
