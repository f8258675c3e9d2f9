// The coefficient tables against the counts, first and last terms and constant terms
// published with the theory: a wrong block boundary, a lost or merged series, a term
// left at A = 0 or an unrounded coefficient shows here before any position is computed.
#include <cmath>
#include <iterator>
#include <map>
#include <string>

#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"
#include "support/fixture.h"

namespace {

using plan_det::Term;
using plan_det::tables::Routine;

// PI11 differs from π by about 2e-12, so its cosine rounds to exactly -1.0 in double precision.
constexpr double PI11 = 3.14159265359;  // the published phase of a subtracted constant
// The negative amplitude marks "not checked": expectTerm returns at once for it.
constexpr Term NONE{-1, -1, -1};

// Describes how a routine's frequency-zero term affects the sum: cos B = +1 adds A, cos B = -1
// subtracts A, and either accepts both signs.
enum Constant { none = 0, adds = 1, subtracts = -1, either = 2 };

struct Row {
    const char* name;
    // count is the number of terms in this one routine. A series split into blocks has a row for
    // each block.
    int count;
    // When given, the first and last terms are compared exactly in amplitude, phase and frequency.
    // A routine with one term, such as uranus_l5, repeats the same term as both.
    Term first, last;
    int constantAt;  // 1-based term of frequency 0 within the routine; 0 = none; -1 = not checked
    Constant effect;
};

// clang-format off
const Row rows[] = {
    // The Earth (partly given: counts, leading terms, R5 whole).
    {"earth_l0", 500, {1.75347045673, 0, 0}, NONE, 1, adds},
    {"earth_l0b", 59, NONE, NONE, -1, none},
    {"earth_l1", 341, {6283.31966747491, 0, 0}, NONE, 1, adds},
    {"earth_l2", 142, {0.0005291887, 0, 0}, NONE, 1, adds},
    {"earth_l3", 22, NONE, NONE, -1, none},
    {"earth_l4", 11, NONE, NONE, -1, none},
    {"earth_l5", 5, NONE, NONE, -1, none},
    {"earth_b0", 184, {2.7962e-06, 3.19870156017, 84334.6615813083}, NONE, -1, none},
    {"earth_b1", 99, NONE, NONE, -1, none},
    {"earth_b2", 49, NONE, NONE, -1, none},
    {"earth_b3", 11, NONE, NONE, -1, none},
    {"earth_b4", 5, NONE, NONE, -1, none},
    {"earth_r0", 500, {1.00013988799, 0, 0}, NONE, 1, adds},
    {"earth_r0b", 26, NONE, NONE, -1, none},
    {"earth_r1", 292, NONE, NONE, -1, none},
    {"earth_r2", 139, NONE, NONE, -1, none},
    {"earth_r3", 27, NONE, NONE, -1, none},
    {"earth_r4", 10, NONE, NONE, -1, none},
    {"earth_r5", 3, {8.6e-10, 1.21579741687, 6283.0758499914}, {1e-11, 0.38068797142, 18849.2275499742}, 0, none},
    // Mercury.
    {"mercury_l0", 500, {4.40250710144, 0, 0}, {1.2e-9, 4.17769370414, 25754.0472008048}, 1, adds},
    {"mercury_l0b", 500, {1.05e-9, 1.88137155058, 172402.036444808}, {1.3e-10, 2.24535401962, 246113.792372472}, 0, none},
    {"mercury_l0c", 380, {1.6e-10, 0.39665846969, 78112.6617548797}, {5e-11, 1.14175711692, 188898.397841011}, 0, none},
    {"mercury_l1", 500, {26088.1470622275, 0, 0}, {1.1e-10, 5.16135808879, 233681.749722074}, 1, adds},
    {"mercury_l1b", 339, {1.2e-10, 0.99700192092, 65831.6667743248}, {2e-11, 3.49751807681, 259819.649485553}, 0, none},
    {"mercury_l2", 395, {0.00053049845, 0, 0}, {1e-11, 5.52286605071, 52125.8096612442}, 1, adds},
    {"mercury_l3", 150, {1.88077e-06, 0.03466830117, 52175.8062831484}, {1e-11, 2.82906439989, 24498.8302462904}, 5, adds},
    {"mercury_l4", 21, {1.14078e-06, PI11, 0}, {1e-11, 0.29913093643, 339142.740840465}, 1, subtracts},
    {"mercury_l5", 12, {8.77e-09, PI11, 0}, {1e-11, 5.18718589133, 286966.934557316}, 1, subtracts},
    {"mercury_b0", 500, {0.11737528962, 1.98357498767, 26087.9031415742}, {2.8e-10, 3.82629644574, 130866.113898747}, 3, subtracts},
    {"mercury_b0b", 318, {2.7e-10, 3.91273567728, 163298.129450691}, {4e-11, 2.34997151211, 177287.845882637}, 0, none},
    {"mercury_b1", 494, {0.00429151362, 3.50169780393, 26087.9031415742}, {2e-11, 1.65727778641, 163766.094441045}, 2, subtracts},
    {"mercury_b2", 230, {0.00011830934, 4.79065585784, 26087.9031415742}, {1e-11, 1.16964771504, 134991.46920493}, 2, adds},
    {"mercury_b3", 52, {2.35423e-06, 0.35387524604, 26087.9031415742}, {1e-11, 2.44816565966, 26084.0218062162}, 2, adds},
    {"mercury_b4", 13, {4.276e-08, 1.74579932115, 26087.9031415742}, {1e-11, 1.16082903756, 286966.934557316}, 2, subtracts},
    {"mercury_b5", 8, {1.06e-09, 3.94555784256, 26087.9031415742}, {1e-11, 6.00841870284, 182615.321991019}, 2, subtracts},
    {"mercury_r0", 500, {0.39528271652, 0, 0}, {1.4e-10, 0.65475293554, 323.5054166574}, 1, adds},
    {"mercury_r0b", 500, {1.4e-10, 0.47093305165, 17893.6278083656}, {3e-11, 0.87901414893, 1699.2792165032}, 0, none},
    {"mercury_r0c", 215, {3e-11, 0.1294237828, 203375.749024211}, {1e-11, 4.33602746737, 4601.950118963}, 0, none},
    {"mercury_r1", 500, {0.00217347739, 4.65617158663, 26087.9031415742}, {3e-11, 3.55406019317, 52225.8029050526}, 5, adds},
    {"mercury_r1b", 211, {3e-11, 0.82939608505, 87253.177130155}, {1e-11, 6.10538330268, 181659.722249411}, 0, none},
    {"mercury_r2", 312, {3.117867e-05, 3.08231840296, 26087.9031415742}, {1e-11, 0.40812953108, 77844.2247808474}, 6, subtracts},
    {"mercury_r3", 60, {3.2676e-07, 1.67971635359, 26087.9031415742}, {1e-11, 3.54716896556, 51646.1153180538}, 6, subtracts},
    {"mercury_r4", 11, {3.94e-09, 0.3673540384, 26087.9031415742}, {1e-11, 2.33785160871, 260879.031415742}, 7, adds},
    {"mercury_r5", 8, {6e-11, 3.98900269603, 26087.9031415742}, {1e-11, 4.2614902634, 182615.321991019}, 6, subtracts},
    // Venus.
    {"venus_l0", 367, {3.17614666774, 0, 0}, {3.7e-10, 4.69675087759, 44007.8292697396}, 1, adds},
    {"venus_l1", 215, {10213.529430529, 0, 0}, {3.1e-10, 6.16829805337, 10192.5101507186}, 1, adds},
    {"venus_l2", 70, {0.00054127076, 0, 0}, {1.4e-10, 3.6920522501, 27511.4678735372}, 1, adds},
    {"venus_l3", 9, {1.35742e-06, 4.80389020993, 10213.285546211}, {6e-11, 5.76447068962, 10239.5838660108}, 3, adds},
    {"venus_l4", 5, {1.14016e-06, PI11, 0}, {2.3e-10, 5.68127607034, 40853.142184844}, 1, subtracts},
    {"venus_l5", 5, {8.74e-09, PI11, 0}, {2e-11, 1.89460223529, 30639.856638633}, 1, subtracts},
    {"venus_b0", 210, {0.05923638472, 0.26702775813, 10213.285546211}, {5.1e-10, 5.29186795569, 29587.5882554446}, 3, subtracts},
    {"venus_b1", 133, {0.00513347602, 1.80364310797, 10213.285546211}, {1.9e-10, 5.04938942644, 6681.2248533996}, 4, adds},
    {"venus_b2", 59, {0.00022377665, 3.38509143877, 10213.285546211}, {1.1e-10, 1.46728576671, 20419.4575454212}, 2, adds},
    {"venus_b3", 15, {6.46671e-06, 4.99166565277, 10213.285546211}, {6e-11, 2.97926526705, 22003.9146348698}, 2, subtracts},
    {"venus_b4", 5, {1.4102e-07, 0.31537190181, 10213.285546211}, {4e-11, 2.34190883009, 40853.142184844}, 4, subtracts},
    {"venus_b5", 4, {2.39e-09, 2.05201727566, 10213.285546211}, {9e-11, 2.32953116868, 30639.856638633}, 2, adds},
    {"venus_r0", 330, {0.72334820905, 0, 0}, {2.6e-10, 5.36096904409, 1478.8665740644}, 1, adds},
    {"venus_r1", 180, {0.00034551039, 0.89198710598, 10213.285546211}, {1.3e-10, 0.45004137509, 20452.8694122218}, 3, subtracts},
    {"venus_r2", 63, {1.406587e-05, 5.0636639519, 10213.285546211}, {9e-11, 5.97856553283, 9683.5945811164}, 3, adds},
    {"venus_r3", 7, {4.9582e-07, 3.2226355452, 10213.285546211}, {5e-11, 0.68781956122, 8635.9420037632}, 3, subtracts},
    {"venus_r4", 3, {5.73e-09, 0.9222969782, 10213.285546211}, {6e-11, PI11, 0}, 3, subtracts},
    {"venus_r5", 2, {4.5e-10, 0.30032866722, 10213.285546211}, {2e-11, 5.29627718483, 20426.571092422}, 0, none},
    // Mars.
    {"mars_l0", 500, {6.20347711583, 0, 0}, {6.35e-09, 3.85231847116, 6.0659156298}, 1, adds},
    {"mars_l0b", 500, {8.19e-09, 6.04967230806, 19402.7969528166}, {1.02e-09, 1.20624870972, 11986.6759069534}, 0, none},
    {"mars_l0c", 217, {1.02e-09, 2.97579561878, 29822.7832363242}, {3.9e-10, 4.91767933978, 8034.6153814074}, 0, none},
    {"mars_l1", 500, {3340.85627474342, 0, 0}, {1.03e-09, 0.11158194413, 11.0457002639}, 1, adds},
    {"mars_l1b", 186, {1.13e-09, 2.41110151532, 5244.049239201}, {3.2e-10, 3.37195631109, 2284.7536148596}, 0, none},
    {"mars_l2", 310, {0.00058015791, 2.04979463279, 3340.6124266998}, {2e-10, 5.41519706836, 3205.5473466644}, 2, adds},
    {"mars_l3", 129, {1.482423e-05, 0.44434694876, 3340.6124266998}, {1.4e-10, 0.23027665815, 3767.2106175758}, 6, adds},
    {"mars_l4", 36, {1.13969e-06, PI11, 0}, {7e-11, 4.23894194106, 4535.0594369244}, 1, subtracts},
    {"mars_l5", 15, {7.1e-09, 4.04089996521, 6681.2248533996}, {1.2e-10, 1.93859256739, 6525.8044539654}, 2, subtracts},
    {"mars_b0", 441, {0.03197134986, 3.76832042432, 3340.6124266998}, {3.6e-10, 0.84102576439, 23937.856389741}, 3, adds},
    {"mars_b1", 287, {0.00350068845, 5.36847836211, 3340.6124266998}, {3.2e-10, 2.13597148493, 9468.267877257}, 2, subtracts},
    {"mars_b2", 130, {0.0001672669, 0.60221392419, 3340.6124266998}, {1.5e-10, 0.54135050421, 640.8776073822}, 2, subtracts},
    {"mars_b3", 41, {6.06506e-06, 1.98050633529, 3340.6124266998}, {1.4e-10, 1.06654064248, 6836.6452528338}, 2, adds},
    {"mars_b4", 11, {1.1334e-07, 3.45724352586, 3340.6124266998}, {1e-10, 0.959895956, 3894.1818295422}, 2, adds},
    {"mars_b5", 5, {4.57e-09, 4.86794125358, 3340.6124266998}, {7e-11, 0, 0}, 5, adds},
    {"mars_r0", 500, {1.53033488276, 0, 0}, {3.73e-09, 2.71286157688, 3472.1543883862}, 1, adds},
    {"mars_r0b", 500, {3.34e-09, 1.10569460106, 59.3738619136}, {9.6e-10, 6.24132708357, 11.0457002639}, 0, none},
    {"mars_r0c", 118, {7.4e-10, 3.37882325472, 8006.1661939396}, {6.8e-10, 5.74655335863, 987.746272928}, 0, none},
    {"mars_r1", 500, {0.0110743334, 2.0325052495, 3340.6124266998}, {6.9e-10, 3.6257698172, 15906.7641266826}, 3, adds},
    {"mars_r1b", 96, {5.8e-10, 4.15993379336, 1854.6323056346}, {3.8e-10, 0.73199792046, 26084.0218062162}, 0, none},
    {"mars_r2", 313, {0.00044242247, 0.47930603943, 3340.6124266998}, {2.4e-10, 4.96463811748, 26087.9031415742}, 6, subtracts},
    {"mars_r3", 111, {1.113107e-05, 5.14987350142, 3340.6124266998}, {1.6e-10, 5.28427106012, 3333.498879699}, 6, subtracts},
    {"mars_r4", 28, {1.9552e-07, 3.58211650473, 3340.6124266998}, {1.1e-10, 5.47381242145, 3738.761430108}, 9, adds},
    {"mars_r5", 9, {4.76e-09, 2.47617204701, 6681.2248533996}, {1.2e-10, PI11, 0}, 9, subtracts},
    // Jupiter.
    {"jupiter_l0", 500, {0.59954691495, 0, 0}, {4.14e-09, 1.54298025443, 115.6229471908}, 1, adds},
    {"jupiter_l0b", 260, {4.24e-09, 0.12699448931, 1268.7488723641}, {7.9e-10, 2.9060220289, 2114.8317071153}, 0, none},
    {"jupiter_l1", 369, {529.93480757497, 0, 0}, {7.5e-10, 4.26526686574, 1058.4187223427}, 1, adds},
    {"jupiter_l2", 191, {0.00047233598, 4.32148323554, 7.1135470008}, {8.6e-10, 4.34444949905, 1069.6768709277}, 3, adds},
    {"jupiter_l3", 109, {6.501665e-05, 2.59862880482, 7.1135470008}, {7.7e-10, 3.80503143236, 1603.2999892854}, 9, adds},
    {"jupiter_l4", 45, {6.69483e-06, 0.8528242109, 7.1135470008}, {7.5e-10, 3.13198879608, 632.7837393132}, 3, subtracts},
    {"jupiter_l5", 10, {4.9577e-07, 5.25658966184, 7.1135470008}, {9e-10, 0.2117811971, 529.6909650946}, 7, subtracts},
    {"jupiter_b0", 249, {0.02268615703, 3.55852606718, 529.6909650946}, {9.5e-10, 1.66362447044, 1151.4290041439}, 3, adds},
    {"jupiter_b1", 141, {0.00177351787, 5.70166488486, 529.6909650946}, {7.8e-10, 5.97323507836, 1585.8915015461}, 5, subtracts},
    {"jupiter_b2", 81, {8.094051e-05, 1.46322843658, 529.6909650946}, {8e-10, 0.62129648755, 831.8557407496}, 3, subtracts},
    {"jupiter_b3", 42, {2.51624e-06, 3.38087923084, 529.6909650946}, {9.8e-10, 2.00704668688, 1574.8458012822}, 9, subtracts},
    {"jupiter_b4", 12, {1.505e-07, 4.52956999637, 522.5774180938}, {1.12e-09, 1.16718383135, 14.2270940016}, 4, adds},
    {"jupiter_b5", 5, {1.445e-08, 0.09198554072, 522.5774180938}, {9.5e-10, 1.29305954542, 543.9180590962}, 0, none},
    {"jupiter_r0", 500, {5.20887429471, 0, 0}, {8.71e-09, 5.7975111015, 594.6507036754}, 1, adds},
    {"jupiter_r0b", 245, {1.044e-08, 0.31244551729, 528.7971932173}, {5.09e-09, 5.53328407404, 1128.534454464}, 0, none},
    {"jupiter_r1", 381, {0.01271801596, 2.64937511122, 529.6909650946}, {4.16e-09, 3.81408093105, 3156.8051495652}, 5, adds},
    {"jupiter_r2", 190, {0.00079644833, 1.35865896596, 529.6909650946}, {3.78e-09, 0.8612245094, 525.0250986486}, 11, subtracts},
    {"jupiter_r3", 98, {3.519257e-05, 6.05800633846, 529.6909650946}, {5.06e-09, 0.18719982992, 10.2949407385}, 8, subtracts},
    {"jupiter_r4", 46, {1.28628e-06, 0.08419309557, 536.8045120954}, {5.21e-09, 0.24011424451, 433.7117378768}, 22, adds},
    {"jupiter_r5", 9, {1.1188e-07, 4.75249399945, 536.8045120954}, {1.033e-08, 4.50671820436, 529.6909650946}, 0, none},
    // Saturn: 24 routines; the constant term lies in each series' first block.
    {"saturn_l0", 500, {0.87401354029, 0, 0}, NONE, 1, adds},
    {"saturn_l0b", 500, NONE, NONE, 0, none},
    {"saturn_l0c", 152, NONE, NONE, 0, none},
    {"saturn_l1", 500, {213.54295595986, 0, 0}, NONE, 1, adds},
    {"saturn_l1b", 142, NONE, NONE, 0, none},
    {"saturn_l2", 321, NONE, NONE, 3, adds},
    {"saturn_l3", 148, NONE, NONE, 38, subtracts},
    {"saturn_l4", 68, NONE, NONE, 6, subtracts},
    {"saturn_l5", 27, NONE, NONE, 15, subtracts},
    {"saturn_b0", 500, {0.0433067804, 3.60284428399, 213.299095438}, NONE, 3, adds},
    {"saturn_b1", 260, NONE, NONE, 2, subtracts},
    {"saturn_b2", 111, NONE, NONE, 4, adds},
    {"saturn_b3", 58, NONE, NONE, 3, adds},
    {"saturn_b4", 26, NONE, NONE, 4, subtracts},
    {"saturn_b5", 11, NONE, NONE, 4, subtracts},
    {"saturn_r0", 500, {9.55758135801, 0, 0}, NONE, 1, adds},
    {"saturn_r0b", 500, NONE, NONE, 0, none},
    {"saturn_r0c", 205, NONE, NONE, 0, none},
    {"saturn_r1", 500, NONE, NONE, 5, subtracts},
    {"saturn_r1b", 139, NONE, NONE, 0, none},
    {"saturn_r2", 342, NONE, NONE, 14, adds},
    {"saturn_r3", 157, NONE, NONE, 11, adds},
    {"saturn_r4", 64, NONE, NONE, 25, subtracts},
    {"saturn_r5", 28, NONE, NONE, 22, adds},
    // Uranus: one routine per series, however long.
    {"uranus_l0", 947, {5.48129294299, 0, 0}, NONE, 1, adds},
    {"uranus_l1", 426, {75.02543121646, 0, 0}, NONE, 1, adds},
    {"uranus_l2", 151, {0.00053033277, 0, 0}, NONE, 1, adds},
    {"uranus_l3", 46, {1.20936e-06, 0.02418789918, 74.7815985673}, NONE, 6, either},
    {"uranus_l4", 7, {1.13855e-06, PI11, 0}, NONE, 1, subtracts},
    {"uranus_l5", 1, {8.73e-09, PI11, 0}, {8.73e-09, PI11, 0}, 1, subtracts},
    {"uranus_b0", 283, {0.01346277639, 2.61877810545, 74.7815985673}, NONE, 3, either},
    {"uranus_b1", 154, {0.00206366162, 4.12394311407, 74.7815985673}, NONE, 5, either},
    {"uranus_b2", 60, {9.211656e-05, 5.80044305785, 74.7815985673}, NONE, 2, either},
    {"uranus_b3", 16, {2.67832e-06, 1.25097888291, 74.7815985673}, NONE, 2, either},
    {"uranus_b4", 2, {5.719e-08, 2.85499529315, 74.7815985673}, NONE, 2, either},
    {"uranus_r0", 1124, {19.21264847881, 0, 0}, NONE, 1, adds},
    {"uranus_r1", 514, {0.0147989637, 3.67205705317, 74.7815985673}, NONE, 6, either},
    {"uranus_r2", 192, {0.00022439904, 0.6995311876, 74.7815985673}, NONE, 6, either},
    {"uranus_r3", 55, {1.164382e-05, 4.73453291602, 74.7815985673}, NONE, 20, either},
    {"uranus_r4", 11, {5.2996e-07, 3.00838033088, 74.7815985673}, NONE, 11, either},
    // Neptune: one routine per series.
    {"neptune_l0", 423, {5.31188633047, 0, 0}, NONE, 1, adds},
    {"neptune_l1", 183, {38.37687716731, 0, 0}, NONE, 1, adds},
    {"neptune_l2", 57, {0.00053892649, 0, 0}, NONE, 1, adds},
    {"neptune_l3", 15, {3.1254e-07, 0, 0}, NONE, 1, adds},
    {"neptune_l4", 2, {1.13998e-06, PI11, 0}, NONE, 1, subtracts},
    {"neptune_l5", 1, {8.74e-09, PI11, 0}, {8.74e-09, PI11, 0}, 1, subtracts},
    {"neptune_b0", 172, {0.03088622933, 1.44104372626, 38.1330356378}, NONE, 3, either},
    {"neptune_b1", 82, {0.00227279214, 3.8079308987, 38.1330356378}, NONE, 4, subtracts},
    {"neptune_b2", 25, {9.690766e-05, 5.57123750291, 38.1330356378}, NONE, 4, subtracts},
    {"neptune_b3", 9, {2.73423e-06, 1.01688979072, 38.1330356378}, NONE, 4, either},
    {"neptune_b4", 1, {5.728e-08, 2.66872693322, 38.1330356378}, {5.728e-08, 2.66872693322, 38.1330356378}, 0, none},
    {"neptune_b5", 1, {1.13e-09, 4.70646877989, 38.1330356378}, {1.13e-09, 4.70646877989, 38.1330356378}, 0, none},
    {"neptune_r0", 607, {30.07013206102, 0, 0}, NONE, 1, adds},
    {"neptune_r1", 250, {0.00236338502, 0.70498011235, 38.1330356378}, NONE, 8, either},
    {"neptune_r2", 72, {4.247412e-05, 5.89910679117, 38.1330356378}, NONE, 27, either},
    {"neptune_r3", 22, {1.66297e-06, 4.55243893489, 38.1330356378}, NONE, 0, none},
    {"neptune_r4", 7, {4.227e-08, 2.40375758563, 477.3308354552}, NONE, 0, none},
};
// clang-format on

std::map<std::string, const Routine*> allRoutines() {
    // This is the same name-to-routine map as in the series tests. A name that appears twice keeps
    // only its last routine.
    std::map<std::string, const Routine*> out;
    for (const auto& body : plan_det::tables::bodies())
        for (const Routine& r : body.routines) out[r.name] = &r;
    return out;
}

// Each field is compared exactly, so a table coefficient must be the same double as the literal in
// its row.
void expectTerm(const Term& got, const Term& want, const char* what) {
    if (want.A < 0) return;
    EXPECT_EQ(got.A, want.A) << what;
    EXPECT_EQ(got.B, want.B) << what;
    EXPECT_EQ(got.C, want.C) << what;
}

}  // namespace

