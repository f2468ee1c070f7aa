// Stamps "_Color" in the shape of a brush.
#pragma name KXShader/Draw Color

uniform sampler2D _MainTex;

void main() {
  fragColor = vec4(color.rgb, color.a * texture(_MainTex, uv).a);
}
