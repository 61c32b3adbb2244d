// hallpass_icon: writes the game's icon as a PNG (the desktop entry's icon).
//   hallpass_icon FILE.png [SIZE]
#include "Icon.h"

#include <cstdio>
#include <cstdlib>
#include <stb_image_write.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hallpass_icon FILE.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    const auto pixels = HallPass::DrawIcon(size);
    if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "hallpass_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
