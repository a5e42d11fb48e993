#pragma once

// The stamp of the shipped sample farm: a hash of its bytes (BLAKE2b of 32 bytes, in hex), which the build lays
// beside it as ".sample-farm" (data/tool/Beispielstempel.cpp) and the first start compares its copy with
// (BeispielbetriebBefundeGeben); the line that carries the copy's findings holds the same hash of its schema pages.
// libsodium's BLAKE2b hashes the farm's 900 KB in about 1 × 10⁶ instructions, where Qt's SHA-256 took 73.

#include <QByteArray>
#include <QByteArrayView>

#include <sodium.h>

namespace fq {

inline QByteArray BeispielbetriebStempel(QByteArrayView bytes)
{
    unsigned char hash[32];
    if (sodium_init() < 0)
        return QByteArray();
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), size_t(bytes.size()),
                       nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex();
}

} // namespace fq