TEST(VsopTables, EveryRoutineHasItsBlock) {
    const auto routines = allRoutines();
    // Together with the lookup for each row below, this makes a routine missing from the rows, or
    // a row missing from the tables, show up as either a count mismatch or a failed find.
    ASSERT_EQ(routines.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = routines.find(row.name);
        ASSERT_NE(it, routines.end());
        const Routine& r = *it->second;
        ASSERT_EQ(static_cast<int>(r.terms.size()), row.count);
        // The power is the digit after the coordinate letter.
        EXPECT_EQ(r.power, row.name[std::string(row.name).find('_') + 2] - '0');
        expectTerm(r.terms.front(), row.first, "first term");
        expectTerm(r.terms.back(), row.last, "last term");

        // Every term must have a positive amplitude, a phase in [0, 2π) with 2π rounded to ten
        // decimals, and a nonnegative frequency. A term left with A = 0 therefore fails here.
        for (const Term& term : r.terms) {
            EXPECT_GT(term.A, 0.0);
            EXPECT_GE(term.B, 0.0);
            EXPECT_LT(term.B, 6.2831853072);
            EXPECT_GE(term.C, 0.0);
        }
        if (row.constantAt < 0) continue;
        int constants = 0;
        // A frequency-zero term is the constant term. Its 1-based position must match the row, and
        // the loop counts how many there are.
        for (size_t i = 0; i < r.terms.size(); ++i) {
            const Term& term = r.terms[i];
            if (term.C != 0.0) continue;
            ++constants;
            EXPECT_EQ(static_cast<int>(i) + 1, row.constantAt);
            // Its cosine is exactly +1 or -1, so it adds or subtracts A whatever t is.
            EXPECT_TRUE(term.B == 0.0 || term.B == PI11) << term.B;
            // cos(0) is exactly 1, and cos(PI11) rounds to exactly -1.0, so exact comparisons are
            // valid.
            const double c = std::cos(term.B);
            if (row.effect == adds) {
                EXPECT_EQ(c, 1.0);
            } else if (row.effect == subtracts) {
                EXPECT_EQ(c, -1.0);
            } else {
                EXPECT_TRUE(c == 1.0 || c == -1.0) << term.B;
            }
        }
        // There must be exactly one constant term when the row names a position and none when it
        // gives 0. For example, mars_b5 has its constant at term 5, its last term.
        EXPECT_EQ(constants, row.constantAt > 0 ? 1 : 0);
    }
}

