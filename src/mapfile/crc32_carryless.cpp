// CRC-32 by folding with carry-less multiplication, after Gopal et al., "Fast CRC Computation
// for Generic Polynomials Using PCLMULQDQ Instruction" (Intel, 2009): the bytes are taken 16 at
// a time as polynomials over GF(2); four running 128-bit remainders are each multiplied by
// x^n mod P to move them n bits on and added (XOR) to the next bytes, then folded into one,
// cut to 64 and then 32 bits and reduced modulo P by Barrett's method. All values are
// bit-reflected, as the CRC itself is. Built for x86-64 with GCC or Clang only, behind a check of
// the processor at run time; elsewhere HasCarrylessMultiply() is false.
#include <cstddef>
#include <cstring>

#include "mapfile/crc32_update.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSARY_CRC32_CARRYLESS 1
#include <immintrin.h>
#endif

namespace tessary::Unit_CRC32 {

namespace {

// The CRC's polynomial P without its x^32 term, in normal bit order.
constexpr std::uint32_t kPolynomial = 0x04C11DB7u;

// x^n mod P, in normal bit order.
constexpr std::uint32_t XPowerModP(int n) {
    std::uint32_t remainder = 1;
    for (int i = 0; i < n; ++i) {
        const bool carry = (remainder & 0x80000000u) != 0;
        remainder <<= 1;
        if (carry) {
            remainder ^= kPolynomial;
        }
    }
    return remainder;
}

// The lowest `bits` bits of value in reverse order.
constexpr std::uint64_t Reflect(std::uint64_t value, int bits) {
    std::uint64_t reflected = 0;
    for (int i = 0; i < bits; ++i) {
        reflected |= ((value >> i) & 1u) << (bits - 1 - i);
    }
    return reflected;
}

// The multiplier that moves a 64-bit half of a remainder n bits on: x^n mod P, reflected into
// the 33 bits a carry-less product of reflected values expects.
constexpr std::uint64_t FoldConstant(int n) {
    return Reflect(XPowerModP(n), 32) << 1;
}

// The quotient of x^64 by P (33 bits), for Barrett's reduction.
constexpr std::uint64_t QuotientOfX64() {
    constexpr std::uint64_t kFullPolynomial = (std::uint64_t{1} << 32) | kPolynomial;
    std::uint64_t remainder = 0;
    std::uint64_t quotient = 0;
    for (int power = 64; power >= 0; --power) {
        remainder = (remainder << 1) | (power == 64 ? 1u : 0u);
        if ((remainder >> 32) != 0) {
            remainder ^= kFullPolynomial;
            quotient |= std::uint64_t{1} << power;
        }
    }
    return quotient;
}

constexpr std::size_t kBlock = 16;  // bytes of one 128-bit remainder
constexpr std::size_t kLanes = 4;   // remainders folded side by side
constexpr std::size_t kStep = kBlock * kLanes;

// Moving a lane over the other three lanes' bytes: 4 * 128 bits, for its low and high halves.
constexpr std::uint64_t kFourBlocksLow = FoldConstant(static_cast<int>(kStep * 8 + 32));
constexpr std::uint64_t kFourBlocksHigh = FoldConstant(static_cast<int>(kStep * 8 - 32));
// Moving one remainder 128 bits on.
constexpr std::uint64_t kOneBlockLow = FoldConstant(static_cast<int>(kBlock * 8 + 32));
constexpr std::uint64_t kOneBlockHigh = FoldConstant(static_cast<int>(kBlock * 8 - 32));
// The 512-bit form: moving a lane over the other three lanes' bytes, 4 * 512 bits. Moving one
// 512-bit lane on by 512 bits takes the four-block constants above.
constexpr std::size_t kWideBlock = 64;
constexpr std::size_t kWideStep = kWideBlock * kLanes;
constexpr std::uint64_t kFourWideBlocksLow = FoldConstant(static_cast<int>(kWideStep * 8 + 32));
constexpr std::uint64_t kFourWideBlocksHigh = FoldConstant(static_cast<int>(kWideStep * 8 - 32));
// The 256-bit form: moving a lane over the other three lanes' bytes, 4 * 256 bits, and one
// lane 256 bits on, when the four are folded into one.
constexpr std::size_t kMidBlock = 32;
constexpr std::size_t kMidStep = kMidBlock * kLanes;
constexpr std::uint64_t kFourMidBlocksLow = FoldConstant(static_cast<int>(kMidStep * 8 + 32));
constexpr std::uint64_t kFourMidBlocksHigh = FoldConstant(static_cast<int>(kMidStep * 8 - 32));
constexpr std::uint64_t kOneMidBlockLow = FoldConstant(static_cast<int>(kMidBlock * 8 + 32));
constexpr std::uint64_t kOneMidBlockHigh = FoldConstant(static_cast<int>(kMidBlock * 8 - 32));
// Cutting 64 bits to 32.
constexpr std::uint64_t kSixtyFourBits = FoldConstant(64);
constexpr std::uint64_t kBarrettQuotient = Reflect(QuotientOfX64(), 33);
constexpr std::uint64_t kReflectedPolynomial = Reflect((std::uint64_t{1} << 32) | kPolynomial, 33);

// The values the method publishes, as a check on the derivation above.
static_assert(kFourBlocksLow == 0x154442BD4u && kFourBlocksHigh == 0x1C6E41596u);
static_assert(kOneBlockLow == 0x1751997D0u && kOneBlockHigh == 0x0CCAA009Eu);
static_assert(kSixtyFourBits == 0x163CD6124u);
static_assert(kBarrettQuotient == 0x1F7011641u && kReflectedPolynomial == 0x1DB710641u);

#ifdef TESSARY_CRC32_CARRYLESS

#define TESSARY_CARRYLESS_TARGET __attribute__((target("pclmul,sse4.1")))

TESSARY_CARRYLESS_TARGET inline __m128i Load(const std::uint8_t* bytes) {
    __m128i block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// The remainder moved on by the multipliers (low half by the first, high by the second) and
// added to the next block.
TESSARY_CARRYLESS_TARGET inline __m128i Fold(__m128i remainder, __m128i multipliers, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(remainder, multipliers, 0x00);
    const __m128i high = _mm_clmulepi64_si128(remainder, multipliers, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The register from a 128-bit remainder: cut to 64 bits, then to 32, then reduced modulo P.
TESSARY_CARRYLESS_TARGET std::uint32_t Reduce(__m128i remainder) {
    const __m128i oneBlock =
        _mm_set_epi64x(static_cast<long long>(kOneBlockHigh), static_cast<long long>(kOneBlockLow));
    // 128 bits to 64: the low half moved 64 bits on, added to the high half.
    const __m128i lowHalfMoved = _mm_clmulepi64_si128(remainder, oneBlock, 0x10);
    remainder = _mm_xor_si128(_mm_srli_si128(remainder, 8), lowHalfMoved);
    // 64 bits to 32.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    const __m128i upper = _mm_srli_si128(remainder, 4);
    remainder =
        _mm_clmulepi64_si128(_mm_and_si128(remainder, low32),
                             _mm_cvtsi64_si128(static_cast<long long>(kSixtyFourBits)), 0x00);
    remainder = _mm_xor_si128(remainder, upper);
    // Barrett's reduction modulo P.
    const __m128i barrett = _mm_set_epi64x(static_cast<long long>(kBarrettQuotient),
                                           static_cast<long long>(kReflectedPolynomial));
    __m128i estimate = _mm_clmulepi64_si128(_mm_and_si128(remainder, low32), barrett, 0x10);
    estimate = _mm_clmulepi64_si128(_mm_and_si128(estimate, low32), barrett, 0x00);
    remainder = _mm_xor_si128(remainder, estimate);
    return static_cast<std::uint32_t>(_mm_extract_epi32(remainder, 1));
}

// Folds whole 64-byte steps of bytes (at least one) into one remainder, the register added to
// the first bytes.
TESSARY_CARRYLESS_TARGET __m128i FoldSteps(std::uint32_t crc, const std::uint8_t* bytes,
                                           std::size_t steps) {
    __m128i lanes[kLanes];
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = Load(bytes + lane * kBlock);
    }
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
    bytes += kStep;

    const __m128i fourBlocks = _mm_set_epi64x(static_cast<long long>(kFourBlocksHigh),
                                              static_cast<long long>(kFourBlocksLow));
    for (std::size_t step = 1; step < steps; ++step, bytes += kStep) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = Fold(lanes[lane], fourBlocks, Load(bytes + lane * kBlock));
        }
    }

    const __m128i oneBlock =
        _mm_set_epi64x(static_cast<long long>(kOneBlockHigh), static_cast<long long>(kOneBlockLow));
    __m128i remainder = lanes[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        remainder = Fold(remainder, oneBlock, lanes[lane]);
    }
    return remainder;
}

// The register after a wide path's remainder has met the whole blocks of what is left of its
// steps, each moved over it in turn; bytes is left with what does not fill a block.
TESSARY_CARRYLESS_TARGET std::uint32_t FoldBlocksAndReduce(__m128i remainder,
                                                           std::span<const std::uint8_t>& bytes) {
    const __m128i oneBlock =
        _mm_set_epi64x(static_cast<long long>(kOneBlockHigh), static_cast<long long>(kOneBlockLow));
    for (; bytes.size() >= kBlock; bytes = bytes.subspan(kBlock)) {
        remainder = Fold(remainder, oneBlock, Load(bytes.data()));
    }
    return Reduce(remainder);
}

#define TESSARY_WIDE_CARRYLESS_TARGET \
    __attribute__((target("pclmul,sse4.1,avx512f,avx512vl,vpclmulqdq")))

// The 512-bit form: four blocks per instruction, four such lanes side by side, 256 bytes a
// step. Each lane moves over the other three (4 * 512 bits), and at the end the lanes are folded
// into one, and its four blocks into one remainder.
TESSARY_WIDE_CARRYLESS_TARGET __m512i FoldWide(__m512i remainder, __m512i multipliers,
                                               __m512i next) {
    const __m512i low = _mm512_clmulepi64_epi128(remainder, multipliers, 0x00);
    const __m512i high = _mm512_clmulepi64_epi128(remainder, multipliers, 0x11);
    return _mm512_ternarylogic_epi64(low, high, next, 0x96);  // low ^ high ^ next
}

TESSARY_WIDE_CARRYLESS_TARGET __m512i LoadWide(const std::uint8_t* bytes) {
    __m512i block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

TESSARY_WIDE_CARRYLESS_TARGET __m512i Broadcast(std::uint64_t low, std::uint64_t high) {
    const auto l = static_cast<long long>(low);
    const auto h = static_cast<long long>(high);
    return _mm512_set_epi64(h, l, h, l, h, l, h, l);
}

TESSARY_WIDE_CARRYLESS_TARGET __m128i FoldWideSteps(std::uint32_t crc, const std::uint8_t* bytes,
                                                    std::size_t steps) {
    __m512i lanes[kLanes];
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = LoadWide(bytes + lane * kWideBlock);
    }
    lanes[0] = _mm512_xor_si512(lanes[0],
                                _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
    bytes += kWideStep;

    const __m512i fourLanes = Broadcast(kFourWideBlocksLow, kFourWideBlocksHigh);
    for (std::size_t step = 1; step < steps; ++step, bytes += kWideStep) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = FoldWide(lanes[lane], fourLanes, LoadWide(bytes + lane * kWideBlock));
        }
    }

