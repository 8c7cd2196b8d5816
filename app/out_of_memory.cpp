/*
 * Both functions rethrow the exception being handled to sort it by type, so they work only inside
 * a catch block: with none in flight the bare throw ends in std::terminate.
 */
#include "app/out_of_memory.h"

#include <exception>
#include <new>
#include <string>

#include "platform/centered_message.h"

bool ReportOutOfMemory() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    CenteredMessageDlg(kOutOfMemoryMessage, MsgDlgType::Error, mbOK, 0);
    return true;
  } catch (...) {
    return false;
  }
}

void ReportCommandFailure() {
  if (ReportOutOfMemory()) return;
  std::string message = kCommandFailedMessage;
  try {
    throw;
  } catch (const std::exception& e) {
    message = message + ": " + e.what();
  } catch (...) {
  }
  CenteredMessageDlg(message + ".", MsgDlgType::Error, mbOK, 0);
}
