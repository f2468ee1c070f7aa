// A paint canvas on which "_MainTex" gives way to "_TargetTex" wherever the board is painted.
#pragma name Custom/CanvasCleanEffect

uniform sampler2D _MainTex;
uniform sampler2D _TargetTex = clear;
uniform sampler2D _DrawTex = clear;
uniform float _BeginDraw = 0;
uniform float _IsBlendToTarget = 0;

void main() {
  vec4 before = texture(_MainTex, uv);
  vec4 after = texture(_TargetTex, uv);
  float wiped = max(texture(_DrawTex, uv).a * _BeginDraw, _IsBlendToTarget);
  // Weighted by alpha, so that a transparent picture lends the other no colour.
  vec4 mixed = mix(vec4(before.rgb, 1.0) * before.a, vec4(after.rgb, 1.0) * after.a, wiped);
  fragColor = vec4(mixed.rgb / max(mixed.a, 0.001), mixed.a) * color;
}
