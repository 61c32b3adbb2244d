/* The stb implementations the game uses. The desktop build links Debian's libstb, which holds
   them already; the web build compiles them here from the same headers. (stb_vorbis is a
   header with its implementation inside, compiled where the audio module includes it.) */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
