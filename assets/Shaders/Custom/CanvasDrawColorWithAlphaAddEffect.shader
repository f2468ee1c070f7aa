// A paint canvas on a clear board: the paint shows where "_TargetTex" is opaque, even where "_MainTex" is not.
#pragma name Custom/CanvasDrawColorWithAlphaAddEffect

uniform sampler2D _MainTex;
uniform sampler2D _TargetTex;
uniform sampler2D _DrawTex = clear;
uniform float _PictureAlpha = 1;

void main() {
  vec4 picture = texture(_MainTex, uv);
  vec4 paint = texture(_DrawTex, uv) * texture(_TargetTex, uv).a;
  vec4 both = paint + vec4(picture.rgb, 1.0) * picture.a * _PictureAlpha * (1.0 - paint.a);
  fragColor = vec4(both.rgb / max(both.a, 0.001), both.a) * color;
}
