// Replaces what is in the target, alpha included, with "_Color".
#pragma name KXShader/CoverDest
#pragma blend One Zero

void main() {
  fragColor = color;
}
