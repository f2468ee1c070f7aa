#pragma from KXShader/Draw Color
