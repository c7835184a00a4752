#include "res/pictures.h"

// Flags are numbered by wind-speed band (flag1 no signal ... flag5 hurricane), which is
// not the order of their ids.
const std::array<PictureResource, 10> g_pictureResources = {{
    {117, ":/pictures/map.png"},
    {179, ":/pictures/storm1.png"},
    {180, ":/pictures/storm2.png"},
    {181, ":/pictures/storm3.png"},
    {182, ":/pictures/storm4.png"},
    {153, ":/pictures/flag1.png"},
    {152, ":/pictures/flag2.png"},
    {149, ":/pictures/flag3.png"},
    {150, ":/pictures/flag4.png"},
    {151, ":/pictures/flag5.png"},
}};

const char* PicturePath(int id) {
    for (const PictureResource& picture : g_pictureResources) {
        if (picture.id == id)
            return picture.path;
    }
    return nullptr;
}
