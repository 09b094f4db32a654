// The OpenGL functions the renderer calls, defined inside the renderer
// module and forwarded to Mesa's offscreen library. The tool that opens the
// module has loaded libZylVrml.so, and through GLU the vendor-neutral
// libOpenGL.so, before it: a gl* name the module left to the dynamic linker
// would find libOpenGL's entry first, which draws into no context at all.
// These definitions are local to the module (its export list holds the
// entry alone), so the renderer's calls bind to them when it is linked; each
// fetches Mesa's function once by name from OSMesaGetProcAddress. The build
// refuses a module that still leaves a gl* name open (render/CMakeLists.txt).
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Mesa's function of that name, as the declared type. A Mesa without one of
// these OpenGL 1.1 functions is a broken install: said, and the end.
template <typename Function>
Function MesaFunction(const char *name) {
    const OSMESAproc function = OSMesaGetProcAddress(name);
    if (!function) {
        fprintf(stderr, "zylvrml render: Mesa's offscreen library has no %s\n", name);
        abort();
    }
    return reinterpret_cast<Function>(function);
}

}  // namespace

#define ZYL_GL_FORWARD(name, parameters, arguments)                                                \
    extern "C" void GLAPIENTRY name parameters {                                                   \
        static const auto mesa = MesaFunction<decltype(&name)>(#name);                             \
        mesa arguments;                                                                            \
    }

ZYL_GL_FORWARD(glAlphaFunc, (GLenum func, GLclampf ref), (func, ref))
ZYL_GL_FORWARD(glBindTexture, (GLenum target, GLuint texture), (target, texture))
ZYL_GL_FORWARD(glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
ZYL_GL_FORWARD(glClear, (GLbitfield mask), (mask))
ZYL_GL_FORWARD(glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),
               (red, green, blue, alpha))
ZYL_GL_FORWARD(glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
               (red, green, blue, alpha))
ZYL_GL_FORWARD(glColorMaterial, (GLenum face, GLenum mode), (face, mode))
ZYL_GL_FORWARD(glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr),
               (size, type, stride, ptr))
ZYL_GL_FORWARD(glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures))
ZYL_GL_FORWARD(glDepthFunc, (GLenum func), (func))
ZYL_GL_FORWARD(glDepthMask, (GLboolean flag), (flag))
ZYL_GL_FORWARD(glDisable, (GLenum cap), (cap))
ZYL_GL_FORWARD(glDisableClientState, (GLenum cap), (cap))
ZYL_GL_FORWARD(glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
ZYL_GL_FORWARD(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid *indices),
               (mode, count, type, indices))
ZYL_GL_FORWARD(glEnable, (GLenum cap), (cap))
ZYL_GL_FORWARD(glEnableClientState, (GLenum cap), (cap))
ZYL_GL_FORWARD(glFinish, (void), ())
ZYL_GL_FORWARD(glFrontFace, (GLenum mode), (mode))
ZYL_GL_FORWARD(glGenTextures, (GLsizei n, GLuint *textures), (n, textures))
ZYL_GL_FORWARD(glGetIntegerv, (GLenum pname, GLint *params), (pname, params))
ZYL_GL_FORWARD(glLightModelfv, (GLenum pname, const GLfloat *params), (pname, params))
ZYL_GL_FORWARD(glLightModeli, (GLenum pname, GLint param), (pname, param))
ZYL_GL_FORWARD(glLightfv, (GLenum light, GLenum pname, const GLfloat *params),
               (light, pname, params))
ZYL_GL_FORWARD(glLineWidth, (GLfloat width), (width))
ZYL_GL_FORWARD(glLoadIdentity, (void), ())
ZYL_GL_FORWARD(glLoadMatrixd, (const GLdouble *m), (m))
ZYL_GL_FORWARD(glMaterialfv, (GLenum face, GLenum pname, const GLfloat *params),
               (face, pname, params))
ZYL_GL_FORWARD(glMatrixMode, (GLenum mode), (mode))
ZYL_GL_FORWARD(glMultMatrixf, (const GLfloat *m), (m))
ZYL_GL_FORWARD(glNormal3fv, (const GLfloat *v), (v))
ZYL_GL_FORWARD(glNormalPointer, (GLenum type, GLsizei stride, const GLvoid *ptr),
               (type, stride, ptr))
ZYL_GL_FORWARD(glPixelStorei, (GLenum pname, GLint param), (pname, param))
ZYL_GL_FORWARD(glPointSize, (GLfloat size), (size))
ZYL_GL_FORWARD(glPolygonMode, (GLenum face, GLenum mode), (face, mode))
ZYL_GL_FORWARD(glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
ZYL_GL_FORWARD(glShadeModel, (GLenum mode), (mode))
ZYL_GL_FORWARD(glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr),
               (size, type, stride, ptr))
ZYL_GL_FORWARD(glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZYL_GL_FORWARD(glTexImage2D,
               (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                GLint border, GLenum format, GLenum type, const GLvoid *pixels),
               (target, level, internalFormat, width, height, border, format, type, pixels))
ZYL_GL_FORWARD(glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZYL_GL_FORWARD(glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr),
               (size, type, stride, ptr))
ZYL_GL_FORWARD(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
