// The host exchange class TJGdata: the drawing data read from JWC_TEMP.TXT, the in-memory
// adders, and the writer of host command lines with tracking of the attributes last sent.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/BlockSizes.h"
#include "exchange/CommandBuffer.h"
#include "exchange/JwwRecords.h"
#include "platform/Platform.h"

class LineTokens;   // the tokens of one exchange-file line (JwwGaibuTokens.h)
class AsciiTokens;  // ... found in its bytes

class TJGdata {
public:
    /// The empty data of DataInit, its stores growing and its output handed on in `blocks`.
    explicit TJGdata(BlockSizes blocks = {});
    ~TJGdata();  ///< frees the records (DataFree)
    TJGdata(const TJGdata &) = delete;
    TJGdata &operator=(const TJGdata &) = delete;

    // --- Data model --------------------------------------------------------------------
    void DataInit();
    void DataFree();
    void SetEntNo(int a_yn, int a_no);
    void SetEntAttr(TJwwEntAttr &at) const;
    int GetColorItems(int col) const;
    int GetLtypeItems(int ltp) const;
    static int GetColorDisp(int col);
    static void CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2);

    // --- Reader ------------------------------------------------------------------------
    /// Loads and parses the exchange file, read through `read`; false when it cannot be
    /// read. Throws std::bad_alloc, with the data reset, when memory runs out.
    bool OpenTempFile(const std::u16string &fn, const FileReader &read = ReadExistingFile);
    /// Parses one line as if read from the exchange file.
    void ReadTempLine(const std::u16string &line);
    /// Reads fn as OpenTempFile does, adding to what is held, a piece at a time: whenever at
    /// least `pieceEntities` entities have been added, and at the end, `piece(first)` is
    /// called with the order-list index of the first one added, and then the added entities
    /// are dropped again, so a file of any size takes bounded memory. A polyline block is not
    /// cut. What the header and the attribute lines set stays. False when fn cannot be read
    /// through `read`.
    bool ReadTempFileInPieces(const std::u16string &fn, int pieceEntities,
                              const std::function<void(int first)> &piece,
                              const FileReader &read = ReadExistingFile);
    /// Reads `content`, an exchange file's bytes held in memory (a run's figure as it would
    /// be saved), as ReadTempFileInPieces reads a file.
    void ReadTempBytesInPieces(std::string_view content, int pieceEntities,
                               const std::function<void(int first)> &piece);

    // --- Adders ------------------------------------------------------------------------
    void A_LGrp(int lgrp);
    void A_Lay(int lay);
    void A_Col(int col, int mode);
    void A_Ltp(int ltp, int mode);
    void A_Wid(int wid);
    void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void A_Mbs(int mbs);
    void A_Font(const std::u16string &fnt);
    void A_PCol(int col, int mode);
    void A_SCol(int col);
    void A_SColRGB(int r, int g, int b);
    void A_Attr(int att);

    void A_Line(double ax1, double ay1, double ax2, double ay2);
    void A_Ten(double ax, double ay);
    void A_Mark(double ax, double ay, double abai, double aang, int acod);
    void A_Circle(double ax, double ay, double ar);
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const std::u16string &am);
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string &m);
    void A_Solid2(double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                  double ax4, double ay4);
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);

    void A_Line(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2);
    void A_Ten(const TJwwEntAttr &at, double ax, double ay);
    void A_Mark(const TJwwEntAttr &at, double ax, double ay, double abai, double aang, int acod);
    void A_Circle(const TJwwEntAttr &at, double ax, double ay, double ar);
    void A_Arc(const TJwwEntAttr &at, double ax, double ay, double ar, double asa, double aea,
               double ah, double aka);
    void A_Text(const TJwwEntAttr &at, int ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string &am);
    void A_Dim(const TJwwEntAttr &at, double lx1, double ly1, double lx2, double ly2, double tx1,
               double ty1, double tx2, double ty2, const std::u16string &m);
    void A_Solid2(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3);
    void A_Solid4(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3, double ax4, double ay4);
    void A_SolidC(const TJwwEntAttr &at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod);
    void A_SolidD(const TJwwEntAttr &at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod);
    void A_SolidO(const TJwwEntAttr &at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);
    void A_SolidG(const TJwwEntAttr &at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);

    // --- Command buffer, output file, attribute commands -------------------------------
    void SendMem(const std::u16string &s);
    /// SendMem of head + tail, head being printable ASCII (keyword and numbers).
    void SendAscii(std::string_view head, std::u16string_view tail = {});
    void StopJwwGaibu();
    /// Writes the buffer over fn (UTF-8 with mark when MojiCode, else code page 932);
    /// on failure leaves fn as it was and shows nothing. The result (false: not written) is for a
    /// caller without a window to pass on; the dialog ignores it. `save` writes the file.
    bool SaveTempFile(const std::u16string &fn, const TextFileSaver &save = SaveFilePieces);
    /// Saves as SaveTempFile does the buffer's lines and those `send` adds: they go on to
    /// the file as they come, so the buffer keeps only its last piece and a figure of any size
    /// takes bounded memory. fn changes only when everything was written. Memory running out
    /// while sending leaves fn as it was and goes on to the caller as std::bad_alloc.
    bool SaveTempFileSending(const std::u16string &fn, const std::function<void()> &send,
                             const TextFileSaver &save = SaveFilePieces);
    void S_Init();
    void S_Comment(const std::u16string &s);
    void S_Area();
    void S_LGrp(int lgrp);
    void S_Lay(int lay);
    void S_Col(int col, int mode);
    void S_Ltp(int ltp, int mode);
    void S_Wid(int wid);
    void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void S_Mbs(int mbs);
    void S_Font(const std::u16string &fnt);
    void S_PCol(int col, int mode);
    void S_SCol(int col);
    void S_SColRGB(int r, int g, int b);
    void S_Attr(int att);
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
    void S_Attr(int at1, int at2, int at3, int at4, int at5);

    // --- Drawing commands ----------------------------------------------------------------
    void S_Line(double x1, double y1, double x2, double y2);
    void S_PLineStart();
    void S_PLineEnd();
    void S_PLineSet(double px1, double py1, double px2, double py2);
    void S_PLineReset();
    void S_PLine();
    void S_Ten(double x, double y);
    void S_Mark(double x, double y, double bai, double ang, int cod);
    void S_Circle(double x, double y, double r);
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
    void S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string &m);
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string &m);
    void S_Solid2(double x1, double y1, double x2, double y2);
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);

    // --- Stored-entity output ------------------------------------------------------------
    void S_EntLine(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntLine(int i, int j, int &cn, int a1, int a2, int a3, int a4, int a5);
    void S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntArc(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntTen(int i, int a1, int a2, int a3, int a5);
    void S_EntMark(int i, int a1, int a2, int a3, int a5);
    void S_EntText(int i, int a1, int a2, int a3, int a4);
    void S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
    void S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntSolid3(int i, int a1, int a2, int a3, int a4);
    void S_EntSolid4(int i, int a1, int a2, int a3, int a4);
    void S_EntSolidC(int i, int a1, int a2, int a3, int a4);
    void S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntSolidO(int i, int a1, int a2, int a3, int a4);
    void S_EntSolidG(int i, int a1, int a2, int a3, int a4);
    void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
    void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
    /// What S_EntAll and S_EntAllp ask, now and then, whether the user breaks the output
    /// off (the owner hands in the Esc key's state). Empty, the default: never.
    void SetEscapeProbe(std::function<bool()> probe) { escapeProbe_ = std::move(probe); }
    /// The blocks this data's stores grow in and its output is handed on in.
    const BlockSizes &Blocks() const noexcept { return blocks_; }

private:
    BlockSizes blocks_;
    std::function<bool()> escapeProbe_;
    /// The probe's answer; false without a probe or when it fails.
    bool EscapeRequested() const noexcept;

    // Running attribute state: while reading, what the next entity receives; while
    // writing, the last state sent. The flags: reading, no line of the kind seen yet;
    // writing, send the next command of the kind even when unchanged.
    bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
         w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
    int w_IPNo = 0;
    int w_LGrp = 0;
    int w_Lay = 0;
    int w_Col = 1;
    int w_Ltp = 1;
    int w_Wid = 0;
    int w_Mjs = 1;
    double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
    int w_MjsC = 1;
    int w_Mbs = 0;
    std::u16string w_Font;
    int w_Attr = 0;
    int w_CrvNo = 0;
    bool w_CrvFl = false;
    bool w_DimFl = false;
    int w_PtCol = 1;
    int w_SlCol = 0;

    // Reader internals (record handlers of the dispatch table).
    void ApplyLine(const LineTokens &tok);
    /// Hands every line of a source to the first function it is given, or its bytes to the
    /// second, which answers whether it took them (ForEachTextLine); false when it cannot.
    using LineSource = std::function<bool(const std::function<void(std::u16string_view)> &,
                                          const std::function<bool(std::string_view)> &)>;
    bool ReadLinesInPieces(const LineSource &lines, int pieceEntities,
                           const std::function<void(int first)> &piece);
    void ReadDrawingFile(const LineTokens &tok);
    void ReadAxisAngle(const LineTokens &tok);
    void ReadGroupScales(const LineTokens &tok);
    void ReadSheetSize(const LineTokens &tok);
    void ReadStyleWidths(const LineTokens &tok);
    void ReadStyleHeights(const LineTokens &tok);
    void ReadStyleSpacings(const LineTokens &tok);
    void ReadStyleColours(const LineTokens &tok);
    void ReadDimensionsOn(const LineTokens &tok);
    void ReadArea(const LineTokens &tok);
    void ReadRgb(const LineTokens &tok);
    void ReadGroupName(const LineTokens &tok);
    void ReadLayerName(const LineTokens &tok);
    void ReadLayerGroup(const LineTokens &tok);
    void ReadLayer(const LineTokens &tok);
    void ReadLineColour(const LineTokens &tok);
    void ReadLineType(const LineTokens &tok);
    void ReadLineWidth(const LineTokens &tok);
    void ReadFont(const LineTokens &tok);
    void ReadTextStyle(const LineTokens &tok);
    void ReadTextCode(const LineTokens &tok);
    /// Reads a line of a byte encoding from its bytes when it is one of the commonest kinds,
    /// as ApplyLine would from its units; false (nothing read) for any other line.
    bool ReadLineBytes(std::string_view line, AsciiTokens &bytes);
    void ReadAttributeBit(const LineTokens &tok);
    /// Attribute bit k (0 to 4) for the entities that follow.
    void SetAttributeBit(int k);
    void ReadPointColour(const LineTokens &tok);
    void ReadPolylineStart(const LineTokens &tok);
    void ReadDimensionStart(const LineTokens &tok);
    void ReadBlockEnd(const LineTokens &tok);
    void ReadIndicatedPoint(const LineTokens &tok);
    void ReadNextPointNumber(const LineTokens &tok);
    // Entity records: a kind whose line holds its arguments after the key is read by
    // ReadRecord (RecordReading.h); the others have their own rules.
    template <const auto &Kind, class Tokens = LineTokens>
    void ReadRecord(const Tokens &tok);
    /// A text, or the text that completes a dimension; `Tokens` as for ReadRecord.
    template <class Tokens = LineTokens>
    void ReadText(const Tokens &tok);
    void ReadSolid(const LineTokens &tok);
    void ReadPlainLine(const LineTokens &tok);
    void AddPlainLine(double x1, double y1, double x2, double y2);
    template <class Tokens>
    void FillText(TJwwEntText &t, int no, const Tokens &tok) const;
    /// Appends a zeroed record of Kind (order list first, then the store, growing it in
    /// blocks) with its att from the running state.
    template <const auto &Kind>
    auto &NewEntity();
    /// After an entity record: the running state that applies to one entity only is spent;
    /// blocks and dimensions end too unless keepBlock.
    void EndEntity(bool keepBlock);
    /// The point or solid colour in force, for a kind that takes one (RecordReading.h).
    template <const auto &Kind, class Rec>
    void TakeRunningColour(Rec &rec) const;

    // Writer internals.
    /// A tracked command goes out when forced or when its value differs from the last sent.
    template <typename T>
    static bool MustSend(bool force, const T &value, const T &last) {
        return force || value != last;
    }
    /// Appends a record of kind yn to its store (order list, block growth, running
    /// attributes) and returns it for the kind's own fields.
    template <typename Rec>
    Rec &AddEnt(int yn, int &count, std::vector<Rec> &store);
    /// AddEnt for a kind, with its running colour and its arguments set to `values`.
    template <const auto &Kind, class... Values>
    auto &AddRecord(const Values &...values);
    /// Runs add, an adder of Kind, and gives what it stored the attributes `at`.
    template <const auto &Kind, class Add>
    void AddWithAttr(const TJwwEntAttr &at, Add add);
    /// Gives the newest record of a store the attributes `at` when the store grew from `before`.
    template <typename Rec>
    static void ReplaceNewAttr(const TJwwEntAttr &at, int before, int count,
                               std::vector<Rec> &store);
    /// Fills a text made by the adders: kind, style fields, colour and font from the
    /// running state, as for a text read from the file.
    void FillNewText(TJwwEntText &t, int no, double x1, double y1, double x2, double y2,
                     const std::u16string &st) const;
    /// Default value text of a dimension: its length rounded to a multiple of 1e-10;
    /// empty when the length has no finite value.
    static std::u16string DimLengthText(double lx1, double ly1, double lx2, double ly2);
    /// Stored-entity output: layer group and layer, override or stored.
    void SendGroupLayer(const TJwwEntAttr &att, int a1, int a2);
    /// Stored-entity output: line colour, line type and width, override or stored.
    void SendLineAttr(const TJwwEntAttr &att, int a3, int a4, int a5);
    /// Stored-entity output: the text style of t, or free size in colour `col` (-1 keeps).
    void SendTextStyle(const TJwwEntText &t, int col);
    /// Stored-entity output: a solid's colour from a3 (-1 keeps, 10 RGB from rgb).
    void SendSolidColor(const TJwwEntAttr &att, int color, int a3, int rgb);
    /// After an aborted output: the host has received none of the discarded lines, so every
    /// tracked attribute goes out again at its next command.
    void ForceAllAttributes();
    /// What the caller of a stored-entity output sets instead of the entity's own
    /// attributes; -1 keeps the entity's.
    struct StoredOverrides {
        int group, layer, colour, lineType, width, textColour, textCode, solidRgb;
    };
    /// Stored-entity output of record i of Kind, with the attributes its kind sends.
    template <const auto &Kind>
    void SendStored(int i, const StoredOverrides &o);
    /// Stored-entity output of one order-list entry of any kind, lines as plain lines.
    void SendStoredEntity(const TJwwEntNo &en, int a1, int a2, int a3, int a4, int a5, int a6,
                          int a7, int a8);

public:
    bool MojiCode = false;  ///< the exchange file was read as UTF-8; written back so
    double Jikukaku = 0;    ///< axis angle, degrees
    std::u16string ZumenFile;
    double LGrpScale[16] = {};
    double ZumenXsize = 0, ZumenYsize = 0;
    TJwwMojisyu Mojisyu[11] = {};  ///< index 1..10; entry 0 unused
    int RGB[356] = {};             ///< values of the "hrgb" line
    bool Zusun = false;            ///< a "bz" line was read
    double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
    int CurLGrp = 0, CurLay = 0;
    int CurCol = 0, CurLtp = 0, CurWid = 0;
    int CurMjs = 0;
    double CurMjsW = 0, CurMjsH = 0, CurMjsD = 0;
    int CurMjsC = 0;
    std::u16string CurFont;
    std::vector<TJwwIndPoint> IPoints;  ///< index 0..99; 0 never used
    int IPointN = 0;
    bool WidF = false;  ///< a line-width line was read
    std::vector<int> LGrpStat;
    std::vector<std::u16string> LGrpName;
    std::vector<int> LayStat;  ///< index group * 16 + layer
    std::vector<std::u16string> LayName;

    int EntN = 0;
    std::vector<TJwwEntNo> EntNo;
    int EntLineN = 0;
    std::vector<TJwwEntLine> EntLine;
    TJwwEntLine EntSunLine;  ///< dimension line held between a dimension's line and text
    int EntCircN = 0;
    std::vector<TJwwEntCircle> EntCirc;
    int EntArcN = 0;
    std::vector<TJwwEntArc> EntArc;
    int EntTextN = 0;
    std::vector<TJwwEntText> EntText;
    int EntPntN = 0;
    std::vector<TJwwEntPnt> EntPnt;
    int EntMarkN = 0;
    std::vector<TJwwEntMark> EntMark;
    int EntDimN = 0;
    std::vector<TJwwEntDim> EntDim;
    int EntBlkN = 0;
    std::vector<TJwwEntBlk> EntBlk;
    int EntSld2N = 0;
    std::vector<TJwwEntSld2> EntSld2;
    int EntSld3N = 0;
    std::vector<TJwwEntSld3> EntSld3;
    int EntSld4N = 0;
    std::vector<TJwwEntSld4> EntSld4;
    int EntSldCN = 0;
    std::vector<TJwwEntSldC> EntSldC;
    int EntSldEN = 0;
    std::vector<TJwwEntSldC> EntSldE;
    int EntSldON = 0;
    std::vector<TJwwEntSldD> EntSldO;
    int EntSldGN = 0;
    std::vector<TJwwEntSldD> EntSldG;

    int t_MemN = 0;
    CommandBuffer t_Mem;  ///< command buffer: line i is t_Mem[i]
    int t_PLineN = 0;
    std::vector<TJwwPLine> t_PLine;  ///< polyline segment buffer

    int aCol = 0;   ///< display value of the colour last set by A_Col, A_Mjs or A_PCol
    int aSCol = 0;  ///< display value of the solid colour last set by A_SCol / A_SColRGB
};