    const __m512i oneLane = Broadcast(kFourBlocksLow, kFourBlocksHigh);
    __m512i wide = lanes[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        wide = FoldWide(wide, oneLane, lanes[lane]);
    }
    const __m128i oneBlock =
        _mm_set_epi64x(static_cast<long long>(kOneBlockHigh), static_cast<long long>(kOneBlockLow));
    // Its four blocks, through memory: GCC 12 warns wrongly about the extracting intrinsics.
    std::uint8_t blocks[kWideBlock];
    std::memcpy(blocks, &wide, sizeof blocks);
    __m128i remainder = Load(blocks);
    for (std::size_t block = 1; block < kWideBlock / kBlock; ++block) {
        remainder = Fold(remainder, oneBlock, Load(blocks + block * kBlock));
    }
    return remainder;
}

// The 256-bit form, for processors with VPCLMULQDQ and AVX2 but no AVX-512 (AMD's Zen 3, for
// one), which would otherwise take 128 bits at a time: two blocks per instruction, four such
// lanes side by side, 128 bytes a step. Every helper is inlined into FoldMidSteps, so that no
// 256-bit value passes through the stack, which MinGW's GCC does not align to 32 bytes.
#define TESSARY_MID_CARRYLESS_TARGET __attribute__((target("pclmul,sse4.1,avx2,vpclmulqdq")))
#define TESSARY_MID_CARRYLESS_INLINE TESSARY_MID_CARRYLESS_TARGET __attribute__((always_inline))

TESSARY_MID_CARRYLESS_INLINE inline __m256i FoldMid(__m256i remainder, __m256i multipliers,
                                                    __m256i next) {
    const __m256i low = _mm256_clmulepi64_epi128(remainder, multipliers, 0x00);
    const __m256i high = _mm256_clmulepi64_epi128(remainder, multipliers, 0x11);
    return _mm256_xor_si256(_mm256_xor_si256(low, high), next);
}

TESSARY_MID_CARRYLESS_INLINE inline __m256i LoadMid(const std::uint8_t* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

TESSARY_MID_CARRYLESS_INLINE inline __m256i BroadcastMid(std::uint64_t low, std::uint64_t high) {
    const auto l = static_cast<long long>(low);
    const auto h = static_cast<long long>(high);
    return _mm256_set_epi64x(h, l, h, l);
}

TESSARY_MID_CARRYLESS_TARGET __m128i FoldMidSteps(std::uint32_t crc, const std::uint8_t* bytes,
                                                  std::size_t steps) {
    __m256i lane0 = _mm256_xor_si256(
        LoadMid(bytes), _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(crc))));
    __m256i lane1 = LoadMid(bytes + kMidBlock);
    __m256i lane2 = LoadMid(bytes + 2 * kMidBlock);
    __m256i lane3 = LoadMid(bytes + 3 * kMidBlock);
    bytes += kMidStep;

