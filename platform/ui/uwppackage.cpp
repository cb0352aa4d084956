/*
 * Parses the bytes of a UI package into frames, texts, images and font definitions, and looks them
 * up afterwards. Parse cuts the data into tagged sections and gives each its own Reader, so a
 * wrong count inside a section can't lead a read past its end. Any error clears everything, which
 * leaves the package either whole or empty. Pointers returned by the lookups belong to the package
 * and last until the next Clear or Parse.
 */
#include "uwppackage.h"

#include <cstring>
#include <new>

#include "duvucnode.h"
#include "tovbytes.h"
#include "tovimage.h"

namespace {

const unsigned int kTagFrame = 0x4D415246u; // "FRAM"
const unsigned int kTagText = 0x54584554u;  // "TEXT"
const unsigned int kTagImage = 0x47414D49u; // "IMAG"
const unsigned int kTagFont = 0x544E4F46u;  // "FONT"

// Every read is checked against the end; once a read fails the reader stays failed.
class Reader {
public:
    // The bytes are borrowed and must outlive the reader.
    Reader(const unsigned char* d, int n) : data(d), size(n), pos(0), failed(false) {}
    unsigned int U32() {
        // A failed read gives 0, which is also a valid value, so callers have to ask Failed().
        if (!Need(4)) return 0;
        unsigned int v = tovbytes::ReadU32(data + pos);
        pos += 4;
        return v;
    }
    int I32() { return (int)U32(); }
    bool String(TOVString* out) {
        unsigned int n = U32();
        // Tested before the vector is sized, so a damaged count can't ask for a huge buffer.
        if (failed || n > (unsigned int)(Remaining() / 2)) return Fail();
        int bytes = (int)n * 2;
        // The extra unit stays 0 and ends the text for the TOVString constructor, which is given
        // no length.
        std::vector<unsigned short> units(n + 1, 0);
        for (unsigned int i = 0; i < n; ++i)
            units[i] = (unsigned short)tovbytes::ReadU16(data + pos + 2 * i);
        pos += bytes;
        // Texts are padded to 4 bytes: 3 units are 6 bytes, so (4 - 6 % 4) % 4 = 2 bytes are
        // skipped, while 4 units need none.
        Skip((4 - bytes % 4) % 4);
        if (failed) return false;
        for (unsigned int i = 0; i < n; ++i)
            if (units[i] == 0) return Fail(); // a text of the package never holds a zero unit
        *out = TOVString(units.data());
        return true;
    }
    const unsigned char* Bytes(int n) {
        if (!Need(n)) return nullptr;
        const unsigned char* p = data + pos;
        pos += n;
        return p;
    }
    void Skip(int n) {
        if (Need(n)) pos += n;
    }
    int Remaining() const { return size - pos; }
    bool Failed() const { return failed; }
    bool AtEnd() const { return pos == size; }
    bool Fail() {
        failed = true;
        return false;
    }

private:
    bool Need(int n) {
        // Compared with what is left, because pos + n could overflow for a large n.
        if (failed || n < 0 || n > size - pos) return Fail();
        return true;
    }
    const unsigned char* data;
    int size;
    int pos;
    bool failed;
};

// Returns false on damage and may leave f half filled; Parse then deletes it through Clear.
bool ReadFrame(Reader& r, DUVUWSFrame* f) {
    f->typeId = r.I32();
    unsigned int count = r.U32();
    if (r.Failed() || count == 0 || count > UWPPackage::kMaxNodes) return false;
    // The fixed part of a node is 20 words; a count beyond what is left is damage, found before allocating.
    if ((long long)count * 80 > r.Remaining()) return false;
    f->nodes.resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        DUVUWSFrame::NodeDef& n = f->nodes[i];
        n.kind = r.I32();
        n.parent = r.I32();
        n.id = r.I32();
        n.x = r.I32();
        n.y = r.I32();
        n.w = r.I32();
        n.h = r.I32();
        n.textNo = r.I32();
        n.bg = r.U32();
        n.fg = r.U32();
        n.border = r.U32();
        n.focus = r.U32();
        n.imageKey = r.U32();
        n.font = r.I32();
        n.flags = r.U32();
        for (int k = 0; k < 4; ++k)
            n.extra[k] = r.I32();
        // String fails if any read before it has failed, so the checks below see only values that
        // were really in the data.
        if (!r.String(&n.caption)) return false;
        if (n.kind < DUVUCNode::KindPlain || n.kind > DUVUCNode::KindLast) return false;
        if (n.w < 0 || n.h < 0 || n.w > 0x7FFF || n.h > 0x7FFF) return false;
        if (n.x < -0x7FFF || n.x > 0x7FFF || n.y < -0x7FFF || n.y > 0x7FFF) return false;
        // Parents come first, so the tree has no cycles and node 0, the form, is its root.
        if (i == 0 ? (n.parent != -1 || n.kind != DUVUCNode::KindForm)
                   : (n.parent < 0 || n.parent >= (int)i || n.kind == DUVUCNode::KindForm))
            return false;
        // Menu items live in menu panes; a sub-menu pane lives in an item.
        if (n.kind == DUVUCNode::KindMenuItem && f->nodes[n.parent].kind != DUVUCNode::KindMenuPane)
            return false;
    }
    return !r.Failed();
}

} // namespace

UWPPackage::~UWPPackage() {
    Clear();
}

