#pragma once
#include "tovapi.h"
#include "tovfarray.h"
#include "tovtextutil.h"

class TOVStream;

// A string of UTF-16 units. Its count includes the terminating zero unit: a non-empty string of n units has
// count n + 1, the empty string count 0 (no storage). char16_t texts are accepted beside unsigned short ones
// so that literals can be written plainly (u"Sys msg: ").
class TOV_API TOVString : public TOVFArray<unsigned short> {
public:
    typedef unsigned short Unit;

    TOVString() {}
    TOVString(const TOVString& s) { CopyAll(s); }
    // A moved-from string is empty; a temporary hands over its storage instead of a copy.
    TOVString(TOVString&& s) noexcept { Swap(s); }
    TOVString(const Unit* text) { SetUnits(text, text ? TOVTextUtil::Strlen(text) : 0); }
    TOVString(const char16_t* text) : TOVString(reinterpret_cast<const Unit*>(text)) {}
    // The first n units of text, count n + 1 (n = 0 gives count 1). Strncpy stops early at a terminator and
    // fills the rest with zeros. Unit n is the terminator we write, so it is never read from text: a caller
    // may pass exactly n units without one.
    TOVString(int n, const Unit* text) {
        if (n < 0 || n == 0x7FFFFFFF || !text || AddSpace(n + 1, 2) < 0) return;
        TOVTextUtil::Strncpy(GetAt(0), text, n);
        *GetAt(n) = 0;
    }
    TOVString(int n, const char16_t* text) : TOVString(n, reinterpret_cast<const Unit*>(text)) {}
    // Decimal text of a number (core library); the second argument is always 1.
    TOVString(int value, int);
    TOVString(unsigned int value, int);

    // The units, or a static empty text when the count is 0.
    const Unit* Text() const { return count > 0 ? GetAt(0) : EmptyText(); }
    operator const Unit*() const { return Text(); }

    TOVString& operator=(const TOVString& s) {
        if (&s != this) CopyAll(s);
        return *this;
    }
    TOVString& operator=(TOVString&& s) noexcept {
        if (&s != this) {
            FreeData();
            Swap(s);
        }
        return *this;
    }
    TOVString& operator=(const Unit* text) {
        if (text && count > 0 && text >= GetAt(0) && text < GetAt(0) + count) return *this;
        SetUnits(text, text ? TOVTextUtil::Strlen(text) : 0);
        return *this;
    }
    TOVString& operator=(const char16_t* text) { return *this = reinterpret_cast<const Unit*>(text); }
    // Exactly n units followed by a terminator, so count n + 1 even for n = 0 (the message reader's
    // assignment); embedded zeros are kept.
    void Assign(const Unit* units, int n) {
        if (n < 0 || !units) n = 0;
        if (n == 0x7FFFFFFF) return; // its terminator would not fit the count
        TOVString r;
        if (r.AddSpace(n + 1, 2) < 0) return;
        if (n > 0) TOVMem::Copy(r.GetAt(0), units, n * 2);
        *r.GetAt(n) = 0;
        Swap(r);
    }

    TOVString& operator+=(const Unit* text) {
        AppendUnits(text, text ? TOVTextUtil::Strlen(text) : 0);
        return *this;
    }
    TOVString& operator+=(const char16_t* text) { return *this += reinterpret_cast<const Unit*>(text); }
    TOVString& operator+=(const TOVString& s) {
        if (&s == this) {
            TOVString copy(s);
            return *this += copy;
        }
        AppendUnits(s.Text(), s.GetLength());
        return *this;
    }
    TOVString operator+(const Unit* text) const {
        TOVString r(*this);
        r += text;
        return r;
    }
    TOVString operator+(const char16_t* text) const { return *this + reinterpret_cast<const Unit*>(text); }
    TOVString operator+(const TOVString& s) const {
        TOVString r(*this);
        r += s;
        return r;
    }

    int operator==(const TOVString& s) const { return TOVTextUtil::Strcmp(Text(), s.Text()) == 0; }
    int operator==(const Unit* text) const { return TOVTextUtil::Strcmp(Text(), text ? text : EmptyText()) == 0; }
    int operator==(const char16_t* text) const { return *this == reinterpret_cast<const Unit*>(text); }
    int operator!=(const TOVString& s) const { return !(*this == s); }
    int operator!=(const Unit* text) const { return !(*this == text); }
    int operator!=(const char16_t* text) const { return !(*this == text); }

    int GetLength() const { return count > 0 ? count - 1 : 0; }

