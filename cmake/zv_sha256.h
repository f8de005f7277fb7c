// SHA-256 for the build tools' cache keys (zv_moc, zv_link). Our own, as
// the tools link nothing but the C++ library. Where the processor has the
// SHA instructions they hash, several times faster: the link launcher reads
// every object of every link.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

// Hashes bytes that arrive in pieces of any size and gives the digest as 64 hex digits. update
// cuts its input into 64-byte blocks, hands them to compress and holds back the remainder in
// m_block; hex pads that remainder, which runs the last compression, and prints m_state. Both ways
// of compressing read and leave m_state in the same layout, so the processor doesn't change the
// digest. Nothing resets an object after hex, so each digest needs a new one.
class Sha256
{
public:
    // SHA-256 of a whole text, as hex.
    static std::string of(const std::string &text)
    {
        Sha256 sha;
        sha.update(text.data(), text.size());
        return sha.hex();
    }

    // Where the pieces are split makes no difference to the digest. With nothing held back, 100
    // bytes compress one block and keep 36; 30 more then give 28 to complete that block and leave
    // 2. On return m_filled is below 64.
    void update(const void *data, size_t size)
    {
        const unsigned char *bytes = static_cast<const unsigned char *>(data);
        m_length += size;
        if (m_filled > 0) {
            const size_t taken = std::min(size, sizeof m_block - m_filled);
            std::memcpy(m_block + m_filled, bytes, taken);
            m_filled += taken;
            bytes += taken;
            size -= taken;
            // Going on with a block still short would set m_filled to 0 below and lose the bytes
            // held back.
            if (m_filled < sizeof m_block) {
                return;
            }
            compress(m_block, 1);
            m_filled = 0;
        }
        const size_t blocks = size / sizeof m_block;
        compress(bytes, blocks);
        bytes += blocks * sizeof m_block;
        size -= blocks * sizeof m_block;
        std::memcpy(m_block, bytes, size);
        m_filled = size;
    }

    // The digest of everything given so far, as hex; ends the hashing.
    std::string hex()
    {
        // Read before the padding, because update counts the padding bytes in m_length too.
        const uint64_t bits = m_length * 8;
        const unsigned char one = 0x80;
        update(&one, 1);
        const unsigned char zero = 0;
        // Stops at 56 to leave 8 bytes for the length. A 3-byte text gets 52 zeros after the 0x80;
        // a 60-byte one gets 3, which complete its block, then 56 in a new one.
        while (m_filled != 56) {
            update(&zero, 1);
        }
        unsigned char length[8];
        for (int i = 0; i < 8; ++i) {
            // Highest byte first, whatever the machine's own order.
            length[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        }
        update(length, sizeof length);
        char text[65];
        for (int i = 0; i < 8; ++i) {
            // The terminating zero of each piece is overwritten by the next; the last one lands in
            // text[64].
            std::snprintf(text + 8 * i, 9, "%08x", m_state[i]);
        }
        return std::string(text, 64);
    }

private:
    static constexpr uint32_t kRound[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

    // n must be 1 to 31, as a shift by 32 is undefined; the callers use 2 to 25.
    static uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void compress(const unsigned char *blocks, size_t count)
    {
#if defined(__x86_64__)
        // Static, so the processor is asked once per process and not for every block.
        static const bool instructions = hasShaInstructions();
        if (instructions) {
            compressWithInstructions(blocks, count);
            return;
        }
#endif
        for (size_t i = 0; i < count; ++i) {
            compressPortably(blocks + 64 * i);
        }
    }

#if defined(__x86_64__)
    static bool hasShaInstructions()
    {
        unsigned a, b, c, d;
        // The result is kept in sse41 because the second query overwrites c.
        const bool sse41 = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSE4_1) && (c & bit_SSSE3);
        return sse41 && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
    }

    // Four rounds a step, the state kept as the instructions want it (ABEF,
    // CDGH); steps 3 to 14 also prepare the message words of later steps.
    __attribute__((target("sha,sse4.1,ssse3"))) void compressWithInstructions(const unsigned char *blocks,
                                                                              size_t count)
    {
        // Reverses the bytes within each 32-bit word, as the message is big-endian: bytes 00 01 02
        // 03 become 0x00010203.
        const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
        const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_state));
        const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_state + 4));
        const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
        const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
        __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
        __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
        for (; count > 0; --count, blocks += 64) {
            const __m128i abefBefore = abef;
            const __m128i cdghBefore = cdgh;
            __m128i words[4];
            for (int step = 0; step < 16; ++step) {
                // The four vectors form a ring of the latest 16 message words: step 5 uses
                // words[1], writes words[2] and has words[0] as previous.
                __m128i &current = words[step & 3];
                __m128i &next = words[(step + 1) & 3];
                __m128i &previous = words[(step + 3) & 3];
                if (step < 4) {
                    const __m128i *source = reinterpret_cast<const __m128i *>(blocks + 16 * step);
                    current = _mm_shuffle_epi8(_mm_loadu_si128(source), byteOrder);
                }
                const __m128i sum =
                    _mm_add_epi32(current, _mm_loadu_si128(reinterpret_cast<const __m128i *>(kRound + 4 * step)));
                // Two rounds yield the new ABEF, while the old ABEF serves as the new CDGH. The
                // names are thus swapped until the second call, which takes the upper two sums and
                // puts them right.
                cdgh = _mm_sha256rnds2_epu32(cdgh, abef, sum);
                // Must run before previous is changed below, since it needs those words as they
                // were. Step 14 makes the words of step 15, the last.
                if (step >= 3 && step <= 14) {
                    next = _mm_sha256msg2_epu32(_mm_add_epi32(next, _mm_alignr_epi8(current, previous, 4)), current);
                }
                abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(sum, 0x0E));
                if (step >= 1 && step <= 12) {
                    previous = _mm_sha256msg1_epu32(previous, current);
                }
            }
            abef = _mm_add_epi32(abef, abefBefore);
            cdgh = _mm_add_epi32(cdgh, cdghBefore);
        }
        // Undoes the shuffles made before the loop, so m_state holds a to h in order again.
        const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
        const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m_state), _mm_blend_epi16(feba, dchg, 0xF0));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m_state + 4), _mm_alignr_epi8(dchg, feba, 8));
    }
#endif

    void compressPortably(const unsigned char *block)
    {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            // For a block starting with "abc" and the 0x80 of the padding, w[0] is 0x61626380.
            w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16
                   | uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
        }
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            // Sums wrap modulo 2^32, as the algorithm wants. w[16] comes from w[0], w[1], w[9] and
            // w[14].
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // Moved from h down to a, so each old value is read before it is overwritten.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // Added to the old state and not put in its place: this chains each block to those before
        // it.
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
        m_state[4] += e;
        m_state[5] += f;
        m_state[6] += g;
        m_state[7] += h;
    }

    uint32_t m_state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // Only the first m_filled bytes count; the rest may be left from earlier blocks.
    unsigned char m_block[64] = {};
    size_t m_filled = 0;
    uint64_t m_length = 0;
};
