// CosSinExtended: a fast evaluation in Extended arithmetic carrying about 128 bits, whose
// rounding is proven with an error bound; what it cannot prove goes to CosSinExact.
// Extended operations are single IEEE roundings on every x87 platform (no fused operations
// exist there), so the same expression gives the same bits everywhere.
#include "helpers/ExtendedTrig.h"

#include <cstdint>
#include <cstring>

#include "helpers/ExtendedTrigExact.h"

namespace {

// A value carried as hi + lo, |lo| at most half an ulp of hi.
struct Pair {
    Extended hi, lo;
};

Pair TwoSum(Extended a, Extended b) {
    const Extended s = a + b;
    const Extended bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split into two 32-bit halves, then Dekker's exact product.
Pair Split(Extended a) {
    const Extended g = a * 0x1.00000001p32L;
    const Extended hi = g - (g - a);
    return {hi, a - hi};
}

Pair TwoProduct(Extended a, Extended b) {
    const Extended p = a * b;
    const Pair as = Split(a);
    const Pair bs = Split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

// x + kRoundMagic - kRoundMagic is x rounded to an integer for |x| < 2^62.
constexpr Extended kRoundMagic = 0x3p62L;
constexpr Extended kTwoOverPi = 0xa.2f9836e4e44152ap-4L;
// pi/2 = kPiHalf1 + kPiHalf2 + kPiHalf3 + kPiHalf4 + O(2^-218); the first three have at
// most 48 bits, so their products with a quadrant count below 2^15 are exact.
constexpr Extended kPiHalf1 = 0xc.90fdaa22169p-3L;
constexpr Extended kPiHalf2 = -0xf.72cece675d2p-53L;
constexpr Extended kPiHalf3 = 0xd.c1cd129024ep-107L;
constexpr Extended kPiHalf4 = 0x8.8a67cc74020bbeap-159L;
constexpr Extended kFastLimit = 0x1p15L;
// Below this the reduced argument loses relative accuracy; no argument under kFastLimit
// comes this close to a multiple of pi/2 in practice, but the exact path is there.
constexpr Extended kSmallestReduced = 0x1p-90L;
// Below this, cos rounds to 1 and sin to the argument.
constexpr Extended kTiny = 0x1p-32L;
// The fast results are within this relative error of the exact values. The largest terms
// of the analysis: b^2 to 2^-62.4 in cosTail (below 2^-17), and the roundings of the small
// terms (below 2^-16 of the result), together about 2^-77; measured on 10^6 arguments
// against MPFR: 2^-78.8.
constexpr Extended kRelativeError = 0x1p-75L;

// sin and cos of j/128 for j = 0 to 101, each as hi + lo.
struct TableRow {
    Extended sinHi, sinLo, cosHi, cosLo;
};
constexpr TableRow kTable[] = {
    {0x0p+0L, 0x0p+0L, 0x8p-3L, 0x0p+0L},
    {0xf.fff555577777437p-11L, 0x8.744e61221010ccap-76L, 0xf.ffe0000aaaa93e9p-4L,
     0x8.068065b6b683064p-69L},
    {0xf.ffd55577776a76bp-10L, -0xb.639a9f077611acfp-75L, 0xf.ff8000aaaa4fa51p-4L,
     0x8.a280e97bcd59c8ap-69L},
    {0xb.ffb80081992a83ep-9L, -0xe.a5756c664c643dcp-79L, 0xf.fee0035ffbf335dp-4L,
     -0x9.28bcb442186da9p-70L},
    {0xf.ff5557777437465p-9L, 0xf.e41376d47919579p-74L, 0xf.fe000aaa93e9589p-4L,
     0xa.edb49d92928df73p-69L},
    {0x9.ff595896a2ea94fp-8L, -0xe.af7f0b8fbae6e32p-74L, 0xf.fce01a0a53dd0cdp-4L,
     -0xe.0b4193a640e096p-69L},
    {0xb.fee008197dd454dp-8L, -0xd.efa374cbccee2a3p-74L, 0xf.fb8035fefccf675p-4L,
     -0xe.d58192357af9f27p-70L},
    {0xd.fe36bc2c36d6064p-8L, -0xd.817e1206e4f7e9cp-73L, 0xf.f9e064081d18948p-4L,
     0xa.db7bb81ccc71caap-69L},
    {0xf.fd557776a76d5a6p-8L, -0xb.6993425b4ad4d41p-74L, 0xf.f800aaa4fa69a65p-4L,
     0xe.1ee6509bc42b71fp-73L},
    {0x8.fe1a1ec045f7418p-7L, 0xb.34643106c367f3ap-72L, 0xf.f5e1115477cf85ep-4L,
     0x9.a49a7aa63b89e3ap-69L},
    {0x9.fd658968baad4dcp-7L, -0xc.8a94ca345b0e6dfp-73L, 0xf.f381a094f7b771ap-4L,
     0xb.cc83690697c0c57p-73L},
    {0xa.fc88fe885b9b5fdp-7L, -0x9.e057d220448c948p-75L, 0xf.f0e261e439f57eap-4L,
     0xa.c6df5076bfb14fcp-69L},
    {0xb.fb808192a8720d8p-7L, -0xf.4b9ffebf97bfe07p-74L, 0xf.ee035fbf35cda63p-4L,
     0x8.15a9afc6daca37fp-70L},
    {0xc.fa4816aae8fca4dp-7L, 0xb.6bf560ee0affdbfp-73L, 0xf.eae4a5a1effff69p-4L,
     -0xe.d1969f25f19a524p-70L},
    {0xd.f8dbc2b41c8ebd2p-7L, 0xc.20ef52663e52b02p-73L, 0xf.e78640074cd88f5p-4L,
     0xf.5e1b461ab08d957p-71L},
    {0xe.f7378b60e672eafp-7L, 0xe.3a091d31ab219b5p-76L, 0xf.e3e83c68de4420fp-4L,
     -0x8.b6ee0925ebde49bp-69L},
    {0xf.f5577743771ae5p-7L, 0xd.350ce43f13f0b4bp-73L, 0xf.e00aa93eade9b6dp-4L,
     0xf.35094efb78c672bp-71L},
    {0x8.799bc6eeb8e8bb1p-6L, -0xe.5e36c3c186c628dp-71L, 0xf.dbed95ff034aa44p-4L,
     -0x9.482c26953b3a569p-69L},
    {0x8.f869ebd7e757522p-6L, 0xd.5ecd12cb6945e9p-74L, 0xf.d791131e25e97abp-4L,
     0xa.98f662ec4ba5983p-69L},
    {0x9.77142f255c47436p-6L, 0xb.c3e8847ea1c67adp-71L, 0xf.d2f5320e1b79021p-4L,
     -0xc.9644ba0ce10c6abp-69L},
    {0x9.f598962eb365a9p-6L, -0xa.665264d1bc1535ep-71L, 0xf.ce1a053e621438bp-4L,
     0xd.ac18edd188b7e15p-69L},
    {0xa.73f526e2f93d995p-6L, -0xc.49aa7f1a07decb6p-71L, 0xf.c8ffa01ba680741p-4L,
     0xf.c0b2c561b3fbe4p-69L},
    {0xa.f227e7d09379521p-6L, 0xe.f3e701d928a4a96p-71L, 0xf.c3a6170f767ac73p-4L,
     0xb.ac7b3353a873c3bp-69L},
    {0xb.702ee02d26a5fffp-6L, -0xc.b1722e072462085p-72L, 0xf.be0d7f7fef11e71p-4L,
     -0xa.b788ea81612b75p-69L},
    {0xb.ee0817dd795a8adp-6L, 0xb.50e23c97c2b12c4p-71L, 0xf.b835efcf670dd2dp-4L,
     -0xc.80c36dcb408af61p-71L},
    {0xc.6bb1977d54a1dbep-6L, 0xb.b3a688d59c4c91cp-74L, 0xf.b21f7f5c156696bp-4L,
     0xa.c1fe28ac5fd7667p-76L},
    {0xc.e9296867618919cp-6L, 0x8.7b016226fa7d28ap-71L, 0xf.abca467fb3cb8f2p-4L,
     -0xb.e583f89c5731487p-70L},
    {0xd.666d94bd03b2667p-6L, 0xf.895052642b0ef0bp-71L, 0xf.a5365e8f1d3ca28p-4L,
     -0x8.3c494512a3364dp-69L},
    {0xd.e37c276e30ccb38p-6L, 0xd.2b53d865582e452p-72L, 0xf.9e63e1d9e8b6f6fp-4L,
     0xb.8a5aeb96d7b6704p-70L},
    {0xe.60532c4144d14f3p-6L, -0xd.09bc87c6b2b990ap-73L, 0xf.9752eba9fff6b99p-4L,
     -0xf.7a82a4a9f56ad9ap-69L},
    {0xe.dcf0afdad2e7d9ap-6L, 0xe.f9499c81f0d9651p-72L, 0xf.90039843324f9b9p-4L,
     0x8.082d833096d97dap-69L},
    {0xf.5952bfc572d15e8p-6L, 0xf.ca854698aba3304p-72L, 0xf.887604e2c39dbb2p-4L,
     0xe.4ec5825059a78ap-72L},
    {0xf.d5776a798abb5d4p-6L, 0x9.debdc7351e8b1afp-71L, 0xf.80aa4fbef750ba8p-4L,
     -0xf.859868d40d60eb8p-69L},
    {0x8.28ae5fb28aadcc9p-5L, -0xc.29dfd8ec7722b84p-72L, 0xf.78a098069792dabp-4L,
     -0x8.6c237b4dc9074b3p-69L},
    {0x8.66806779b21acc1p-5L, -0xc.28324f8ad1eeeb9p-70L, 0xf.7058fde0788dfc8p-4L,
     0xb.71fd10f13c9e84ap-73L},
    {0x8.a430d54a6ef5641p-5L, 0xe.fc9493d4b8e81aap-70L, 0xf.67d3a26af7d07aap-4L,
     0x9.7ada855f1800dp-69L},
    {0x8.e1beb2635c3b28cp-5L, 0xe.dfc1b9fe8ffc637p-73L, 0xf.5f10a7bb77d3dfap-4L,
     0xc.1da8b5784278328p-72L},
    {0x9.1f29088d579ad62p-5L, -0x8.0334eff185e4d91p-72L, 0xf.561030ddd7a7896p-4L,
     0xe.a9f4a32c6521555p-72L},
    {0x9.5c6ee21f5a4f915p-5L, 0xa.7133e5b00d466e7p-70L, 0xf.4cd261d3e6c15bbp-4L,
     0xd.a721d618c34abp-70L},
    {0x9.998f4a024fc3bc2p-5L, -0xd.252fcf3f4e6b821p-70L, 0xf.43575f94d4f6b27p-4L,
     0xb.d7eddac534a992bp-70L},
    {0x9.d6894bb4e9ec004p-5L, 0xf.554121e0e69c511p-73L, 0xf.399f500c9e9fd38p-4L,
     -0xa.2cd51b384a8ef12p-69L},
    {0xa.135bf34f734b41fp-5L, -0xe.3ab82e2cfaf335fp-71L, 0xf.2faa5a1b74e82fdp-4L,
     0xc.3f40bf22ee701d2p-69L},
    {0xa.50064d879e90304p-5L, 0xe.e9aec23ab20b082p-70L, 0xf.2578a595224dd2ep-4L,
     0xd.7f45d65f3398ceap-69L},
    {0xa.8c8767b453bd367p-5L, -0xa.3aa8443c333413p-70L, 0xf.1b0a5b406b526d9p-4L,
     -0xf.275402a46e5e467p-69L},
    {0xa.c8de4fd17acb97cp-5L, 0xe.97587fc195c8a44p-70L, 0xf.105fa4d66b607a6p-4L,
     0xf.a89c084e4a40887p-69L},
    {0xb.050a1483c3ba8d9p-5L, -0x9.fd15dbb32444032p-76L, 0xf.0578ad01ede708p-4L,
     -0xb.8c7ec4728cf6a02p-69L},
    {0xb.4109c51c6bfb44fp-5L, -0x9.202444aace28b31p-72L, 0xe.fa559f5ec3aec3ap-4L,
     0x9.d6066324f145a84p-69L},
    {0xb.7cdc719d012aa85p-5L, 0xf.053ba76834d921p-70L, 0xe.eef6a879146af0cp-4L,
     -0xc.8d42ba2bea7e584p-73L},
    {0xb.b8812abb2109e91p-5L, 0xa.519d68926379761p-70L, 0xe.e35bf5ccac89053p-4L,
     -0xc.9b889232cb16e07p-70L},
    {0xb.f3f701e436a6c94p-5L, -0xe.f36afd6bc774eb4p-70L, 0xe.d785b5c44741b45p-4L,
     -0xd.8752868c598ebd6p-69L},
    {0xc.2f3d094134a4b15p-5L, -0xf.c592814c7f06b68p-70L, 0xe.cb7417b8d4ee3ffp-4L,
     -0xf.21516fe3156dc38p-70L},
    {0xc.6a5253ba4c97a89p-5L, 0x8.0ba9d98c9762aa3p-70L, 0xe.bf274bf0bda4f62p-4L,
     0x8.8fcad4126c4cf32p-69L},
    {0xc.a535f4faa36252cp-5L, 0xc.7b065f02a102847p-70L, 0xe.b29f839f201fd14p-4L,
     -0x8.d90d2fb0dd2b0e2p-69L},
    {0xc.dfe701740288214p-5L, -0xe.32e6fa7ae02d015p-71L, 0xe.a5dcf0e30cf03e7p-4L,
     -0xd.1221e9c27b35d41p-69L},
    {0xd.1a648e628664f2ep-5L, 0xe.f1c4af313337712p-70L, 0xe.98dfc6c6be031e6p-4L,
     0xd.d3089cbdd18a75bp-72L},
    {0xd.54adb1d0493b69dp-5L, 0xd.829d87f8fe79567p-70L, 0xe.8ba8393eca7821bp-4L,
     -0xb.5384f96dc93dfddp-69L},
    {0xd.8ec182990b0b4a4p-5L, -0x9.0b2e67d464eb54ep-70L, 0xe.7e367d2956cfb17p-4L,
     -0x9.2abdc357cc65ff5p-69L},
    {0xd.c89f186dd621439p-5L, -0xa.d2f6c3ff0b2b846p-72L, 0xe.708ac84d4172a3ep-4L,
     0x9.cdd98884d0a785p-70L},
    {0xe.02458bd8a05191ap-5L, -0xc.c540b02cbf333c8p-76L, 0xe.62a551594b970a7p-4L,
     0xe.162ba83a981c908p-69L},
    {0xe.3bb3f63fe8cef0ap-5L, 0xe.b2e5c2a7d9ca71cp-70L, 0xe.54864fe33e8575dp-4L,
     -0xa.81485e3461c9cafp-69L},
    {0xe.74e971ea528f6dp-5L, 0xd.d7b494759fd810cp-71L, 0xe.462dfc670d421abp-4L,
     0xf.468564048a3c51bp-70L},
    {0xe.ade51a023b30a51p-5L, 0x9.129d7f0a71de6f6p-70L, 0xe.379c9045f29d518p-4L,
     -0xe.dfdd56da0f7ea13p-70L},
    {0xe.e6a60a994e4d21bp-5L, -0xc.e47a38099865318p-70L, 0xe.28d245c58baef72p-4L,
     0x8.9788caaf000f10ep-70L},
    {0xf.1f2b60ac153477bp-5L, -0x9.042133f11e39cf7p-71L, 0xe.19cf580eeec046bp-4L,
     -0xb.d7ba0b16ff02621p-69L},
    {0xf.57743a2582f7f44p-5L, -0x9.b43c9b027c8499ap-70L, 0xe.0a94032dbea7ceep-4L,
     -0x8.444c4ba0a0a4cf5p-69L},
    {0xf.8f7fb5e27cbda2ep-5L, 0x8.4be29d496fec44fp-70L, 0xd.fb20840f3a9b36fp-4L,
     0xf.5c58a2a6851216cp-69L},
    {0xf.c74cf3b55e4b8cfp-5L, -0xd.5ea1a5feb97b4dfp-71L, 0xd.eb7518814a7a932p-4L,
     -0x8.866ee7dec657c76p-69L},
    {0xf.fedb14697abd1f5p-5L, -0xa.cda2df492ba9884p-70L, 0xd.db91ff318799173p-4L,
     -0x8.5b75a5eb8eec15dp-69L},
    {0x8.1b149ce34caa5a5p-4L, -0xc.d78397b01594aacp-71L, 0xd.cb7777ac4207051p-4L,
     0xd.1e63c7d6f019d39p-69L},
    {0x8.369b434a372da7fp-4L, -0x9.46eb1c039263c3fp-69L, 0xd.bb25c25b8260c15p-4L,
     -0x9.1843671366e48f4p-72L},
    {0x8.52010f4f0800521p-4L, 0xd.e2f6375851d4f42p-70L, 0xd.aa9d20860827064p-4L,
     -0x8.6b8fd85ea859b34p-74L},
    {0x8.6d45935ab396cb5p-4L, -0xd.ef0bee908d58655p-71L, 0xd.99ddd44e44a43d5p-4L,
     -0xa.d717049ab7efbe4p-70L},
    {0x8.8868625b4e1dbb2p-4L, 0xc.4cc404cc08949c8p-70L, 0xd.88e820b1526311ep-4L,
     -0xa.a78410fcf9596b2p-70L},
    {0x8.a3690fc5bfc11cp-4L, -0xd.5943b18caf5da17p-69L, 0xd.77bc4985e93a608p-4L,
     -0xd.89e5d1be510e51p-70L},
    {0x8.be472f9776d809bp-4L, -0xd.477e8edbc29c299p-72L, 0xd.665a937b4ef2b1fp-4L,
     0xd.aa375adb3114883p-69L},
    {0x8.d902565817ee784p-4L, -0xc.863865daff3fdcdp-69L, 0xd.54c3441844897fdp-4L,
     -0xe.0f581f3541c8b2dp-69L},
    {0x8.f39a191b2ba6123p-4L, -0xb.80b617c54b80058p-69L, 0xd.42f6a1b9f0168cep-4L,
     -0xf.ce3d09c3726cfb2p-72L},
    {0x9.0e0e0d81ca67879p-4L, 0xd.992591d518502b8p-69L, 0xd.30f4f392c357abp-4L,
     0xc.c38bf514fb364ccp-69L},
    {0x9.285dc9bc45dd9eap-4L, 0xf.40915ef33967106p-70L, 0xd.1ebe81a95ee752ep-4L,
     0x9.144d79a65add246p-69L},
    {0x9.4288e48bd0335fcp-4L, 0x8.38997a524092f52p-69L, 0xd.0c5394d77222819p-4L,
     0xb.c4ae6d806ae8e1p-69L},
    {0x9.5c8ef544210ec0cp-4L, -0xd.c76c85aabec2f5dp-69L, 0xc.f9b476c897c25c6p-4L,
     -0x8.0315e45819ee2a1p-69L},
    {0x9.766f93cd18413a7p-4L, -0xa.a07c607207aea89p-69L, 0xc.e6e171f92f2e27fp-4L,
     0xc.8894c9fb110376cp-70L},
    {0x9.902a58a45e27bedp-4L, 0xd.0825684d6cebdaap-69L, 0xc.d3dad1b5328a2e4p-4L,
     0xb.3f327e9ea211034p-69L},
    {0x9.a9bedcdf01b38dap-4L, -0xd.81850fbf0fc43aep-69L, 0xc.c0a0e21709883a4p-4L,
     -0xf.f6ee1ee5f811c43p-76L},
    {0x9.c32cba2b14156efp-4L, 0xa.4ad89f0af32394dp-73L, 0xc.ad33f00658fe5e8p-4L,
     0x8.12ef03ce99a839bp-70L},
    {0x9.dc738ad14204e69p-4L, -0xc.a74fa5e0f4fb34ep-69L, 0xc.99944936cf48c89p-4L,
     0x8.ffc9ff3259eedbdp-71L},
    {0x9.f592e9b66a9cf9p-4L, 0xd.478f54782033309p-69L, 0xc.85c23c26ed7b6fp-4L,
     0xa.77aa3623c94b411p-71L},
    {0xa.0e8a725d33c828cp-4L, 0x8.fd287ecf4d0afffp-71L, 0xc.71be181ecd6875dp-4L,
     -0xe.92d4f52fe19aefcp-71L},
    {0xa.2759c0e79c35582p-4L, 0xa.4f8656abea80b83p-69L, 0xc.5d882d2ee48030cp-4L,
     0xf.80fa51d303c6901p-69L},
    {0xa.400072188acf49dp-4L, -0xa.53a31f687f1f2e4p-70L, 0xc.4920cc2ec38fb89p-4L,
     0xd.9c413ed844427e3p-71L},
    {0xa.587e23555bb0808p-4L, 0xd.a05738cc59ba526p-69L, 0xc.348846bbd363134p-4L,
     -0xe.003a802c45d8fccp-69L},
    {0xa.70d272a76a8d4b7p-4L, -0x9.7c4dbe3b5122dd2p-70L, 0xc.1fbeef380e4ffddp-4L,
     0xb.4c27d90e45ec88p-69L},
    {0xa.88fcfebd9a8dd48p-4L, -0xe.861c48830ede337p-71L, 0xc.0ac518c8b6ae711p-4L,
     -0x8.b90b8228de69d4ap-69L},
    {0xa.a0fd66eddb92123p-4L, 0xb.0a14834e446e281p-70L, 0xb.f59b17550a44068p-4L,
     0xe.b2d252cacf9e7c7p-69L},
    {0xa.b8d34b36acd9872p-4L, 0x8.769a1f632ebf1d7p-71L, 0xb.e0413f84f2a771cp-4L,
     0xc.2928d51197e9b44p-69L},
    {0xa.d07e4c409d08c5p-4L, -0xb.8adf5089ea7b68fp-69L, 0xb.cab7e6bfb2a14aap-4L,
     -0x9.dba7516b912826dp-69L},
    {0xa.e7fe0b5fc786b2ep-4L, -0xd.323c52a1d7eb6efp-69L, 0xb.b4ff632a908f73fp-4L,
     -0xf.ab9f18d1899b12cp-70L},
    {0xa.ff522a954f2ba17p-4L, -0x9.88408efa4730286p-70L, 0xb.9f180ba77dd0751p-4L,
     0xc.51c26b52a10532p-69L},
    {0xb.167a4c90d63c424p-4L, 0x9.9ea9276f98477a8p-69L, 0xb.890237d3bb3c285p-4L,
     -0x9.3d6bf58dfd280bep-69L},
    {0xb.2d7614b1f3aaa25p-4L, -0x8.34a477d62078d7p-70L, 0xb.72be40067aaf2cp-4L,
     0xa.1b7b6f42987afaap-69L},
    {0xb.44452709a597529p-4L, 0xb.226eca8694b3a22p-73L, 0xb.5c4c7d4f7dae916p-4L,
     -0xa.70f266169cb6ce6p-69L},
    {0xb.5ae7285bc10cf51p-4L, 0xa.ea708fd1f16f462p-69L, 0xb.45ad4975b1294cbp-4L,
     -0x8.d6cc2fc4dc37566p-70L},
};
constexpr int kLastRow = static_cast<int>(sizeof kTable / sizeof kTable[0]) - 1;

// The 2^e of the ulp of a normal, positive x, and whether x is a power of two.
void UlpOf(Extended x, Extended &ulp, bool &powerOfTwo) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    uint64_t mantissa;
    uint16_t signExponent;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signExponent, bytes + 8, sizeof signExponent);
    powerOfTwo = mantissa == (uint64_t{1} << 63);
    const uint64_t one = uint64_t{1} << 63;
    const auto exponent = static_cast<uint16_t>((signExponent & 0x7fff) - 63);
    unsigned char out[sizeof(Extended)] = {};
    std::memcpy(out, &one, sizeof one);
    std::memcpy(out + 8, &exponent, sizeof exponent);
    std::memcpy(&ulp, out, sizeof ulp);
}

// Whether every value within kRelativeError of hi + lo rounds to hi (hi = hi + lo rounded).
bool RoundsToHi(const Pair &v) {
    const bool negative = v.hi < 0;
    const Extended hi = negative ? -v.hi : v.hi;
    const Extended lo = negative ? -v.lo : v.lo;
    Extended ulp;
    bool powerOfTwo;
    UlpOf(hi, ulp, powerOfTwo);
    const Extended error = hi * kRelativeError;
    // The next value below a power of two is only half an ulp away.
    const Extended roomBelow = powerOfTwo ? ulp / 4 : ulp / 2;
    return lo + error < ulp / 2 && error - lo < roomBelow;
}

// The fast evaluation for kTiny <= |x| < kFastLimit; false when it cannot prove both
// roundings.
bool FastCosSin(Extended x, CosSin &out) {
    // x = k pi/2 + r: k from x * 2/pi (one off at a half-way point does not matter, r is
    // then a little over pi/4), r from the exact products with the parts of pi/2.
    const Extended kf = (x * kTwoOverPi + kRoundMagic) - kRoundMagic;
    const Extended t1 = x - kf * kPiHalf1;  // exact: a multiple of 2^-64 below 1
    const Pair t2 = TwoSum(t1, -(kf * kPiHalf2));
    const Pair t3 = TwoSum(t2.hi, -(kf * kPiHalf3));
    const Pair r = TwoSum(t3.hi, (t2.lo + t3.lo) - kf * kPiHalf4);
    if (r.hi < kSmallestReduced && r.hi > -kSmallestReduced) return false;

    // r = a + b with a = j/128 from the table and |b| <= 1/256 (r.hi - a is exact).
    const Extended jf = (r.hi * 128 + kRoundMagic) - kRoundMagic;
    const int j = static_cast<int>(jf);
    if (j < -kLastRow || j > kLastRow) return false;  // only under a foreign x87 setting
    const TableRow &row = kTable[j < 0 ? -j : j];
    const Extended sinAHi = j < 0 ? -row.sinHi : row.sinHi;
    const Extended sinALo = j < 0 ? -row.sinLo : row.sinLo;
    const Pair b = TwoSum(r.hi - jf / 128, r.lo);

    // sin b = b + b * sinTail, cos b = 1 + cosTail (Taylor; the next terms are below
    // 2^-90 of the result).
    const Extended b2 = b.hi * b.hi + 2 * b.hi * b.lo;
    const Extended sinTail =
        b2 * (-0x1p0L / 6 + b2 * (0x1p0L / 120 + b2 * (-0x1p0L / 5040 + b2 * (0x1p0L / 362880))));
    const Extended cosTail =
        b2 * (-0x1p-1L + b2 * (0x1p0L / 24 + b2 * (-0x1p0L / 720 + b2 * (0x1p0L / 40320))));
    const Extended bSinTail = b.hi * sinTail;

    // sin r = sin a + cos a * b + sin a * cosTail + cos a * b * sinTail
    const Pair cosAB = TwoProduct(row.cosHi, b.hi);
    const Extended sinSmall = sinALo + cosAB.lo + (row.cosHi * b.lo + row.cosLo * b.hi) +
                              sinAHi * cosTail + row.cosHi * bSinTail;
    const Pair sinHead = TwoSum(sinAHi, cosAB.hi);
    const Pair sinR = TwoSum(sinHead.hi, sinHead.lo + sinSmall);

    // cos r = cos a + cos a * cosTail - sin a * b - sin a * b * sinTail
    const Pair sinAB = TwoProduct(sinAHi, b.hi);
    const Extended cosSmall = row.cosLo - sinAB.lo - (sinAHi * b.lo + sinALo * b.hi) +
                              row.cosHi * cosTail - sinAHi * bSinTail;
    const Pair cosHead = TwoSum(row.cosHi, -sinAB.hi);
    const Pair cosR = TwoSum(cosHead.hi, cosHead.lo + cosSmall);

    if (!RoundsToHi(sinR) || !RoundsToHi(cosR)) return false;
    const Extended c = cosR.hi;
    const Extended s = sinR.hi;
    out = TurnByQuadrants(c, s, static_cast<int>(static_cast<int64_t>(kf) & 3));
    return true;
}

// Whether the x87 rounds to nearest at its full 64 bits, which the fast path needs.
// Windows starts threads at 53 bits (MinGW's start-up sets 64 only for the main thread
// and std::thread), and a program may change the rounding direction; the exact path uses
// integers only and gives the same bits under any setting.
bool X87RoundsToNearestExtended() {
    uint16_t control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return (control & 0x0f00) == 0x0300;
}

}  // namespace

CosSin CosSinExtended(Extended radians) noexcept {
    const Extended zero = radians - radians;
    if (zero != zero) return {zero, zero};  // infinity or NaN
    if (radians > -kTiny && radians < kTiny) return {1, radians};
    if (radians > -kFastLimit && radians < kFastLimit && X87RoundsToNearestExtended()) {
        CosSin out;
        if (FastCosSin(radians, out)) return out;
    }
    return CosSinExact(radians);
}