void UWPPackage::Clear() {
    for (DUVUWSFrame* f : frames)
        delete f;
    frames.clear();
    for (auto& it : images)
        if (it.second) it.second->Release();
    images.clear();
    texts.clear();
    languages.reset();
    fonts.clear();
}

int UWPPackage::Parse(const unsigned char* data, int size) {
    Clear();
    // Four bytes of mark and four of section count are the least a package can have.
    if (!data || size < 8 || std::memcmp(data, "UWP1", 4) != 0) return kDamaged;
    Reader r(data + 4, size - 4);
    unsigned int sections = r.U32();
    // Every section starts with 8 bytes of tag and length, which bounds the count.
    bool ok = !r.Failed() && sections <= (unsigned int)(r.Remaining() / 8);
    for (unsigned int s = 0; ok && s < sections; ++s) {
        unsigned int tag = r.U32();
        unsigned int length = r.U32();
        if (r.Failed() || length > (unsigned int)r.Remaining()) {
            ok = false;
            break;
        }
        Reader sec(r.Bytes((int)length), (int)length);
        if (tag == kTagFrame) {
            DUVUWSFrame* f = new (std::nothrow) DUVUWSFrame();
            if (!f) {
                ok = false;
                break;
            }
            f->index = (int)frames.size();
            // Listed before it is read, so that Clear also deletes a frame that turns out to be
            // damaged.
            frames.push_back(f);
            ok = ReadFrame(sec, f) && sec.AtEnd();
        } else if (tag == kTagText) {
            int language = sec.I32();
            unsigned int count = sec.U32();
            // A text takes at least 8 bytes, its number and its length, so a larger count can't be
            // true.
            if (sec.Failed() || language < 0 || language > 255 || count > kMaxTexts ||
                count > (unsigned int)(sec.Remaining() / 8)) {
                ok = false;
                break;
            }
            for (unsigned int i = 0; ok && i < count; ++i) {
                int number = sec.I32();
                TOVString text;
                ok = sec.String(&text);
                if (!ok) break;
                // Language 2 and number 5 give the key 0x200000005. The cast to unsigned keeps a
                // negative number from spreading its sign into the language bits. A later text
                // with the same key replaces the earlier one.
                texts[((long long)language << 32) | (unsigned int)number] = text;
                // Set for each text read, so a language whose section is empty does not count as
                // present.
                languages.set((size_t)language);
            }
            ok = ok && sec.AtEnd();
        } else if (tag == kTagImage) {
            unsigned int key = sec.U32();
            int w = sec.I32();
            int h = sec.I32();
            unsigned int hasAlpha = sec.U32();
            // The sides are bounded before they are multiplied below. A repeated key is damage:
            // storing a second image under it would lose the reference to the first.
            if (sec.Failed() || w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide || hasAlpha > 1 ||
                images.count(key)) {
                ok = false;
                break;
            }
            int pixelBytes = w * h * 2;
            const unsigned char* px = sec.Bytes(pixelBytes);
            // An image of 3 by 1 has 6 bytes of pixels and 2 of padding; its alpha, if present,
            // has 3 bytes and 1 of padding.
            sec.Skip((4 - pixelBytes % 4) % 4);
            const unsigned char* alpha = hasAlpha ? sec.Bytes(w * h) : nullptr;
            if (hasAlpha) sec.Skip((4 - (w * h) % 4) % 4);
            // Until this test has passed, px and alpha may be null because of a failed read.
            if (sec.Failed() || !sec.AtEnd()) {
                ok = false;
                break;
            }
            TOVImage* img = TOVImage::Create(1, 1);
            if (!img || !img->SetSize(w, h, (int)hasAlpha)) {
                if (img) img->Release();
                ok = false;
                break;
            }
            unsigned short* dst = img->GetPixels();
            for (int i = 0; i < w * h; ++i)
                dst[i] = (unsigned short)tovbytes::ReadU16(px + 2 * i);
            if (alpha) {
                std::memcpy(img->GetAlpha(), alpha, (size_t)(w * h));
                img->FindRuns();
            }
            // The map takes over the reference from Create, and Clear gives it back.
            images[key] = img;
        } else if (tag == kTagFont) {
            FontDef def;
            def.key = sec.U32();
            def.colour = sec.U32();
            // An empty file name is damage; whether the name may be opened is decided in
            // LoadPackageBytes.
            ok = sec.String(&def.file) && sec.AtEnd() && def.file.GetLength() > 0;
            if (ok) fonts.push_back(def);
        }
        // Other tags: sections of later versions, skipped whole.
    }
    // Bytes left over after the last section are damage too.
    if (!ok || !r.AtEnd()) {
        Clear();
        return kDamaged;
    }
    return kOk;
}

const TOVString* UWPPackage::FindText(int language, int number) const {
    // The same range that Parse accepts, so no text can be stored outside it.
    if (language < 0 || language > 255) return nullptr;
    auto it = texts.find(((long long)language << 32) | (unsigned int)number);
    return it == texts.end() ? nullptr : &it->second;
}

int UWPPackage::HasLanguage(int language) const {
    if (language < 0 || language > 255) return 0;
    return languages.test((size_t)language) ? 1 : 0;
}

TOVImage* UWPPackage::GetImage(unsigned int key) const {
    auto it = images.find(key);
    return it == images.end() ? nullptr : it->second;
}
