#pragma once

// Identity of a user: equal only when both words are equal.
struct UserKey {
    int word0;
    int word1;
    UserKey() : word0(0), word1(0) {}
    UserKey(int w0, int w1) : word0(w0), word1(w1) {}
    int operator==(const UserKey& o) const { return word0 == o.word0 && word1 == o.word1; }
    int operator!=(const UserKey& o) const { return word0 != o.word0 || word1 != o.word1; }
};
