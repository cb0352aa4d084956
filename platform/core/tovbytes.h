#pragma once
// Little-endian numbers of the platform's file formats and of the message buffer, read from or stored at a
// byte position the caller has checked.
namespace tovbytes {
inline unsigned ReadU16(const unsigned char* p) {
    return (unsigned)p[0] | (unsigned)p[1] << 8;
}
inline unsigned ReadU32(const unsigned char* p) {
    return (unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24;
}
inline void WriteU32(unsigned char* p, unsigned v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}
} // namespace tovbytes
