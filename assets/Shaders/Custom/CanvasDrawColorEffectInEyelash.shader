// A paint canvas on a clear board: the paint covers "_MainTex", but only where "_TargetTex" is opaque.
#pragma name Custom/CanvasDrawColorEffectInEyelash

uniform sampler2D _MainTex;
uniform sampler2D _TargetTex;
uniform sampler2D _DrawTex = clear;

void main() {
  vec4 picture = texture(_MainTex, uv);
  vec4 paint = texture(_DrawTex, uv) * texture(_TargetTex, uv).a;
  fragColor = vec4(paint.rgb + picture.rgb * (1.0 - paint.a), picture.a) * color;
}
