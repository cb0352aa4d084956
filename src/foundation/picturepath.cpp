/*
 * Judges a picture path by its relative part: a leading http scheme is taken off first, and what
 * remains must pass the same two tests as a plain path.
 */
#include "picturepath.h"

#include "tovpath.h"

namespace {

int HasDoubledSeparator(const unsigned short* u, int n) {
    for (int i = 1; i < n; ++i) {
        const int sep = u[i] == '\\' || u[i] == '/';
        const int prevSep = u[i - 1] == '\\' || u[i - 1] == '/';
        if (sep && prevSep) return 1;
    }
    return 0;
}

int StartsWithHttp(const unsigned short* u, int n) {
    static const char kScheme[] = "http://";
    if (n < 7) return 0;
    for (int i = 0; i < 7; ++i) {
        unsigned short c = u[i] >= 'A' && u[i] <= 'Z' ? (unsigned short)(u[i] - 'A' + 'a') : u[i];
        if (c != (unsigned short)kScheme[i]) return 0;
    }
    return 1;
}

} // namespace

int IsPlainPicturePath(const TOVString& path) {
    const unsigned short* u = path.Text();
    const int n = path.GetLength();
    if (StartsWithHttp(u, n)) {
        TOVString rest(n - 7, u + 7);
        return TOVPath::IsSafeRelative(rest) && !HasDoubledSeparator(rest.Text(), rest.GetLength());
    }
    return TOVPath::IsSafeRelative(path) && !HasDoubledSeparator(u, n);
}
