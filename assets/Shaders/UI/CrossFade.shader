// Fades from "_MainTex" to "_ToTex" as "_Progress" goes from 0 to 1.
#pragma name UI/CrossFade

uniform sampler2D _MainTex;
uniform sampler2D _ToTex;
uniform float _Progress = 0;

void main() {
  fragColor = mix(texture(_MainTex, uv), texture(_ToTex, uv), clamp(_Progress, 0.0, 1.0)) * color;
}