    TOVString Left(int n) const {
        int len = GetLength();
        if (n < 1) return TOVString();
        if (n > len) n = len;
        return Span(0, n);
    }
    TOVString Right(int n) const {
        int len = GetLength();
        if (n < 1) return TOVString();
        if (n > len) n = len;
        return Span(len - n, n);
    }
    // Unsigned comparisons: a negative start gives the empty string, a huge n reaches the end.
    TOVString Mid(int start, int n) const {
        unsigned len = (unsigned)GetLength();
        unsigned s = (unsigned)start;
        unsigned e = s + (unsigned)n;
        s = (s == 0) ? 0 : (s < len ? s : len);
        e = (e > s) ? (e < len ? e : len) : s;
        return Span((int)s, (int)(e - s));
    }
    int Find(const Unit* text) const {
        if (!text) return -1;
        const Unit* at = TOVTextUtil::Strstr(Text(), text);
        return at ? (int)(at - Text()) : -1;
    }
    int Find(const char16_t* text) const { return Find(reinterpret_cast<const Unit*>(text)); }
    void CopyTo(Unit* out, int withTerminator) const {
        int n = withTerminator ? count : count - 1;
        if (n > 0) TOVMem::Copy(out, GetAt(0), n * 2);
    }

    // Core library.
    // Appends a path element: a backslash goes between folder and name unless one is already there.
    TOVString& operator*=(const Unit* name);
    TOVString& operator*=(const char16_t* name) { return *this *= reinterpret_cast<const Unit*>(name); }
    // This string becomes the template with its one placeholder "%s" replaced by arg. Nothing else of the
    // template is read as a conversion: other % texts are copied as they stand. Returns the length.
    int Format(const Unit* templ, const TOVString& arg);
    int Format(const char16_t* templ, const TOVString& arg) { return Format(reinterpret_cast<const Unit*>(templ), arg); }
    static TOVString* Create(const Unit* text);
    static TOVString* Create(const char16_t* text) { return Create(reinterpret_cast<const Unit*>(text)); }
    void Release(); // drops a string made by Create
    // One string on a stream: int32 unit count, then the units as 16-bit values. Results 0 ok, -1 failed.
    int ToAsciiFile(TOVStream* stream, int withCount) const;
    int FromAsciiFile(TOVStream* stream);

    // UTF-8 conversions at the platform's edges (file names, the host runner, traces).
    static TOVString FromUtf8(const char* text);
    void ToUtf8(char* out, int outSize) const;

    static const Unit* EmptyText() {
        static const Unit empty = 0;
        return &empty;
    }

private:
    // All count units, so a string that holds only its terminator stays so.
    void CopyAll(const TOVString& s) {
        if (s.count <= 0) {
            FreeData();
            return;
        }
        TOVString r;
        if (r.AddSpace(s.count, 2) >= 0) TOVMem::Copy(r.GetAt(0), s.GetAt(0), s.count * 2);
        Swap(r);
    }
    void SetUnits(const Unit* units, int n) {
        if (n <= 0 || !units) {
            FreeData();
            return;
        }
        if (count > 0 && units >= GetAt(0) && units < GetAt(0) + count) {
            TOVString copy;
            copy.SetUnits(units, n);
            Swap(copy);
            return;
        }
        count = 0;
        if (AddSpace(n + 1, 2) < 0) return;
        TOVMem::Copy(GetAt(0), units, n * 2);
        *GetAt(n) = 0;
    }
    void AppendUnits(const Unit* units, int n) {
        if (n <= 0 || !units) return;
        if (count > 0 && units >= GetAt(0) && units < GetAt(0) + count) {
            TOVString copy;
            copy.SetUnits(units, n);
            AppendUnits(copy.Text(), n);
            return;
        }
        if (count == 0) {
            SetUnits(units, n);
            return;
        }
        int old = GetLength();
        if (AddSpace(n, 2) < 0) return;
        TOVMem::Move(GetAt(old), units, n * 2);
        *GetAt(old + n) = 0;
    }
    TOVString Span(int start, int n) const {
        TOVString r;
        r.SetUnits(Text() + start, n);
        return r;
    }
    void Swap(TOVString& o) {
        void* d = data;
        int c = count, cap = capacity;
        data = o.data;
        count = o.count;
        capacity = o.capacity;
        o.data = d;
        o.count = c;
        o.capacity = cap;
    }
};

// A list of strings.
class TOV_API TOVStrings : public TOVFArray<TOVString> {
public:
    // Appends a copy of s; its index, or -1.
    int Add(const TOVString& s) {
        int i = TOVFArray<TOVString>::Add(1);
        if (i >= 0) *GetAt(i) = s;
        return i;
    }
    using TOVFArray<TOVString>::Add;
};
