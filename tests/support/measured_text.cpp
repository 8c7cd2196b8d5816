#include "tests/support/measured_text.h"

#include <cstring>
#include <dlfcn.h>

namespace {
measuredtext::Measured measured;
void (*each)(std::size_t) = nullptr;
}  // namespace

// The toolkit gives every text it measures or draws to a Pango layout here.
extern "C" void pango_layout_set_text(void* layout, const char* text, int length) {
  using Real = void (*)(void*, const char*, int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pango_layout_set_text"));
  if (each) each(measured.calls);
  ++measured.calls;
  measured.bytes += length >= 0 ? static_cast<std::size_t>(length) : (text ? std::strlen(text) : 0);
  real(layout, text, length);
}

namespace measuredtext {

Measured SoFar() { return measured; }
void Reset() { measured = {}; }
void OnEach(void (*hook)(std::size_t)) { each = hook; }

}  // namespace measuredtext
