// A picture tinted by "_Color", or that colour alone.
#pragma name KXShader/Color

uniform sampler2D _MainTex;

void main() {
  fragColor = texture(_MainTex, uv) * color;
}
