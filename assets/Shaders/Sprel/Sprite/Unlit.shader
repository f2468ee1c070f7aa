// The parts of a skeleton. "_StencilComp" masks them; with _ALPHAPREMULTIPLY_ON the picture's colours are
// taken as multiplied by its alpha, and "_SrcBlend" should be 1.
#pragma name Sprel/Sprite/Unlit
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma set _StencilComp 8

uniform sampler2D _MainTex;

void main() {
  fragColor = texture(_MainTex, uv) * color;
#ifdef _ALPHAPREMULTIPLY_ON
  fragColor.rgb *= color.a;
#endif
}
