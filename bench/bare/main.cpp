// The baseline of the start-up benchmark: opens a GL context off screen, draws one frame, and says how much
// memory that took.

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The null length tells GL that the source ends at its zero byte. The shader is only attached
// here; the caller links once both stages are in.
void AddShader(GLuint program, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
}

void DrawTriangle() {
  const GLuint program = glCreateProgram();
  // Positions come from the vertex number, so no buffer is needed: 0, 1 and 2 give (0, 0), (0, 1)
  // and (1, 0).
  AddShader(program, GL_VERTEX_SHADER,
            "#version 300 es\nvoid main() { gl_Position = vec4(gl_VertexID / 2, gl_VertexID % 2, 0, 1); }");
  AddShader(program, GL_FRAGMENT_SHADER,
            "#version 300 es\nout lowp vec4 color; void main() { color = vec4(1); }");
  glLinkProgram(program);
  glUseProgram(program);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Waits until the frame is really drawn, so the memory read afterwards includes what drawing
  // took.
  glFinish();
}

}  // namespace

int main() {
  // SDL picks its video driver during `SDL_Init`, so the hint must come first. Likewise the GL
  // attributes must precede the window they apply to.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1363, 768, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return EXIT_FAILURE;
  DrawTriangle();

  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) std::fprintf(stderr, "%s\n", line.c_str());
  }
}
