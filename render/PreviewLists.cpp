// The preview's two lists: the selection once, the figure for every build.
#include "render/PreviewLists.h"

#include <limits>

#include "exchange/JwwGaibu.h"

PictureList SelectionPicture(const TJGdata &jg) {
    PictureList list;
    DrawEntities(jg, 0, jg.EntN, /*selection=*/true, list);
    return list;
}

PictureList FigurePicture(TJGdata &jg, std::string_view figure) {
    PictureList list;
    // One piece: the figure's layers are sorted over all of it, as the host draws them.
    jg.ReadTempBytesInPieces(figure, std::numeric_limits<int>::max(), [&](int first) {
        DrawEntities(jg, first, jg.EntN, /*selection=*/false, list);
    });
    return list;
}

Box PictureExtent(const PictureList &selection, const PictureList &figure) {
    BoundsSink bounds;
    selection.Replay(bounds);
    figure.Replay(bounds);
    return bounds.box;
}
