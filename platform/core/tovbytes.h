#pragma once
// Little-endian numbers of the platform's file formats, read from a byte position the caller has checked.
namespace tovbytes {
inline unsigned ReadU16(const unsigned char* p) {
    return (unsigned)p[0] | (unsigned)p[1] << 8;
}
inline unsigned ReadU32(const unsigned char* p) {
    return (unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24;
}
} // namespace tovbytes
