/*
 * Owns the SDL window, its OpenGL context and two GPU fences that limit how far drawing runs ahead
 * of the display. open() starts from a closed state and brings up video, window and context in
 * that order, calling close() if a later stage fails. close() releases them in reverse and copes
 * with a half-opened window. swap() presents a frame and moves the fences along.
 */
#include "engine/desktop/GlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#define BACKHOE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BACKHOE_ASAN 1
#endif
#endif

#ifdef BACKHOE_ASAN
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace {
// LeakSanitizer looks for leaks at exit, after the GL driver has been unloaded together with
// the globals that pointed at its blocks: every block it still held would read as a leak.
// Under the sanitizer the loaded DRI drivers stay in memory until the process ends.
void keepGlDriversLoaded() {
  // Names are collected first and opened afterwards, so dlopen is not called from inside the
  // loader's own iteration.
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0)
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &drivers);
  // RTLD_NOLOAD loads nothing new; it finds the library already in memory, and RTLD_NODELETE marks
  // that one to stay.
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace
#endif

GlWindow::~GlWindow() { close(); }

bool GlWindow::initVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // Remembered so that close() shuts video down only if this window started it.
    ownsVideo_ = true;
    return true;
  }
  // An invisible game is no use to a player: say what to do instead of drawing offscreen.
  error = std::string("cannot open a window: ") + SDL_GetError() +
          " (without a display, run with --headless, or set SDL_VIDEODRIVER=offscreen for pictures)";
  return false;
}

bool GlWindow::open(const WindowOptions& options, std::string& error) {
  close();
  if (!initVideo(error)) return false;
  // SDL applies these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    // The message is copied before close(), whose SDL calls could replace the error text.
    error = std::string("cannot open the window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    close();
    return false;
  }
  // epoxy encodes the version as major * 10 + minor, so 33 is 3.3 and 21 is reported as "2.1". The
  // query needs a current context, which SDL_GL_CreateContext has just provided.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    close();
    return false;
  }
#ifdef BACKHOE_ASAN
  // Called once the context exists, because the driver has been loaded by then.
  keepGlDriversLoaded();
#endif
  fullscreen_ = options.fullscreen;
  setVsync(options.vsync);
  return true;
}

void GlWindow::close() {
  // Fences belong to the context, so they go before it is deleted.
  dropFences();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void GlWindow::setFullscreen(bool on) {
  if (!window_) return;
  // The flag changes only on success, so after a refusal toggleFullscreen() tries the same switch
  // again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void GlWindow::setVsync(bool on) {
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  // -1 asks for adaptive sync; a driver without it reports an error, and 1 selects plain sync.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void GlWindow::swap() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // Wait for the frame before last; a second is plenty even for a software driver.
  constexpr GLuint64 kPatienceNs = 1000000000ull;
  // The first two swaps find this slot empty. The third waits for the first frame's fence, the
  // fourth for the second's. The flush bit ensures the fence reaches the GPU, and after a timeout
  // the loop simply goes on.
  if (fences_[0]) {
    glClientWaitSync(static_cast<GLsync>(fences_[0]), GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNs);
    glDeleteSync(static_cast<GLsync>(fences_[0]));
  }
  fences_[0] = fences_[1];
  fences_[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlWindow::dropFences() {
  for (void*& f : fences_) {
    // Without a context there is nothing to delete the fence in, so the pointer is only cleared.
    if (f && context_) glDeleteSync(static_cast<GLsync>(f));
    f = nullptr;
  }
}

int GlWindow::drawableWidth() const {
  // The size stays 0 when no window is open.
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::drawableHeight() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

std::string GlWindow::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}
