#include "app/recovery_wiring.h"

#include <atomic>
#include <memory>
#include <utility>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "platform/centered_message.h"
#include "platform/editor.h"
#include "platform/modal.h"
#include "recovery/copy_store.h"
#include "recovery/recovery_dialog.h"

namespace {
// How often the text is looked at: a number compared, nothing read.
constexpr int kTickMs = 250;
// A text this small is copied into new memory at once.
constexpr std::size_t kSmallText = 4 << 20;
}  // namespace

RecoveryWiring::RecoveryWiring(TForm1& form, Editor& editor, DocumentCommands& documents)
    : form_(form), editor_(editor), documents_(documents) {
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
  documents_.OnSaved([this] {
    saved_revision_ = editor_.Revision();
    if (!folder_.empty()) RemoveCopy();
  });
}

RecoveryWiring::~RecoveryWiring() {
  timer_.Stop();
  documents_.OnSaved({});
}

void RecoveryWiring::Start(const std::string& folder) {
  folder_ = folder;
  if (folder_.empty()) return;
  seen_revision_ = editor_.Revision();
  timer_.Start(kTickMs);
}

void RecoveryWiring::SetTiming(std::chrono::milliseconds quiet, std::chrono::milliseconds longest) {
  quiet_ = quiet;
  longest_ = longest;
}

bool RecoveryWiring::Changed() const {
  return editor_.Modified() && (!saved_revision_ || *saved_revision_ != editor_.Revision());
}

void RecoveryWiring::Tick() {
  const Clock::time_point now = Clock::now();
  const std::size_t revision = editor_.Revision();
  if (revision != seen_revision_) {
    seen_revision_ = revision;
    last_change_ = now;
    if (!unwritten_since_) unwritten_since_ = now;
  }
  if (!Changed()) {
    unwritten_since_.reset();
    if (has_copy_) RemoveCopy();
    return;
  }
  const recovery::Record record{documents_.CurrentFileName(), documents_.Encoding(), documents_.File().Crlf()};
  if (copied_revision_ == revision && copied_record_ == record) {
    unwritten_since_.reset();
    return;
  }
  if (!unwritten_since_) unwritten_since_ = now;  // the name or the encoding changed
  if (now - last_change_ >= quiet_ || now - *unwritten_since_ >= longest_) WriteCopy(false);
}

std::shared_ptr<std::string> RecoveryWiring::BufferFor(std::size_t size) {
  for (const std::shared_ptr<std::string>& buffer : buffers_) {
    if (buffer.use_count() != 1) continue;  // a task holds it
    // What the writer's thread did to it is seen here from now on.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (buffer->capacity() >= size || size < kSmallText) return buffer;
    // Its pages are made and touched on the writer's thread, while it has
    // nothing else to do (a task put now would take a waiting one's place);
    // the snapshot is taken at a later tick, once they are there.
    if (writer_.Idle()) writer_.Put([buffer, size] { buffer->resize(size + size / 8); });
    return nullptr;
  }
  // One snapshot being written and one waiting: the next tick.
  if (buffers_.size() >= 2) return nullptr;
  buffers_.push_back(std::make_shared<std::string>());
  return BufferFor(size);
}

void RecoveryWiring::WriteCopy(bool at_once) {
  const recovery::Record record{documents_.CurrentFileName(), documents_.Encoding(), documents_.File().Crlf()};
  // The snapshot: the one piece of work done here, a copy of the bytes into
  // memory that is there already.
  const std::string_view view = editor_.ContentView();
  std::shared_ptr<std::string> text = BufferFor(view.size());
  if (!text && !at_once) return;
  if (!text) text = std::make_shared<std::string>();
  text->assign(view);
  const bool has_lines = editor_.HasLines();
  copied_revision_ = editor_.Revision();
  copied_record_ = record;
  unwritten_since_.reset();
  // An empty page without a name has nothing to lose.
  if (text->empty() && record.name.empty()) {
    RemoveCopy();
    copied_revision_ = editor_.Revision();
    return;
  }
  has_copy_ = true;
  writer_.Put([folder = folder_, record, text, has_lines] {
    try {
      const DocumentFile::Bytes bytes = DocumentFile::BytesOf(*text, has_lines, record.crlf, record.encoding);
      std::string error;
      // A copy that cannot be written is tried again with the next change.
      recovery::WriteOwnCopy(folder, record, bytes.body, bytes.tail, &error);
    } catch (const std::bad_alloc&) {
    }
    // A big text's snapshot is not kept beside the text until the next
    // change: its pages are made again here, off the window's thread.
    if (text->size() >= kSmallText) std::string().swap(*text);
  });
}

void RecoveryWiring::RemoveCopy() {
  has_copy_ = false;
  copied_revision_.reset();
  // Nothing to keep: the snapshots' memory goes too, once no task holds it.
  buffers_.clear();
  writer_.Put([folder = folder_] { recovery::RemoveOwnCopy(folder); });
}

void RecoveryWiring::WindowClosing(bool nothing_unsaved) {
  timer_.Stop();
  if (folder_.empty()) return;
  if (nothing_unsaved) RemoveCopy();
  else if (Changed() && copied_revision_ != editor_.Revision()) WriteCopy(true);
}

void RecoveryWiring::OfferLeftCopies() {
  if (folder_.empty()) return;
  std::vector<recovery::LeftCopy> copies = recovery::LeftCopies(folder_);
  while (!copies.empty()) {
    if (!dialog_) dialog_ = new TfRecovery(&form_);
    dialog_->Prepare(std::move(copies), [](const recovery::LeftCopy& copy) { return recovery::RemoveCopy(copy.path); });
    form_.ShowOwnedModal(dialog_);
    if (!dialog_->Chosen() || Restore(dialog_->Chosen()->path)) return;
    // It could not be read and is kept; the others may be restored still.
    copies = recovery::LeftCopies(folder_);
  }
}

bool RecoveryWiring::Restore(const std::string& path) {
  recovery::Record record;
  std::string page, error;
  if (!recovery::ReadCopy(path, &record, &page, &error)) {
    CenteredMessageDlg(error, MsgDlgType::Error, mbOK, 0);
    return false;
  }
  documents_.Restore(record.name, page, record.encoding, record.crlf);
  // The copy holds this text already: made this window's own, it stays until
  // the text is saved, rather than being written again.
  writer_.Wait();
  seen_revision_ = editor_.Revision();
  if (recovery::AdoptCopy(path, folder_)) {
    has_copy_ = true;
    copied_revision_ = editor_.Revision();
    copied_record_ = record;
  }
  return true;
}
