// Stand-in for the host platform's 3D viewer: it owns a colour map and a main
// viewpoint, both created with their defaults and changeable in place.
#ifndef ZYL_VIEWER_H
#define ZYL_VIEWER_H

#include "Zyl3DViewpoint.h"
#include "ZylColorMap.h"

class ZylViewer {
public:
    ZylViewer() = default;
    virtual ~ZylViewer() = default;
    ZylViewer(const ZylViewer &) = delete;
    ZylViewer &operator=(const ZylViewer &) = delete;

    // Owned by the viewer; never null.
    ZylColorMap *GetZylColormap() { return &_colorMap; }
    const ZylColorMap *GetZylColormap() const { return &_colorMap; }
    Zyl3DViewpoint *GetMain3DViewpoint() { return &_viewpoint; }
    const Zyl3DViewpoint *GetMain3DViewpoint() const { return &_viewpoint; }

private:
    ZylColorMap _colorMap;
    Zyl3DViewpoint _viewpoint;
};

#endif
