// Construction and release of TJGdata, its initial values, the entity order list and the
// small lookups on colours and line types.
#include "exchange/JwwGaibu.h"

#include "exchange/RecordKinds.h"
#include "helpers/MyFunc.h"

namespace {

// Releases a vector's storage, not only its content.
template <class Vector>
void Release(Vector &v) {
    // Swapping with an empty temporary gives the storage back, which clear() would keep for reuse.
    Vector().swap(v);
}

// Empties a store with its count.
template <class Store>
void Empty(Store &v, int &count) {
    // The store keeps its capacity. The count returns to 0, so in RoomForRecord the next record is
    // number 1 and the now-empty store is sized afresh.
    v.clear();
    count = 0;
}

}  // namespace

TJGdata::TJGdata(BlockSizes blocks) : blocks_(blocks) {
    DataInit();
}

TJGdata::~TJGdata() {
    DataFree();
}

void TJGdata::DataInit() {
    MojiCode = false;
    Jikukaku = 0;
    ZumenFile.clear();
    for (double &s : LGrpScale) s = 1.0;
    ZumenXsize = 1189.0;
    ZumenYsize = 841.0;
    Mojisyu[0] = TJwwMojisyu{};
    // Slot 0 stays default-constructed, and only slots 1 to 10 get these values.
    for (int k = 1; k <= 10; ++k) Mojisyu[k] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;
    CurLGrp = 0;
    CurLay = 0;
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();
    // Fixed table sizes are set here: 16 layer groups, 256 layers and 100 entries in IPoints, with
    // IPointN counting the ones in use.
    LGrpStat.assign(16, 0);
    LGrpName.assign(16, std::u16string());
    LayStat.assign(256, 0);
    LayName.assign(256, std::u16string());
    IPoints.assign(100, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;

    // The running attributes and the ten flags start where the writer's reset puts them;
    // the reader's own state (next entity's point and bits, blocks, dimensions) is cleared.
    S_Init();
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;

    EntSunLine = TJwwEntLine{};
    EntSunLine.att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0};
    EntSunLine.x2 = 1.0;

    // Here the stores are only emptied, keeping their capacity for the next drawing. DataFree
    // releases them instead.
    Empty(EntNo, EntN);
    ForEachRecordKind([this](const auto &kind) { Empty(this->*kind.store, this->*kind.count); });
    Empty(t_Mem, t_MemN);
    Empty(t_PLine, t_PLineN);
    aCol = 0;
    aSCol = 0;
}

void TJGdata::DataFree() {
    Release(LGrpStat);
    Release(LGrpName);
    Release(LayStat);
    Release(LayName);
    Release(IPoints);
    Release(EntNo);
    ForEachRecordKind([this](const auto &kind) { Release(this->*kind.store); });
    t_Mem.clear();
    Release(t_PLine);
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
    // EntN is raised first, so it is the new record's number counted from 1. For example, with
    // blocks of 1000 and EntN now 1001, 1001 % 1000 == 1 grows EntNo to 2000, and the entry goes
    // to index 1000.
    ++EntN;
    RoomForRecord(EntNo, EntN, blocks_.records);
    EntNo[EntN - 1] = TJwwEntNo{a_yn, a_no};
}

void TJGdata::SetEntAttr(TJwwEntAttr &at) const {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
}

// Zero or less means the current colour, and 1 to 9 pass through unchanged. Higher values are
// shifted by 91, so 10 becomes 101 and 25 becomes 116, the extended range of GetColorDisp.
int TJGdata::GetColorItems(int col) const {
    if (col <= 0) return CurCol;
    if (col <= 9) return col;
    return col + 91;
}

// Values of 10 to 18 shift by 1, so 10 becomes 11 and 18 becomes 19. From 19 on they shift by 12,
// so 19 becomes 31.
int TJGdata::GetLtypeItems(int ltp) const {
    if (ltp <= 0) return CurLtp;
    if (ltp <= 9) return ltp;
    if (ltp <= 18) return ltp + 1;
    return ltp + 12;
}

int TJGdata::GetColorDisp(int col) {
    struct Rgb {
        int r, g, b;
    };
    // Colours 1..9 (the pen colours), then 101..116 (the extended colours).
    static constexpr Rgb kPens[9] = {{0, 192, 192}, {0, 0, 0},     {0, 192, 0},
                                     {192, 192, 0}, {192, 0, 192}, {0, 0, 255},
                                     {0, 128, 128}, {255, 0, 128}, {255, 128, 255}};
    static constexpr Rgb kExtended[16] = {
        {0, 0, 0},     {255, 0, 0},    {0, 255, 0},     {0, 0, 255},
        {255, 255, 0}, {255, 0, 255},  {0, 255, 255},   {0, 0, 0},
        {192, 0, 128}, {192, 128, 64}, {255, 128, 0},   {128, 192, 128},
        {0, 128, 255}, {128, 64, 255}, {192, 192, 192}, {128, 128, 128}};
    // Any colour outside 1..9 and 101..116 returns 0 instead of a MakeRGB value.
    const Rgb *c = nullptr;
    if (col >= 1 && col <= 9) c = &kPens[col - 1];
    if (col >= 101 && col <= 116) c = &kExtended[col - 101];
    return c ? MakeRGB(c->r, c->g, c->b) : 0;
}

void TJGdata::CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2) {
    a1 = a2;
}

const TJwwEntAttr &EntityAttr(const TJGdata &jg, const TJwwEntNo &en) noexcept {
    // Being static, kNone outlives the call, so the reference returned from it stays valid.
    static const TJwwEntAttr kNone;
    return *VisitRecord(jg, en, &kNone, [](const auto &rec) { return &rec.att; });
}
