#pragma from KXShader/CoverDest
