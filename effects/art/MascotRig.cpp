#include "effects/art/MascotRig.h"

#include <cstdio>
#include <string>

namespace quillory::lindrel::art {

std::string MascotPartAsset(std::string_view partName) {
    return "king/" + std::string(partName) + ".png";
}

std::string MascotPartsJson() {
    // Written by hand rather than through a JSON library: the table is fixed and tiny, and this
    // keeps the rig free of heavy headers for the drawer that includes it.
    std::string json = "[";
    char line[320];
    for (std::size_t i = 0; i < kMascotParts.size(); ++i) {
        const MascotPart& p = kMascotParts[i];
        const std::string parent =
            p.parent < 0 ? "null" : "\"" + std::string(kMascotParts[p.parent].name) + "\"";
        std::snprintf(line, sizeof line,
                      "%s{\"name\":\"%.*s\",\"image\":\"%s\",\"pivot\":[%g,%g],\"size\":[%g,%g],"
                      "\"pixelsPerUnit\":%g,\"parent\":%s,\"offset\":[%g,%g],\"sortingOrder\":%d}",
                      i == 0 ? "" : ",", static_cast<int>(p.name.size()), p.name.data(),
                      MascotPartAsset(p.name).c_str(), p.pivot.x, p.pivot.y, p.size.x, p.size.y,
                      kMascotArtScale, parent.c_str(), p.offset.x, p.offset.y, p.sortingOrder);
        json += line;
    }
    return json + "]";
}

}  // namespace quillory::lindrel::art
