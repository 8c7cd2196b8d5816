#include "app/out_of_memory.h"

#include <new>

#include "platform/modal.h"

bool ReportOutOfMemory(wxWindow* parent) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    modal::ShowBox(parent, modal::BoxKind::Error, kOutOfMemoryMessage);
    return true;
  } catch (...) {
    return false;
  }
}
