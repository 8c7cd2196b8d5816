#include "app/out_of_memory.h"

#include <exception>
#include <new>
#include <string>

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

void ReportCommandFailure(wxWindow* parent) {
  if (ReportOutOfMemory(parent)) return;
  std::string message = kCommandFailedMessage;
  try {
    throw;
  } catch (const std::exception& e) {
    message = message + ": " + e.what();
  } catch (...) {
  }
  modal::ShowBox(parent, modal::BoxKind::Error, message + ".");
}