// Sums term counts per body, then over all bodies. The eight expected counts add up to 31479.
TEST(VsopTables, BodiesHoldTheirTermCounts) {
    const std::map<std::string, int> expected = {
        {"earth", 2425},   {"mercury", 6729}, {"venus", 1682},  {"mars", 5483},
        {"jupiter", 3483}, {"saturn", 5759},  {"uranus", 3989}, {"neptune", 1929},
    };
    int total = 0;
    for (const auto& body : plan_det::tables::bodies()) {
        int n = 0;
        // Uranus and Neptune keep one routine per series; the others cut at 500 terms.
        const bool whole = body.name == std::string("uranus") || body.name == std::string("neptune");
        for (const Routine& r : body.routines) {
            if (!whole) {
                // Outside Uranus and Neptune, no single routine may hold more than 500 terms. For
                // example, uranus_r0 holds 1124 terms in one routine.
                EXPECT_LE(r.terms.size(), 500u) << r.name;
            }
            n += static_cast<int>(r.terms.size());
        }
        // at() throws for a body missing from the expected list.
        EXPECT_EQ(n, expected.at(body.name)) << body.name;
        total += n;
    }
    EXPECT_EQ(total, 31479);
}

// Each pair gives the 1-based position of a term whose amplitude exceeds that of the term just
// before it. terms[term - 2] is that earlier term. For example, venus_l0 term 8 (1.664069e-05)
// follows term 7 (1.317108e-05).
TEST(VsopTables, PublishedOrderIsKept) {
    // Places where the published order is not one of falling amplitude.
    const auto routines = allRoutines();
    struct Pair { const char* routine; int term; double before, after; };
    const Pair pairs[] = {
        {"venus_l0", 8, 1.317108e-05, 1.664069e-05},
        {"venus_r0", 12, 1.19467e-06, 1.25896e-06},
        {"venus_b4", 4, 1.64e-09, 2.14e-09},
        {"mercury_l5", 4, 4.2e-10, 4.3e-10},
        {"mercury_l1", 9, 3.52244e-06, 3.88318e-06},
        {"mercury_r0", 9, 2.60033e-06, 2.89955e-06},
        {"mars_l0", 7, 0.0001061023, 0.00012315897},
        {"mars_r0", 11, 1.999399e-05, 2.484385e-05},
    };
    for (const Pair& p : pairs) {
        const Routine& r = *routines.at(p.routine);
        EXPECT_EQ(r.terms[p.term - 2].A, p.before) << p.routine;
        EXPECT_EQ(r.terms[p.term - 1].A, p.after) << p.routine;
    }
    // The block boundary falls by position: Mars L0 term 500 is smaller than term 501.
    EXPECT_EQ(routines.at("mars_l0")->terms.back().A, 6.35e-09);
    EXPECT_EQ(routines.at("mars_l0b")->terms.front().A, 8.19e-09);
    // Mercury L1b's 25 smallest terms (2e-11) start at term 808 of the published data.
    const Routine& l1b = *routines.at("mercury_l1b");
    // Terms are numbered from 501 because mercury_l1 holds the first 500 terms of the series. The
    // && evaluates ++smallest only on a match, so first is set at the first 2e-11 term. Index 307
    // gives 808.
    int smallest = 0, first = 0;
    for (size_t i = 0; i < l1b.terms.size(); ++i)
        if (l1b.terms[i].A == 2e-11 && ++smallest == 1) first = 501 + static_cast<int>(i);
    EXPECT_EQ(smallest, 25);
    EXPECT_EQ(first, 808);
}
