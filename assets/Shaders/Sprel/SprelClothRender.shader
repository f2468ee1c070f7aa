// Copies a picture over part of an atlas page, alpha included.
#pragma name Sprel/SprelClothRender
#pragma blend One Zero

uniform sampler2D _MainTex;
uniform int _ApplyPMA = 0;

void main() {
  fragColor = texture(_MainTex, uv);
  if (_ApplyPMA == 1) fragColor.rgb *= fragColor.a;
}
