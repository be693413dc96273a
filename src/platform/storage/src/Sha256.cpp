// Sha256: the block function of FIPS 180-4 over 64-byte blocks, big-endian words, with the
// standard padding (a one bit, zeros, the bit length in the last eight bytes). On x86-64
// processors with the SHA instructions the blocks go through them (about ten times faster,
// which a save of a large record notices); elsewhere, and on older processors, through the
// portable rounds. Both give the same digest.
#include "platform/storage/Sha256.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define HO_SHA256_X86 1
#endif

namespace eng {

namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay within 1..31, since a shift by 32 is undefined for a 32-bit word.
inline std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Mixes one block into h; p needs 64 readable bytes but no alignment. The eighth working variable
// is called k because h is the state.
void Block(std::array<std::uint32_t, 8>& h, const unsigned char* p) {
    std::uint32_t w[64];
    // Assembling words byte by byte makes the result independent of the machine's byte order: 61
    // 62 63 80 becomes 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t{p[4 * i]} << 24) | (std::uint32_t{p[4 * i + 1]} << 16) |
               (std::uint32_t{p[4 * i + 2]} << 8) | std::uint32_t{p[4 * i + 3]};
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The variables move down from the last to the first, so each is copied before it is
        // overwritten; e must take the old d before d takes c.
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the state it began with, modulo 2^32, which chains the
    // blocks.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

#ifdef HO_SHA256_X86
// SSSE3 and SSE4.1 are checked as well because BlocksSha also uses their byte shuffle, align and
// blend. The flags in c are read before the second query overwrites it.
bool HasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = (c & (1u << 9)) != 0, sse41 = (c & (1u << 19)) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & (1u << 29)) != 0;
}

// The blocks through SHA-NI: the state kept as ABEF and CDGH, four rounds per pair of
// sha256rnds2, the message schedule four words at a time with sha256msg1 and msg2.
__attribute__((target("sha,ssse3,sse4.1"))) void BlocksSha(std::array<std::uint32_t, 8>& h, const unsigned char* p,
                                                          size_t blocks) {
    const __m128i order = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);  // big-endian words
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0])), 0xB1);  // CDAB
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4])), 0x1B);  // HGFE
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);   // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);        // CDGH
    for (; blocks > 0; --blocks, p += 64) {
        const __m128i abef = state0, cdgh = state1;
        // A ring of four vectors holds the last sixteen schedule words; group j of four words
        // lives in m[j % 4].
        __m128i m[4];
        for (int j = 0; j < 16; ++j) {
            __m128i& cur = m[j % 4];
            // Groups 0 to 3 come from the block; later ones were completed in their slot by the
            // previous pass of the loop.
            if (j < 4) cur = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j)), order);
            __m128i msg = _mm_add_epi32(cur, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * j])));
            // Two rounds turn the old CDGH into the new ABEF, so the two variables swap roles
            // until the second call below swaps them back.
            state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
            if (j >= 3 && j <= 14) {  // the next four words of the schedule
                __m128i& next = m[(j + 1) % 4];
                // At j = 3, next is m[0], already prepared from w0..w4 at j = 1; the align picks
                // w9..w12 out of m[2] and m[3], and msg2 finishes w16..w19.
                next = _mm_add_epi32(next, _mm_alignr_epi8(cur, m[(j + 3) % 4], 4));
                next = _mm_sha256msg2_epu32(next, cur);
            }
            // The round instruction reads just the low two words, so the upper two sums move down
            // for rounds three and four.
            msg = _mm_shuffle_epi32(msg, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
            // Must follow the align above, which still needs this slot's plain words: at j = 3
            // both use m[2]. It stops after j = 12, which prepares the last group, w60..w63.
            if (j >= 1 && j <= 12) m[(j + 3) % 4] = _mm_sha256msg1_epu32(m[(j + 3) % 4], cur);
        }
        state0 = _mm_add_epi32(state0, abef);
        state1 = _mm_add_epi32(state1, cdgh);
    }
    // Puts the words back into the order of h, so the portable rounds could continue from the same
    // state.
    tmp = _mm_shuffle_epi32(state0, 0x1B);        // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);     // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);     // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), state1);
}
#endif

// The processor is asked once per process; a path other than Best forces the portable rounds. Zero
// blocks leave h unchanged.
void Blocks(std::array<std::uint32_t, 8>& h, const unsigned char* p, size_t blocks, Sha256::Path path) {
#ifdef HO_SHA256_X86
    static const bool sha = HasShaInstructions();
    if (sha && path == Sha256::Path::Best) return BlocksSha(h, p, blocks);
#else
    (void)path;
#endif
    for (size_t i = 0; i < blocks; ++i) Block(h, p + 64 * i);
}

}  // namespace

std::string Sha256::Hex(const std::string& utf8, Path path) { return Sha256(path).Finish(utf8); }

// Hashes whole blocks, at least one if available, and returns whether another full block remains.
// Pass the same full text each time, as hashed_ is an offset into it. With 200 bytes and steps of
// 100, each call takes one 64-byte block: true at 64 and 128, false at 192 with 8 bytes left for
// Finish.
bool Sha256::Step(const std::string& utf8, size_t bytes) {
    const size_t blocks = std::min(std::max<size_t>(bytes, 64), utf8.size() - hashed_) / 64;
    Blocks(h_, reinterpret_cast<const unsigned char*>(utf8.data()) + hashed_, blocks, path_);
    hashed_ += blocks * 64;
    return utf8.size() - hashed_ >= 64;
}

// Hashes what Step has not reached, then the padding. The padding goes into h_ itself, so an
// object gives its digest once and cannot be continued.
std::string Sha256::Finish(const std::string& utf8) {
    Step(utf8, utf8.size());
    std::array<std::uint32_t, 8>& h = h_;
    const auto* data = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    const size_t done = hashed_;
    const Path path = path_;
    // The tail, the one bit and the length fill one block or two.
    unsigned char tail[128] = {};
    // Step has taken every full block, so rest is 0..63 and the 0x80 byte fits in the first tail
    // block.
    const size_t rest = size - done;
    if (rest > 0) std::memcpy(tail, data + done, rest);
    tail[rest] = 0x80;
    // Nine bytes are needed besides the rest: 55 left over makes exactly 64 and one block, 56
    // makes 65 and needs two.
    const size_t blocks = rest + 9 <= 64 ? 1 : 2;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    // Writes the length backwards from the end of the last block used: for 3 bytes, bits is 24 and
    // the final byte is 0x18.
    for (int i = 0; i < 8; ++i) tail[blocks * 64 - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    Blocks(h, tail, blocks, path);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex(64, '0');
    for (int i = 0; i < 32; ++i) {
        // Takes each word's highest byte first: i = 5 reads h[1] shifted right by 16.
        const unsigned byte = (h[static_cast<size_t>(i / 4)] >> (24 - 8 * (i % 4))) & 0xff;
        hex[static_cast<size_t>(2 * i)] = kDigits[byte >> 4];
        hex[static_cast<size_t>(2 * i + 1)] = kDigits[byte & 15];
    }
    return hex;
}

}  // namespace eng
