#pragma once

// Metafiles built record by record: a solid ellipse filling the frame, with
// no outline, as WMF (placeable) and as EMF.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>

namespace fixtures {

inline void putU16(QByteArray& b, int v)
{
    char c[2];
    qToLittleEndian<std::uint16_t>(std::uint16_t(v), c);
    b.append(c, 2);
}

inline void putU32(QByteArray& b, std::int64_t v)
{
    char c[4];
    qToLittleEndian<std::uint32_t>(std::uint32_t(v), c);
    b.append(c, 4);
}

// A placeable WMF of width x height logical units at unitsPerInch; colour is
// 0x00BBGGRR.
inline QByteArray wmfEllipse(int width, int height, int unitsPerInch, std::uint32_t colour)
{
    QByteArray records;
    auto record = [&](int function, std::initializer_list<int> params) {
        putU32(records, 3 + std::int64_t(params.size())); // size in 16-bit words
        putU16(records, function);
        for (int p : params)
            putU16(records, p);
    };
    record(0x020B, {0, 0});                                            // SETWINDOWORG y, x
    record(0x020C, {height, width});                                   // SETWINDOWEXT y, x
    record(0x02FC, {0, int(colour & 0xFFFF), int(colour >> 16), 0});   // CREATEBRUSHINDIRECT solid
    record(0x012D, {0});                                               // SELECTOBJECT
    record(0x02FA, {5, 0, 0, 0, 0});                                   // CREATEPENINDIRECT null pen
    record(0x012D, {1});
    record(0x0418, {height, width, 0, 0});                             // ELLIPSE bottom, right, top, left
    record(0x0000, {});                                                // EOF

    QByteArray placeable;
    putU32(placeable, 0x9AC6CDD7);
    for (int v : {0, 0, 0, width, height, unitsPerInch})
        putU16(placeable, v);
    putU32(placeable, 0);
    std::uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + 2 * i);
    putU16(placeable, checksum);

    QByteArray header;
    putU16(header, 1);
    putU16(header, 9);
    putU16(header, 0x0300);
    putU32(header, (18 + records.size()) / 2);
    putU16(header, 2);
    putU32(header, 8);
    putU16(header, 0);
    return placeable + header + records;
}

// An EMF of width x height device pixels whose frame is the same size at 96
// dots per inch, in HIMETRIC.
inline QByteArray emfEllipse(int width, int height, std::uint32_t colour)
{
    QByteArray records;
    auto record = [&](int type, std::initializer_list<std::int64_t> params) {
        putU32(records, type);
        putU32(records, 8 + 4 * std::int64_t(params.size()));
        for (std::int64_t p : params)
            putU32(records, p);
    };
    record(39, {1, 0, colour, 0});                 // CREATEBRUSHINDIRECT
    record(37, {1});                               // SELECTOBJECT
    record(37, {0x80000008});                      // SELECTOBJECT the stock null pen
    record(42, {0, 0, width - 1, height - 1});     // ELLIPSE
    record(14, {0, 16, 20});                       // EOF

    QByteArray header;
    for (std::int64_t v : {1, 108, 0, 0, width - 1, height - 1, 0, 0, (width * 2540 + 48) / 96, (height * 2540 + 48) / 96})
        putU32(header, v);
    putU32(header, 0x464D4520); // " EMF"
    putU32(header, 0x10000);
    putU32(header, 108 + records.size());
    putU32(header, 6);
    putU16(header, 2);
    putU16(header, 0);
    for (std::int64_t v : {0, 0, 0, 1024, 768, 271, 203, 0, 0, 0, 271000, 203000})
        putU32(header, v);
    return header + records;
}

} // namespace fixtures
