// Stamps a brush in its own colours, tinted by "_Color".
#pragma name KXShader/Draw Texture

uniform sampler2D _MainTex;

void main() {
  fragColor = texture(_MainTex, uv) * color;
}
