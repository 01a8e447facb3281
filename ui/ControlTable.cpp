// The tab order and the placement of radio buttons.
#include "ui/ControlTable.h"

#include <algorithm>

std::vector<const ControlSpec *> TabOrder() {
    std::vector<const ControlSpec *> order;
    for (const ControlSpec &c : kDialogControls) {
        if (c.tabIndex >= 0) order.push_back(&c);
    }
    std::sort(order.begin(), order.end(),
              [](const ControlSpec *a, const ControlSpec *b) { return a->tabIndex < b->tabIndex; });
    return order;
}

PixelRect RadioItemRect(const ControlSpec &group, int index, int textHeight) noexcept {
    const int count = static_cast<int>(group.items.size());
    if (group.kind != ControlKind::RadioGroup || group.columns < 1 || index < 0 || index >= count) {
        return {};
    }
    // Buttons fill the columns top to bottom; the area under the caption is shared evenly
    // between the rows and what does not divide goes half above, half below.
    const int perColumn = (count + group.columns - 1) / group.columns;
    const int width = (group.rect.w - 10) / group.columns;
    const int area = std::max(0, group.rect.h - textHeight - 5);
    const int height = area / perColumn;
    const int top = textHeight + 1 + (area % perColumn) / 2;
    return {8 + (index / perColumn) * width, top + (index % perColumn) * height, width, height};
}
