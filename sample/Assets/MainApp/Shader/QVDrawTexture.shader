#pragma from KXShader/Draw Texture
