// A paint canvas for colouring in: the board, cleared to white, tints "_MainTex" and leaves its dark lines.
#pragma name Custom/CanvasDrawColorEffect

uniform sampler2D _MainTex;
uniform sampler2D _DrawTex = clear;

void main() {
  vec4 paint = texture(_DrawTex, uv);  // The board holds its colours multiplied by their alpha.
  fragColor = texture(_MainTex, uv) * vec4(paint.rgb + (1.0 - paint.a), 1.0) * color;
}
