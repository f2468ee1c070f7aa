// A paint canvas on a clear board: the paint takes only on the dark parts of "_MainTex".
#pragma name Custom/CanvasDrawColorEffectInBlack

uniform sampler2D _MainTex;
uniform sampler2D _DrawTex = clear;

void main() {
  vec4 picture = texture(_MainTex, uv);
  vec4 paint = texture(_DrawTex, uv) * (1.0 - dot(picture.rgb, vec3(0.3, 0.59, 0.11)));
  fragColor = vec4(paint.rgb + picture.rgb * (1.0 - paint.a), picture.a) * color;
}
