#pragma once

#include <array>

// The ten pictures of the map view in slot order (the order in which the view loads them),
// each under the bitmap id it has always had and its path among the Qt resources.
struct PictureResource {
    int id;
    const char* path;
};

extern const std::array<PictureResource, 10> g_pictureResources;

// The resource path of bitmap `id`, or nullptr for an id that is not one of the ten.
const char* PicturePath(int id);
