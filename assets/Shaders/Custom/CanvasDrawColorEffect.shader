// A paint canvas for colouring in: the board, cleared to white, tints "_MainTex" and leaves its dark lines.
#pragma name Custom/CanvasDrawColorEffect

uniform sampler2D _MainTex;
uniform sampler2D _DrawTex = clear;

void main() {
  vec4 paint = texture(_DrawTex, uv);
  fragColor = texture(_MainTex, uv) * vec4(mix(vec3(1.0), paint.rgb, paint.a), 1.0) * color;
}