    const __m256i fourLanes = BroadcastMid(kFourMidBlocksLow, kFourMidBlocksHigh);
    for (std::size_t step = 1; step < steps; ++step, bytes += kMidStep) {
        lane0 = FoldMid(lane0, fourLanes, LoadMid(bytes));
        lane1 = FoldMid(lane1, fourLanes, LoadMid(bytes + kMidBlock));
        lane2 = FoldMid(lane2, fourLanes, LoadMid(bytes + 2 * kMidBlock));
        lane3 = FoldMid(lane3, fourLanes, LoadMid(bytes + 3 * kMidBlock));
    }

    const __m256i oneLane = BroadcastMid(kOneMidBlockLow, kOneMidBlockHigh);
    const __m256i mid =
        FoldMid(FoldMid(FoldMid(lane0, oneLane, lane1), oneLane, lane2), oneLane, lane3);
    // Its two blocks into one remainder.
    const __m128i oneBlock =
        _mm_set_epi64x(static_cast<long long>(kOneBlockHigh), static_cast<long long>(kOneBlockLow));
    return Fold(_mm256_castsi256_si128(mid), oneBlock, _mm256_extracti128_si256(mid, 1));
}

// The register after the whole steps of a wide form (kStepSize bytes each, folded into one
// remainder by FoldWideForm) and the whole blocks after them; bytes is left with the rest.
template <std::size_t kStepSize,
          __m128i (*FoldWideForm)(std::uint32_t, const std::uint8_t*, std::size_t)>
std::uint32_t UpdateWideSteps(std::uint32_t crc, std::span<const std::uint8_t>& bytes) {
    const std::size_t steps = bytes.size() / kStepSize;
    if (steps == 0) {
        return crc;
    }
    const __m128i remainder = FoldWideForm(crc, bytes.data(), steps);
    bytes = bytes.subspan(steps * kStepSize);
    return FoldBlocksAndReduce(remainder, bytes);
}

#endif  // TESSARY_CRC32_CARRYLESS

}  // namespace

bool HasCarrylessMultiply() {
#ifdef TESSARY_CRC32_CARRYLESS
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return available;
#else
    return false;
#endif
}

bool HasMidCarrylessMultiply() {
#ifdef TESSARY_CRC32_CARRYLESS
    static const bool available = [] {
        __builtin_cpu_init();
        return HasCarrylessMultiply() && __builtin_cpu_supports("avx2") &&
               __builtin_cpu_supports("vpclmulqdq");
    }();
    return available;
#else
    return false;
#endif
}

bool HasWideCarrylessMultiply() {
#ifdef TESSARY_CRC32_CARRYLESS
    static const bool available = [] {
        __builtin_cpu_init();
        return HasCarrylessMultiply() && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("vpclmulqdq");
    }();
    return available;
#else
    return false;
#endif
}

std::uint32_t UpdateCarryless(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
#ifdef TESSARY_CRC32_CARRYLESS
    const std::size_t steps = bytes.size() / kStep;
    if (steps > 0) {
        crc = Reduce(FoldSteps(crc, bytes.data(), steps));
        bytes = bytes.subspan(steps * kStep);
    }
#endif
    return UpdateSliced(crc, bytes);
}

std::uint32_t UpdateMidCarryless(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
#ifdef TESSARY_CRC32_CARRYLESS
    crc = UpdateWideSteps<kMidStep, FoldMidSteps>(crc, bytes);
#endif
    return UpdateCarryless(crc, bytes);
}

std::uint32_t UpdateWideCarryless(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
#ifdef TESSARY_CRC32_CARRYLESS
    crc = UpdateWideSteps<kWideStep, FoldWideSteps>(crc, bytes);
#endif
    return UpdateCarryless(crc, bytes);
}

}  // namespace tessary::Unit_CRC32
